// The fonts the editor opens (bundled, a file, a blank one, the second
// font) and the code page and placement they are converted in. A CPI opens
// whole, every code page and size of it, in the code page chosen when it
// holds that one. The last request for the editor's font wins: one that
// ends after a later one began is dropped.
import { dropZone } from "./drop_zone.js";
import { FontHistory } from "./font_history.js";
import { codePageNamed } from "./code_page_name.js";
import { cpiPagesOf, sizesOf } from "./font_export.js";
import { FONT_SIZE, FontRefused, dosName, prepareFont } from "./font_input.js";

const $ = (id) => document.getElementById(id);
const sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);
const listed = (numbers) => (numbers.length > 1 ? `${numbers.slice(0, -1).join(", ")} and ${numbers.at(-1)}` : `${numbers[0]}`);

// The code page of `pages` to show first, and the sizes of the state: the
// others kept in `pages` in the file's order, the one shown as null.
function cpiState(pages, codePage) {
  const shown = pages.find((page) => page.codePage === codePage) ?? pages[0];
  const others = pages.length > 1 ? pages.map((page) => (page === shown ? null : page)) : null;
  return { shown, sizes: { ega: shown.ega, small: shown.small, pages: others } };
}

export class FontOpener {
  constructor(editor) {
    this.editor = editor;
    this.requests = 0;
  }

  newRequest() {
    return ++this.requests;
  }

  // A font given as it is stays in the code page its name gives, if any;
  // a CPI's `cpi` gives its code page and sizes.
  openCells(name, cells, source, file = source, cpi = null) {
    const { editor } = this;
    const { codePage, place } = editor.options();
    const named = source ? null : codePageNamed(name, editor.converter?.codePages() ?? []);
    const sizes = cpi?.sizes ?? (source ? sizesOf(editor.converter, source.bytes, codePage, place) : {});
    editor.history = FontHistory.opened(cells, cpi?.shown.codePage ?? named ?? codePage, place, sizes);
    editor.source = source;
    editor.file = file;
    editor.sizes.show();
    editor.grid.dropSelection();
    $("edit-name").textContent = name;
    $("save-name").value = dosName(name.replace(/\.gz$/i, "").replace(/\.[^.]*$/, ""), "FNT");
    this.showOptions();
    editor.view.showAll();
    editor.keep.opened();
  }

  // What the run panel would give GLYPHSET; refused unless it is a font of a
  // known format or exactly 4,096 bytes.
  async convert(name, bytes, options = this.editor.options()) {
    const font = await prepareFont(name, bytes, options);
    if (font.bytes.length !== FONT_SIZE) {
      throw new FontRefused(`it is no font: ${bytes.length.toLocaleString("en")} bytes, neither a font of a format the page reads nor 4,096 bytes.`);
    }
    return font;
  }

  // Opens a font into the editor, or into the second place; on failure the
  // fonts open stay as they were. The file open given again reverts to it,
  // as one step that undo takes back.
  async open(name, load, into = "main") {
    const { editor } = this;
    const request = into === "main" ? this.newRequest() : null; // the second font has no rival
    let font;
    let bytes;
    try {
      bytes = await load();
      const pages = into === "main" ? cpiPagesOf(editor.converter, bytes, editor.options().place) : null;
      if (pages && request === this.requests) return this.openCpi(name, bytes, pages);
      font = await this.convert(name, bytes);
    } catch (error) {
      if (request === null || request === this.requests)
        editor.message(`${name} could not be opened: ${error.message || error}${error.command ? ` ${error.command}` : ""}`, true);
      return;
    }
    if (request !== null && request !== this.requests) return; // a later font or option change has the editor now
    if (into === "second") {
      const codePage = editor.options().codePage;
      editor.second = { name, cells: font.bytes, source: font.converted ? { name, bytes } : null, codePage };
      editor.view.showSecond();
      editor.keep.opened();
      editor.message(`${name} is open as the second font.`);
      return;
    }
    const file = { name, bytes };
    if (editor.file?.name === name && editor.history && sameBytes(editor.file.bytes, bytes)) return this.revert(font);
    if (editor.history?.unsaved && !confirm(`Open ${name} in place of the edited font? Its changes were never downloaded.`)) return;
    this.openCells(name, font.bytes, font.converted ? file : null, file);
    editor.message(`${name} is open${font.note ? `: ${font.note.replace(/\.$/, "")}` : ""}.`);
  }

  // A CPI, every code page and size of it; given again, it reverts as one step.
  openCpi(name, bytes, pages) {
    const { editor } = this;
    const cpi = cpiState(pages, editor.options().codePage);
    const file = { name, bytes, cpi: true };
    const numbers = pages.map((page) => page.codePage);
    const sizes = `${cpi.shown.ega ? "8x16, 8x14" : "8x16"}${cpi.shown.small ? " and 8x8" : ""}`;
    const told = pages.length > 1 ? `code pages ${listed(numbers)}, shown in ${cpi.shown.codePage} (the code page buttons switch)` : `code page ${numbers[0]}`;
    if (editor.file?.name === name && editor.history && sameBytes(editor.file.bytes, bytes)) {
      const options = { codePage: cpi.shown.codePage, place: editor.options().place };
      if (editor.history.replace(cpi.shown.cells, options, cpi.sizes)) editor.steps.afterHistory();
      editor.sizes.show();
      return editor.message(`${name} opened again: the font is as the file has it (Undo takes that back).`);
    }
    if (editor.history?.unsaved && !confirm(`Open ${name} in place of the edited font? Its changes were never downloaded.`)) return;
    this.openCells(name, cpi.shown.cells, file, file, cpi);
    editor.message(`${name} is open: a CPI of ${told}, with its ${sizes}.`);
  }

  revert(font) {
    const { editor } = this;
    const { codePage, place } = editor.options();
    const sizes = editor.source ? sizesOf(editor.converter, editor.source.bytes, codePage, place) : {};
    if (editor.history.replace(font.bytes, { codePage, place }, sizes)) editor.steps.afterHistory();
    editor.message(`${editor.file.name} opened again: the font is as the file has it (Undo takes that back).`);
  }

  openBundled(name, into = "main") {
    return this.open(name, () => this.editor.fetchBytes(`fonts/${name}`), into);
  }

  openFile(file, into) {
    return this.open(file.name, () => this.editor.readFile(file), into);
  }

  // A new code page or placement converts the source again, as one step
  // that can be undone. Resolves to false if the user keeps the old ones.
  async optionsChanged(options) {
    const { editor } = this;
    const history = editor.history;
    if (!history) return true;
    const shown = { codePage: options.codePage, place: options.place };
    if (editor.source?.cpi || history.state.pages) return this.showCpiPage(options);
    if (!editor.source) {
      if (history.apply(() => {}, shown)) editor.steps.afterHistory();
      return true;
    }
    const unsaved = history.unsaved;
    if (unsaved && !confirm("Convert the font again with these options? Your changes can be undone after.")) return false;
    const request = this.newRequest();
    let font;
    try {
      font = await prepareFont(editor.source.name, editor.source.bytes, options);
    } catch (error) {
      if (request !== this.requests) return true;
      const reason = error.message.replace(/\.$/, "");
      editor.message(`${$("edit-name").textContent} does not convert in code page ${options.codePage} (${reason}): the editor stays in code page ${editor.codePage}.`, true);
      return false;
    }
    if (request !== this.requests) return true; // a later font or option change has the editor now
    history.replace(font.bytes, shown, sizesOf(editor.converter, editor.source.bytes, options.codePage, options.place));
    if (!unsaved) history.markSaved(); // as if opened so
    editor.message(`${editor.source.name} converted again in code page ${options.codePage}.`);
    editor.steps.afterHistory();
    return true;
  }

  // A CPI's code page chosen: shown as a step if the file holds it;
  // another is refused, and the editor stays where it is.
  showCpiPage(options) {
    const { editor } = this;
    const history = editor.history;
    if (options.codePage !== history.state.codePage && !history.showPage(options.codePage)) {
      const held = `the file holds code page${history.codePages.length > 1 ? "s" : ""} ${listed(history.codePages)}`;
      editor.message(`${$("edit-name").textContent} does not convert in code page ${options.codePage} (${held}): the editor stays in code page ${editor.codePage}.`, true);
      return false;
    }
    if (options.place !== history.state.place) history.apply(() => {}, { place: options.place });
    editor.sizes.show();
    editor.steps.afterHistory();
    editor.tell(`Editing code page ${editor.codePage}.`);
    return true;
  }

  // The second font in the code page of the font shown, converted again
  // from its file when that changed; a font given as it is stays.
  async alignSecond() {
    const { editor } = this;
    const second = editor.second;
    if (!second?.source || !editor.history || second.codePage === editor.codePage) return;
    const options = { ...editor.options(), codePage: editor.codePage, place: editor.history.state.place };
    try {
      const font = await this.convert(second.source.name, second.source.bytes, options);
      if (editor.second !== second) return;
      editor.second = { ...second, cells: font.bytes, codePage: options.codePage };
    } catch (error) {
      if (editor.second !== second) return;
      editor.second = null;
      editor.message(`The second font, ${second.name}, does not convert in code page ${options.codePage}, so it was closed: ${error.message}`, true);
    }
    editor.view.showSecond();
    editor.keep.stepDone();
  }

  // The code page and placement of the state shown, in their controls.
  showOptions() {
    const { codePage, place } = this.editor.history.state;
    if ([...$("codepage").options].some((o) => Number(o.value) === codePage)) $("codepage").value = String(codePage);
    $("place").value = String(place ?? 0);
    this.editor.onOptionsShown();
  }

  // A file input forgets its file once read, so that the same file chosen
  // again opens again (and reverts).
  wire() {
    const { editor } = this;
    $("edit-open-bundled").addEventListener("click", () => this.openBundled($("edit-bundled").value));
    $("second-open-bundled").addEventListener("click", () => this.openBundled($("second-bundled").value, "second"));
    for (const [id, into] of [["edit-file", "main"], ["second-file", "second"]]) {
      $(id).addEventListener("change", (event) => {
        const file = event.target.files[0];
        event.target.value = "";
        if (file) this.openFile(file, into);
      });
    }
    $("edit-blank").addEventListener("click", () => {
      if (editor.history?.unsaved && !confirm("Start a blank font in place of the edited one? Its changes were never downloaded.")) return;
      this.openCells("blank", new Uint8Array(FONT_SIZE), null);
      editor.message("A blank font is open.");
    });
    dropZone($("editor"), (file, event) => this.openFile(file, $("second-pane").contains(event.target) ? "second" : "main"));
  }
}
