// The font editor: a font opened from a bundled one, a file (also dropped
// on the editor) or blank; the glyph map, the zoomed glyph with its drawing
// tools (grid_input.js), the tools for whole glyphs, undo and redo, a
// preview, a second font to take glyphs from, and the downloads. The work
// is kept in the browser as it changes (work_store.js).
// document.body.dataset.editorStored is "no" while a change waits to be
// stored in IndexedDB, "yes" once the work there is the work shown.
import { dropZone } from "./drop_zone.js";
import { fileNameRefusal } from "./dos_name.js";
import { FontHistory } from "./font_history.js";
import { FONT_SIZE, FontRefused, dosName, prepareFont } from "./font_input.js";
import { FontMap } from "./font_map.js";
import { tools } from "./glyph_tools.js";
import { GRID, ZOOMS, drawChart, drawGrid, drawTextLines, hex2, setMapScale, setZoom } from "./glyph_view.js";
import { DRAWING_TOOLS, GridInput } from "./grid_input.js";
import { codePoint, loadUnicodeNames, unicodeName } from "./unicode_names.js";
import { workStore } from "./work_store.js";

const $ = (id) => document.getElementById(id);
const sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);
// A phone: the map at one pixel a font pixel beside a smaller grid.
const NARROW = "(max-width: 600px)";

// The preview's text cut into lines of at most `columns`, at a space where
// there is one.
export function wrapCodes(codes, columns) {
  const lines = [];
  let rest = codes;
  while (rest.length > columns) {
    const space = rest.lastIndexOf(0x20, columns);
    const cut = space > 0 ? space + 1 : columns;
    lines.push(rest.slice(0, cut));
    rest = rest.slice(cut);
  }
  lines.push(rest);
  return lines;
}

// The history kept, or null if it is not a font's (every state 4,096 bytes).
function historyOf(work) {
  const states = (work?.states ?? []).map((state) =>
    state instanceof Uint8Array ? { cells: state, codePage: work.codePage, place: work.place ?? 0 } : state,
  );
  if (!states.length || states.some((state) => !(state.cells instanceof Uint8Array) || state.cells.length !== FONT_SIZE)) return null;
  const at = Math.min(Math.max(0, work.at ?? 0), states.length - 1);
  const saved = work.saved instanceof Uint8Array && work.saved.length === FONT_SIZE ? work.saved : states[Math.max(0, work.savedAt ?? 0)]?.cells;
  return new FontHistory(states, at, saved ?? states[0].cells);
}

export class Editor {
  constructor({ page, options, fetchBytes, readFile, runFont, download }) {
    Object.assign(this, { page, options, fetchBytes, readFile, runFont, download });
    this.history = null;
    this.source = null; // { name, bytes }: what a new code page or placement converts again
    this.file = null; // { name, bytes }: the file opened, which opened again reverts to it
    this.second = null; // { name, cells }
    this.clipboard = [];
    this.cursor = { x: 0, y: 0 };
    this.serial = 0; // numbers each change kept, so the newer of the two stores wins
    this.onOptionsShown = () => {}; // the code page and placement shown changed
    this.map = new FontMap($("map"), $("map-info"), () => this.cells, () => this.showGlyph());
    this.secondMap = new FontMap($("second-map"), $("second-info"), () => this.second?.cells ?? null, () => {});
    this.map.describe = (code) => this.describeCode(code);
    this.secondMap.describe = (code) => this.describeCode(code);
    this.map.onClipboard = (action) => this.glyphClipboard(action, this.map);
    this.secondMap.onClipboard = (action) => action === "copy" && (this.copy(this.secondMap), true);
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

  // "41h: A U+0041 LATIN CAPITAL LETTER A", or the code alone where the
  // code page has no character.
  describeCode(code) {
    const char = this.converter ? this.converter.table(this.codePage)[code] : 0;
    if (!char) return `${hex2(code)}h: no character in CP${this.codePage}`;
    const shown = char < 0x20 || (char >= 0x7f && char < 0xa0) ? "" : String.fromCodePoint(char);
    return `${hex2(code)}h: ${shown} ${codePoint(char)} ${unicodeName(char)}`.replace(/ +/g, " ").trim();
  }

  message(text, bad = false) {
    $("editor-message").textContent = text;
    $("editor-message").className = bad ? "refused" : "";
  }

  // Tells a screen reader what the grid's keys did.
  announce(text) {
    $("grid-status").textContent = text;
  }

  async start() {
    this.wire();
    this.fitToWindow();
    await loadUnicodeNames();
    let work = null;
    try {
      work = await workStore.load();
    } catch {
      this.message("The browser keeps no work for this page (IndexedDB is not available): download what you make.", true);
    }
    if (this.restore(work)) {
      this.message(`Your work on ${$("edit-name").textContent} is back, with its undo history.`);
      this.showAll();
      this.showSaved();
    } else if (this.page.bundled.length) {
      await this.openBundled(this.page.bundled[0]);
    } else {
      this.openCells("blank", new Uint8Array(FONT_SIZE), null);
    }
  }

  // The work kept: IndexedDB's, with the state shown from localStorage if
  // that is newer (a reload came before IndexedDB had it); a font opened
  // just before the reload comes back from localStorage alone.
  restore(work) {
    const tip = workStore.loadTip();
    const kept = historyOf(work);
    const newer = tip && tip.serial > (work?.serial ?? 0) && tip.cells.length === FONT_SIZE && tip.saved.length === FONT_SIZE;
    if (!kept && !newer) return false;
    const sameFont = kept && (!newer || tip.name === work.name);
    const from = sameFont ? work : { ...tip, source: null, file: null, second: work?.second ?? null };
    this.history = sameFont ? kept : FontHistory.opened(tip.cells, tip.codePage, tip.place);
    this.serial = from.serial ?? 0;
    if (newer) {
      this.history.replace(tip.cells, { codePage: tip.codePage, place: tip.place });
      this.history.saved = tip.saved;
      this.serial = tip.serial;
    }
    this.source = from.source;
    this.file = from.file ?? from.source ?? null;
    this.second = from.second;
    $("edit-name").textContent = from.name;
    $("save-name").value = from.saveName;
    this.showOptions();
    return true;
  }

  // Whether the bytes shown are those last downloaded or opened;
  // document.body.dataset.editorSaved says it too.
  showSaved() {
    const saved = !this.history.unsaved;
    document.body.dataset.editorSaved = saved ? "yes" : "no";
    $("saved-state").textContent = saved ? "The font shown is the one last downloaded or opened." : "Changes not downloaded yet.";
  }

  // The work, kept whenever it changes.
  store() {
    if (!this.history) return;
    this.showSaved();
    const { cells, codePage, place } = this.history.state;
    this.serial++;
    const [name, saveName] = [$("edit-name").textContent, $("save-name").value];
    workStore.saveTip({ serial: this.serial, cells, saved: this.history.saved, codePage, place, name, saveName });
    const work = {
      serial: this.serial, states: this.history.states, at: this.history.at, saved: this.history.saved, source: this.source,
      file: this.file, second: this.second, name, saveName,
    };
    clearTimeout(this.storing);
    document.body.dataset.editorStored = "no";
    const storing = setTimeout(() => {
      workStore.save(work).then(
        () => this.storing === storing && (document.body.dataset.editorStored = "yes"),
        () => this.message("The work could not be kept in the browser: download it.", true),
      );
    }, 100);
    this.storing = storing;
  }

  openCells(name, cells, source, file = source) {
    const { codePage, place } = this.options();
    this.history = FontHistory.opened(cells, codePage, place);
    this.source = source;
    this.file = file;
    this.grid.dropSelection();
    $("edit-name").textContent = name;
    $("save-name").value = dosName(name.replace(/\.gz$/i, "").replace(/\.[^.]*$/, ""), "FNT");
    this.showAll();
    this.store();
  }

  // What the run panel would give GLYPHSET; refused unless it is a font of a
  // known format or exactly 4,096 bytes.
  async convert(name, bytes) {
    const font = await prepareFont(name, bytes, this.options());
    if (font.bytes.length !== FONT_SIZE) {
      throw new FontRefused(`it is no font: ${bytes.length.toLocaleString("en")} bytes, neither a font of a format the page reads nor 4,096 bytes.`);
    }
    return font;
  }

  // Opens a font into the editor, or into the second place; on failure the
  // fonts open stay as they were. The file open given again reverts to it,
  // as one step that undo takes back.
  async open(name, load, into = "main") {
    const request = into === "main" ? this.newRequest() : null; // the second font has no rival
    let font;
    let bytes;
    try {
      bytes = await load();
      font = await this.convert(name, bytes);
    } catch (error) {
      if (request === null || request === this.requests)
        this.message(`${name} could not be opened: ${error.message || error}${error.command ? ` ${error.command}` : ""}`, true);
      return;
    }
    if (request !== null && request !== this.requests) return; // a later font or option change has the editor now
    if (into === "second") {
      this.second = { name, cells: font.bytes };
      this.showSecond();
      this.store();
      this.message(`${name} is open as the second font.`);
      return;
    }
    const file = { name, bytes };
    if (this.file?.name === name && this.history && sameBytes(this.file.bytes, bytes)) return this.revert(font);
    if (this.history?.unsaved && !confirm(`Open ${name} in place of the edited font? Its changes were never downloaded.`)) return;
    this.openCells(name, font.bytes, font.converted ? file : null, file);
    this.message(`${name} is open${font.note ? `: ${font.note}` : ""}.`);
  }

  revert(font) {
    const { codePage, place } = this.options();
    if (this.history.replace(font.bytes, { codePage, place })) this.afterHistory();
    this.message(`${this.file.name} opened again: the font is as the file has it (Undo takes that back).`);
  }

  // The last request for the editor's font wins: one that ends after a
  // later one began is dropped.
  newRequest() {
    this.requests = (this.requests || 0) + 1;
    return this.requests;
  }

  openBundled(name, into = "main") {
    return this.open(name, () => this.fetchBytes(`fonts/${name}`), into);
  }

  openFile(file, into) {
    return this.open(file.name, () => this.readFile(file), into);
  }

  // A new code page or placement converts the source again, as one step
  // that can be undone. Resolves to false if the user keeps the old ones.
  async optionsChanged(options) {
    if (!this.history) return true;
    const shown = { codePage: options.codePage, place: options.place };
    if (!this.source) {
      if (this.history.apply(() => {}, shown)) this.afterHistory();
      return true;
    }
    const unsaved = this.history.unsaved;
    if (unsaved && !confirm("Convert the font again with these options? Your changes can be undone after.")) return false;
    const request = this.newRequest();
    let font;
    try {
      font = await prepareFont(this.source.name, this.source.bytes, options);
    } catch (error) {
      if (request === this.requests) this.message(`${this.source.name} does not convert so: ${error.message}`, true);
      return true;
    }
    if (request !== this.requests) return true; // a later font or option change has the editor now
    this.history.replace(font.bytes, shown);
    if (!unsaved) this.history.markSaved(); // as if opened so
    this.message(`${this.source.name} converted again in code page ${options.codePage}.`);
    this.afterHistory();
    return true;
  }

  // The code page and placement of the state shown, in their controls.
  showOptions() {
    const { codePage, place } = this.history.state;
    if ([...$("codepage").options].some((o) => Number(o.value) === codePage)) $("codepage").value = String(codePage);
    $("place").value = String(place ?? 0);
    this.onOptionsShown();
  }

  showAll() {
    this.map.show();
    this.showGlyph();
    this.showSecond();
  }

  showSecond() {
    $("second-name").textContent = this.second ? this.second.name : "none";
    this.secondMap.show();
  }

  vga() {
    return $("preview-machine").value === "vga";
  }

  // The grid, and the preview unless a drag shows what is not yet in the
  // font. Nothing here reads the layout, which a repaint would then force.
  showGlyph() {
    if (!this.cells) return;
    const code = this.map.current;
    const described = this.describeCode(code);
    if ($("grid-code").textContent !== described) $("grid-code").textContent = described;
    const underlay = $("underlay").checked ? this.history.savedGlyph(code) : null;
    const cursor = document.activeElement === $("grid") ? this.cursor : null;
    drawGrid($("grid"), this.grid.shown(), code, cursor, { vga: true, underlay, selection: this.grid.selection });
    if (!this.grid.preview) this.showPreview();
  }

  // The codes of the preview text in the code page; -1 where it lacks one.
  previewCodes() {
    const table = this.converter ? this.converter.table(this.codePage) : null;
    const codes = [];
    for (const char of $("preview-text").value) {
      const point = char.codePointAt(0);
      const code = table ? table.indexOf(point) : point < 0x7f ? point : -1;
      codes.push(point === 0x20 ? 0x20 : code > 0 ? code : -1);
    }
    return codes;
  }

  // Twice the screen's size, wrapped to the width there is (80 columns at
  // most, as on the screen).
  showPreview() {
    if (!this.cells) return;
    const canvas = $("preview");
    const cell = (this.vga() ? 9 : 8) * 2;
    this.previewRoom ??= $("preview-box").clientWidth;
    const columns = Math.max(1, Math.min(80, Math.floor(this.previewRoom / cell)));
    drawTextLines(canvas, this.cells, wrapCodes(this.previewCodes(), columns), { vga: this.vga() });
    canvas.style.width = `${canvas.width * 2}px`;
    canvas.style.height = `${canvas.height * 2}px`;
  }

  // After a change to the glyphs of `codes`.
  changed(codes) {
    for (const code of codes) this.map.redrawCell(code);
    this.showGlyph();
    this.store();
  }

  // A stroke drew into the glyph in place: shown now, kept when it ends.
  strokeDrawn(code) {
    this.map.redrawCell(code);
    this.showGlyph();
  }

  setGlyph(code, glyph) {
    if (this.history.apply((next) => next.set(glyph.subarray(0, 16), code * 16))) this.changed([code]);
    else this.showGlyph();
  }

  applyTool(name) {
    if (!this.cells) return;
    const wrap = $("wrap").checked;
    const codes = [...this.map.selection];
    const done = this.history.apply((next) => {
      for (const code of codes) next.set(tools[name](next.subarray(code * 16, code * 16 + 16), wrap), code * 16);
    });
    if (done) this.changed(codes);
  }

  setGlyphs(start, glyphs) {
    const codes = glyphs.map((_, i) => start + i).filter((code) => code < 256);
    if (this.history.apply((next) => codes.forEach((code, i) => next.set(glyphs[i], code * 16)))) this.changed(codes);
  }

  copy(map) {
    if (!map.cells) return;
    this.clipboard = [...map.selection].sort((a, b) => a - b).map((code) => Uint8Array.from(map.cells.subarray(code * 16, code * 16 + 16)));
    this.message(`${this.clipboard.length} glyph${this.clipboard.length === 1 ? "" : "s"} copied.`);
  }

  paste() {
    if (this.cells && this.clipboard.length) this.setGlyphs(Math.min(...this.map.selection), this.clipboard);
  }

  cut() {
    this.copy(this.map);
    this.applyTool("clear");
  }

  // Ctrl+C, Ctrl+X, Ctrl+V and Delete on the map's chosen glyphs.
  glyphClipboard(action, map) {
    if (action === "copy") this.copy(map);
    else if (action === "cut") this.cut();
    else if (action === "paste") this.paste();
    else this.applyTool("clear");
    return true;
  }

  // The same codes of the second font: both are in the same code page, so
  // the same code is the same character.
  take() {
    if (!this.cells || !this.second) return this.message("Open a second font first.", true);
    const codes = [...this.map.selection];
    const done = this.history.apply((next) => {
      for (const code of codes) next.set(this.second.cells.subarray(code * 16, code * 16 + 16), code * 16);
    });
    if (done) this.changed(codes);
  }

  undo() {
    this.walk(() => this.history?.undo(), "Undone");
  }

  redo() {
    this.walk(() => this.history?.redo(), "Redone");
  }

  // A step back or forward; one that changes the code page says so.
  walk(step, done) {
    const before = this.codePage;
    if (!step()) return;
    this.afterHistory();
    if (this.codePage !== before) this.message(`${done}: the font is in code page ${this.codePage} again.`);
  }

  afterHistory() {
    this.showOptions();
    this.map.show();
    this.showGlyph();
    this.store();
  }

  // Space at the keyboard cursor.
  togglePixel() {
    const { x, y } = this.cursor;
    const code = this.map.current;
    if (this.history.apply((next) => (next[code * 16 + y] ^= 0x80 >> x))) this.changed([code]);
    this.tellCursor();
  }

  tellCursor() {
    const { x, y } = this.cursor;
    const ink = (this.history.glyph(this.map.current)[y] >> (7 - x)) & 1;
    this.announce(`Line ${y}, column ${x}: ${ink ? "ink" : "paper"}`);
  }

  moveCursor([dx, dy]) {
    this.cursor = { x: Math.min(7, Math.max(0, this.cursor.x + dx)), y: Math.min(15, Math.max(0, this.cursor.y + dy)) };
    this.showGlyph();
    this.tellCursor();
  }

  zoom(step) {
    const at = ZOOMS.indexOf(GRID.zoom);
    const next = ZOOMS[Math.min(ZOOMS.length - 1, Math.max(0, (at < 0 ? ZOOMS.indexOf(20) : at) + step))];
    this.zoomed = true;
    this.setZoom(next);
  }

  setZoom(zoom) {
    setZoom(zoom);
    $("zoom-level").textContent = `${zoom}x`;
    $("zoom-out").disabled = zoom === ZOOMS[0];
    $("zoom-in").disabled = zoom === ZOOMS.at(-1);
    this.showGlyph();
  }

  // A phone: the map at one pixel a font pixel beside the grid at 18 (unless
  // zoomed by hand).
  fitToWindow() {
    const narrow = matchMedia(NARROW).matches;
    setMapScale(narrow ? 1 : 2);
    if (!this.zoomed) this.setZoom(narrow ? 18 : 20);
    if (this.cells) this.showAll();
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

  saved(name) {
    this.history.markSaved();
    this.store();
    this.showGlyph(); // the glyph as opened is now the one downloaded
    this.saveMessage(`${name} downloaded.`);
  }

  saveFnt() {
    const name = this.saveName(null);
    if (!name || !this.cells) return;
    this.download(new Blob([this.cells], { type: "application/octet-stream" }), name);
    this.saved(name);
  }

  savePsf() {
    const name = this.saveName("PSF");
    if (!name || !this.cells) return;
    this.download(new Blob([this.converter.psf2(this.cells, this.codePage)], { type: "application/octet-stream" }), name);
    this.saved(name);
  }

  saveChart() {
    const name = this.saveName("PNG");
    if (!name || !this.cells) return;
    drawChart(this.cells).toBlob((blob) => {
      this.download(blob, name);
      this.saveMessage(`${name} downloaded.`);
    }, "image/png");
  }

  runEdited() {
    if (!this.cells) return;
    this.runFont(dosName($("save-name").value.trim() || "EDITED.FNT"), Uint8Array.from(this.cells), { asIs: true, codePage: this.codePage });
    $("run-panel").scrollIntoView({ block: "start" });
  }

  wire() {
    this.wireOpen();
    this.wireTools();
    this.wireGrid();
    $("preview-text").addEventListener("input", () => this.showPreview());
    $("preview-machine").addEventListener("change", () => this.showPreview());
    $("save-fnt").addEventListener("click", () => this.saveFnt());
    $("save-psf").addEventListener("click", () => this.savePsf());
    $("save-chart").addEventListener("click", () => this.saveChart());
    $("save-name").addEventListener("change", () => this.store());
    $("edit-run").addEventListener("click", () => this.runEdited());
    matchMedia(NARROW).addEventListener("change", () => this.fitToWindow());
    // The preview's width, kept as its box changes: reading it at each
    // repaint would make the browser lay the page out again there.
    new ResizeObserver(([entry]) => {
      this.previewRoom = entry.contentRect.width;
      this.showPreview();
    }).observe($("preview-box"));
    window.addEventListener("beforeunload", (event) => {
      if (this.history?.unsaved) {
        event.preventDefault();
        event.returnValue = "";
      }
    });
  }

  // A file input forgets its file once read, so that the same file chosen
  // again opens again (and reverts).
  wireOpen() {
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
      if (this.history?.unsaved && !confirm("Start a blank font in place of the edited one? Its changes were never downloaded.")) return;
      this.openCells("blank", new Uint8Array(FONT_SIZE), null);
      this.message("A blank font is open.");
    });
    dropZone($("editor"), (file, event) => this.openFile(file, $("second-pane").contains(event.target) ? "second" : "main"));
  }

  wireTools() {
    for (const button of document.querySelectorAll("#tools [data-tool]")) {
      button.addEventListener("click", () => this.applyTool(button.dataset.tool));
    }
    const click = { copy: () => this.copy(this.map), "copy-second": () => this.copy(this.secondMap), paste: () => this.paste(),
      cut: () => this.cut(), take: () => this.take(), undo: () => this.undo(), redo: () => this.redo(),
      "zoom-in": () => this.zoom(1), "zoom-out": () => this.zoom(-1), "area-copy": () => this.grid.copy(),
      "area-cut": () => this.grid.cut(), "area-paste": () => this.grid.paste(), "area-clear": () => this.grid.clear() };
    for (const [id, act] of Object.entries(click)) $(id).addEventListener("click", act);
    $("underlay").addEventListener("change", () => this.showGlyph());
    for (const radio of document.querySelectorAll('input[name="draw-tool"]')) {
      radio.addEventListener("change", () => this.chooseTool(radio.value));
    }
    document.addEventListener("keydown", (event) => this.shortcut(event));
  }

  chooseTool(tool) {
    this.grid.tool = tool;
    document.querySelector(`input[name="draw-tool"][value="${tool}"]`).checked = true;
    if (tool !== "select") this.grid.dropSelection();
  }

  // Undo and redo anywhere but in a text field; a tool's letter anywhere
  // but where letters are typed.
  shortcut(event) {
    if (event.target.matches("input[type=text], select")) return;
    const key = event.key.toLowerCase();
    if (event.ctrlKey || event.metaKey) {
      if (key === "z" && !event.shiftKey) this.undo();
      else if ((key === "z" && event.shiftKey) || key === "y") this.redo();
      else return;
    } else if (DRAWING_TOOLS[key] && !event.altKey) this.chooseTool(DRAWING_TOOLS[key]);
    else return;
    event.preventDefault();
  }

  wireGrid() {
    const grid = $("grid");
    grid.addEventListener("focus", () => {
      this.showGlyph();
      this.tellCursor();
    });
    grid.addEventListener("blur", () => this.showGlyph());
    grid.addEventListener("keydown", (event) => {
      if (!this.cells || this.grid.key(event)) return;
      const move = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] }[event.key];
      if (move) {
        event.preventDefault();
        const from = this.cursor;
        this.moveCursor(move);
        if (event.shiftKey && this.grid.tool === "select") {
          this.grid.selectBetween(from, this.cursor);
          this.showGlyph();
        }
      } else if (event.key === " ") {
        event.preventDefault();
        this.togglePixel();
      }
    });
    grid.addEventListener("wheel", (event) => {
      if (!event.ctrlKey) return;
      event.preventDefault();
      this.zoom(event.deltaY < 0 ? 1 : -1);
    }, { passive: false });
  }
}

export { FontRefused, GRID };
