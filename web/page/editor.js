// The font editor: a font opened from a bundled one, a file (also dropped
// on the editor) or blank; the glyph map, the zoomed glyph with its drawing
// tools, the tools for whole glyphs, undo and redo, a preview, a second font
// to take glyphs from, and the downloads. document.body.dataset.editorTab
// is "editing" once this tab edits the work kept, "watching" while another
// tab does. This file wires the parts, each a job of its own:
//   editor_fonts.js     opening fonts, the code page and placement
//   editor_steps.js     the changes to the font, undo and redo
//   editor_clipboard.js whole glyphs copied and pasted
//   editor_keep.js      the work kept in the browser, edit_lock.js one tab at a time
//   editor_sizes.js     the 8x16, 8x14 and 8x8
//   editor_view.js      the map, the grid and the preview shown
//   grid_input.js       the grid's pointer and keys
import { fileNameRefusal } from "./dos_name.js";
import { dosName } from "./font_input.js";
import { EXPORTS, ExportRefused, writeAs, writeCpi } from "./font_export.js";
import { FontMap } from "./font_map.js";
import { EditLock } from "./edit_lock.js";
import { GlyphClipboard } from "./editor_clipboard.js";
import { FontOpener } from "./editor_fonts.js";
import { FontSizes } from "./editor_sizes.js";
import { WorkKeeper } from "./editor_keep.js";
import { Steps } from "./editor_steps.js";
import { EditorView } from "./editor_view.js";
import { drawChart, hex2 } from "./glyph_view.js";
import { DRAWING_TOOLS, GridInput } from "./grid_input.js";
import { loadUnicodeNames } from "./unicode_names.js";
import { workStore } from "./work_store.js";

const $ = (id) => document.getElementById(id);
// What another tab's editing makes this one unable to change.
const EDITING_PARTS = ["editor-open-controls", "editor-body", "save-box"];

export { wrapCodes } from "./editor_view.js";

export class Editor {
  constructor({ page, options, fetchBytes, readFile, runFont, download }) {
    Object.assign(this, { page, options, fetchBytes, readFile, runFont, download });
    this.history = null;
    this.source = null; // { name, bytes }: what a new code page or placement converts again
    this.file = null; // { name, bytes }: the file opened, which opened again reverts to it
    this.second = null; // { name, cells, source }
    this.onOptionsShown = () => {}; // the code page and placement shown changed
    this.view = new EditorView(this);
    this.steps = new Steps(this);
    this.fonts = new FontOpener(this);
    this.clipboard = new GlyphClipboard(this);
    this.keep = new WorkKeeper(this);
    this.sizes = new FontSizes(this);
    this.map = new FontMap($("map"), $("map-info"), () => this.cells, () => this.view.showGlyph());
    this.secondMap = new FontMap($("second-map"), $("second-info"), () => this.second?.cells ?? null, () => {});
    this.map.describe = (code) => this.view.describeCode(code);
    this.secondMap.describe = (code) => (this.second ? this.view.describeCode(code) : "No second font is open.");
    this.grid = new GridInput(this, $("grid"));
  }

  get converter() {
    return this.page.converter;
  }

  get cells() {
    return this.history?.cells ?? null;
  }

  get codePage() {
    return this.history?.state.codePage ?? this.options().codePage;
  }

  // What main.js, the tests and the measurement call by name.
  applyTool(name) {
    this.steps.applyTool(name);
  }

  open(name, load, into) {
    return this.fonts.open(name, load, into);
  }

  optionsChanged(options) {
    return this.fonts.optionsChanged(options);
  }

  // "41h, A" or "41h" where the code page has no character there.
  codeName(code) {
    const char = this.converter?.table(this.codePage)[code];
    return char >= 0x20 && !(char >= 0x7f && char < 0xa0) ? `${hex2(code)}h, ${String.fromCodePoint(char)}` : `${hex2(code)}h`;
  }

  message(text, bad = false) {
    $("editor-message").textContent = text;
    $("editor-message").className = bad ? "refused" : "";
  }

  // Tells a screen reader what a key or button did.
  tell(text) {
    $("grid-status").textContent = text;
  }

  async start() {
    this.wire();
    this.view.fitToWindow();
    await loadUnicodeNames();
    this.lock = new EditLock({ onEdit: () => this.edit(), onWatch: () => this.watch(), onChanged: () => this.keep.restore() });
    this.keep.tab = this.lock.tab;
    this.keep.onWritten = () => this.lock.changed();
    await this.lock.start();
  }

  // This tab edits: the work as the last editing tab left it, or the first
  // bundled font.
  async edit() {
    document.body.dataset.editorTab = "changing";
    this.keep.editing = true;
    workStore.setOwner(this.keep.tab);
    this.showEditing(true);
    if (await this.keep.restore()) {
      this.message(`Your work on ${$("edit-name").textContent} is back, with its undo history.`);
    } else if (this.page.bundled.length) {
      await this.fonts.openBundled(this.page.bundled[0]);
    } else {
      this.fonts.openCells("blank", new Uint8Array(4096), null);
    }
    document.body.dataset.editorTab = "editing";
  }

  async watch() {
    document.body.dataset.editorTab = "changing";
    this.grid.cancel();
    this.keep.editing = false;
    this.showEditing(false);
    await this.keep.restore();
    document.body.dataset.editorTab = "watching";
  }

  // A step that another tab's taking over made too late to keep.
  lostFont() {
    this.lock.lost();
  }

  showEditing(editing) {
    for (const id of EDITING_PARTS) $(id).inert = !editing;
    $("other-tab").hidden = editing;
  }

  saveName(extension) {
    const typed = $("save-name").value.trim();
    const name = extension ? `${typed.replace(/\.[^.\\:]*$/, "")}.${extension}` : typed;
    if (!this.converter) {
      this.saveMessage("The converter did not load, so the name cannot be checked by GLYPHSET's rule.", true);
      return null;
    }
    const refused = fileNameRefusal(name);
    if (refused) {
      this.saveMessage(`GLYPHSET would not take the name "${name}": ${refused}.`, true);
      return null;
    }
    return name;
  }

  saveMessage(text, bad = false) {
    $("save-message").textContent = text;
    $("save-message").className = bad ? "refused" : "";
  }

  // `held`: what the file holds of the font (see FontHistory.markSaved).
  saved(name, held) {
    this.history.markSaved(held);
    this.keep.stepDone();
    this.view.showGlyph(); // the glyph as opened is now the one downloaded
    this.saveMessage(`${name} downloaded.`);
  }

  saveFont(extension, bytes) {
    const name = this.saveName(extension);
    if (!name || !this.cells) return;
    this.download(new Blob([bytes()], { type: "application/octet-stream" }), name);
    this.saved(name, ["cells"]);
  }

  // A CPI (every code page and size), BDF, hex, OTB or TTF file from the
  // tool's writers; what they refuse or warn about is said.
  saveAs(extension) {
    const name = this.saveName(extension);
    if (!name || !this.cells) return;
    let written;
    try {
      // The family a BDF or an OpenType font names: the file's name, as the tool names a .FNT's.
      const family = name.split(".")[0];
      const { state } = this.history;
      written = extension === "CPI" ? writeCpi(this.converter, state) : writeAs(this.converter, extension, state, this.codePage, family);
    } catch (error) {
      if (!(error instanceof ExportRefused)) throw error;
      return this.saveMessage(`No ${extension} was written: ${error.message}.`, true);
    }
    this.download(new Blob([written.bytes], { type: "application/octet-stream" }), name);
    this.saved(name, extension === "CPI" ? null : ["OTB", "TTF"].includes(extension) ? ["cells", "ega"] : ["cells"]);
    if (written.warnings.length) this.saveMessage(`${name} downloaded. ${written.warnings.join(". ")}.`);
  }

  saveChart() {
    const name = this.saveName("PNG");
    if (!name || !this.cells) return;
    drawChart(this.history.font).toBlob((blob) => {
      this.download(blob, name);
      this.saveMessage(`${name} downloaded.`);
    }, "image/png");
  }

  // The font in the size edited, as the run panel runs it: GLYPHSET loads
  // its cells of 16 lines, and a text mode of that many lines shows them.
  editedRun() {
    if (!this.cells) return null;
    const options = { asIs: true, codePage: this.codePage, lines: this.history.size, edited: true };
    return { name: dosName($("save-name").value.trim() || "EDITED.FNT"), bytes: Uint8Array.from(this.history.cells), options };
  }

  runEdited() {
    const run = this.editedRun();
    if (!run) return;
    this.runFont(run.name, run.bytes, run.options);
    $("run-panel").scrollIntoView({ block: "start" });
  }

  wire() {
    for (const part of [this.view, this.steps, this.fonts, this.clipboard, this.keep, this.sizes]) part.wire();
    $("save-fnt").addEventListener("click", () => this.saveFont(null, () => this.history.font));
    $("save-psf").addEventListener("click", () => this.saveFont("PSF", () => this.converter.psf2(this.history.font, this.codePage)));
    $("save-chart").addEventListener("click", () => this.saveChart());
    for (const extension of EXPORTS) $(`save-${extension.toLowerCase()}`).addEventListener("click", () => this.saveAs(extension));
    $("edit-run").addEventListener("click", () => this.runEdited());
    $("take-over").addEventListener("click", () => this.lock.takeOver());
    $("help-button").addEventListener("click", () => this.toggleHelp());
    for (const radio of document.querySelectorAll('input[name="draw-tool"]')) {
      radio.addEventListener("change", () => this.chooseTool(radio.value));
    }
    document.addEventListener("keydown", (event) => this.shortcut(event));
    window.addEventListener("beforeunload", (event) => {
      if (this.keep.editing && this.history?.unsaved) {
        event.preventDefault();
        event.returnValue = "";
      }
    });
  }

  chooseTool(tool) {
    this.grid.chooseTool(tool);
  }

  // The button whose aria-keyshortcuts names this key (a letter, or Alt
  // and an arrow); the grid's own arrows and the map's are theirs.
  toolKey(event) {
    const name = event.altKey ? `Alt+${event.key}` : event.key.length === 1 ? event.key.toUpperCase() : null;
    const button = name && document.querySelector(`#tool-pane button[aria-keyshortcuts="${name}"]`);
    if (!button || event.shiftKey) return false;
    button.click();
    return true;
  }

  toggleHelp() {
    const open = $("editor-help").hidden;
    $("editor-help").hidden = !open;
    $("help-button").setAttribute("aria-expanded", String(open));
  }

  // Undo and redo anywhere but in a text field; a tool's letter anywhere
  // but where letters are typed.
  shortcut(event) {
    if (event.target.matches("input[type=text], select") || !this.keep.editing) return;
    const key = event.key.toLowerCase();
    if (event.ctrlKey || event.metaKey) {
      if (key === "z" && !event.shiftKey) this.steps.undo();
      else if ((key === "z" && event.shiftKey) || key === "y") this.steps.redo();
      else return;
    } else if (this.toolKey(event)) {
      // a tool for the chosen glyphs, by the key its button names
    } else if (DRAWING_TOOLS[key] && !event.altKey) this.chooseTool(DRAWING_TOOLS[key]);
    else if (event.key === "?") this.toggleHelp();
    else if (!event.altKey && this.sizes.key(event.key)) return event.preventDefault();
    else return;
    event.preventDefault();
  }
}
