// The font editor: a font opened from a bundled one, a file or blank; the
// glyph map, the zoomed glyph, the tools, undo and redo, a preview line,
// a second font to take glyphs from, and the downloads. The work is kept
// in IndexedDB as it changes (work_store.js).
// document.body.dataset.editorStored is "no" while a change waits to be
// stored, "yes" once the work in IndexedDB is the work shown.
import { FontHistory } from "./font_history.js";
import { FontRefused, dosName, prepareFont } from "./font_input.js";
import { tools } from "./glyph_tools.js";
import { GRID, drawChart, drawGrid, drawMap, drawMapCell, drawTextLine, gridPixelAt, hex2, mapCodeAt } from "./glyph_view.js";
import { workStore } from "./work_store.js";

const $ = (id) => document.getElementById(id);

function canvasPoint(canvas, event) {
  const rect = canvas.getBoundingClientRect();
  return { x: ((event.clientX - rect.left) * canvas.width) / rect.width, y: ((event.clientY - rect.top) * canvas.height) / rect.height };
}

// Keeps a stroke's events on the canvas when the pointer leaves it; a
// pointer the browser no longer tracks just is not captured.
function capture(canvas, event) {
  try {
    canvas.setPointerCapture(event.pointerId);
  } catch {
    // nothing to capture
  }
}

function range(a, b) {
  const [lo, hi] = a < b ? [a, b] : [b, a];
  return new Set(Array.from({ length: hi - lo + 1 }, (_, i) => lo + i));
}

// One font shown as a map with its own selection.
class FontMap {
  // `cells()` gives the font's bytes as they are now.
  constructor(canvas, info, cells, onChange) {
    this.canvas = canvas;
    this.info = info;
    this.onChange = onChange;
    this.font = cells;
    this.current = 0x41;
    this.anchor = 0x41;
    this.selection = new Set([0x41]);
    this.describe = () => "";
    this.wire();
  }

  get cells() {
    return this.font();
  }

  show() {
    drawMap(this.canvas, this.cells ?? new Uint8Array(4096), this.cells ? this.selection : new Set());
    this.tell(this.current);
  }

  redrawCell(code) {
    drawMapCell(this.canvas, this.cells, code, this.selection.has(code));
  }

  choose(selection, current) {
    const before = this.selection;
    this.selection = selection;
    this.current = current;
    if (this.cells) for (const code of new Set([...before, ...selection])) this.redrawCell(code);
    this.tell(current);
    this.onChange();
  }

  tell(code) {
    this.info.textContent = this.describe(code);
  }

  wire() {
    const canvas = this.canvas;
    let dragging = false;
    canvas.addEventListener("pointerdown", (event) => {
      const code = mapCodeAt(...Object.values(canvasPoint(canvas, event)));
      if (code < 0 || !this.cells) return;
      canvas.focus();
      if (event.shiftKey) this.choose(range(this.anchor, code), code);
      else {
        this.anchor = code;
        this.choose(new Set([code]), code);
      }
      dragging = true;
      capture(canvas, event);
    });
    canvas.addEventListener("pointermove", (event) => {
      const code = mapCodeAt(...Object.values(canvasPoint(canvas, event)));
      if (code < 0) return;
      if (dragging && code !== this.current) this.choose(range(this.anchor, code), code);
      else if (!dragging) this.tell(code);
    });
    canvas.addEventListener("pointerup", () => (dragging = false));
    canvas.addEventListener("pointerleave", () => this.tell(this.current));
    canvas.addEventListener("focus", () => this.tell(this.current));
    canvas.addEventListener("keydown", (event) => {
      const step = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -16, ArrowDown: 16 }[event.key];
      if (step === undefined || !this.cells) return;
      event.preventDefault();
      const code = Math.min(255, Math.max(0, this.current + step));
      if (event.shiftKey) this.choose(range(this.anchor, code), code);
      else {
        this.anchor = code;
        this.choose(new Set([code]), code);
      }
    });
  }
}

export class Editor {
  constructor({ page, options, fetchBytes, readFile, runFont, download }) {
    Object.assign(this, { page, options, fetchBytes, readFile, runFont, download });
    this.history = null;
    this.source = null; // { name, bytes }: what a new code page or placement converts again
    this.codePage = 437;
    this.second = null; // { name, cells }
    this.clipboard = [];
    this.cursor = { x: 0, y: 0 };
    this.stroke = null;
    this.map = new FontMap($("map"), $("map-info"), () => this.cells, () => this.showGlyph());
    this.secondMap = new FontMap($("second-map"), $("second-info"), () => this.second?.cells ?? null, () => {});
    this.map.describe = (code) => this.describeCode(code);
    this.secondMap.describe = (code) => this.describeCode(code);
  }

  get converter() {
    return this.page.converter;
  }

  get cells() {
    return this.history?.cells ?? null;
  }

  // "C4h: ─ U+2500", or the code alone where the code page has no character.
  describeCode(code) {
    const char = this.converter ? this.converter.table(this.codePage)[code] : 0;
    if (!char) return `${hex2(code)}h: no character in CP${this.codePage}`;
    const shown = char < 0x20 || (char >= 0x7f && char < 0xa0) ? "" : String.fromCodePoint(char);
    return `${hex2(code)}h: ${shown} U+${char.toString(16).toUpperCase().padStart(4, "0")}`;
  }

  message(text, bad = false) {
    $("editor-message").textContent = text;
    $("editor-message").className = bad ? "refused" : "";
  }

  async start() {
    this.wire();
    let work = null;
    try {
      work = await workStore.load();
    } catch {
      this.message("The browser keeps no work for this page (IndexedDB is not available): download what you make.", true);
    }
    if (work) {
      this.history = new FontHistory(work.states, work.at, work.savedAt);
      this.source = work.source;
      this.codePage = work.codePage;
      this.second = work.second;
      $("edit-name").textContent = work.name;
      $("save-name").value = work.saveName;
      if ([...$("codepage").options].some((o) => Number(o.value) === work.codePage)) $("codepage").value = String(work.codePage);
      $("place").value = String(work.place ?? 0);
      this.message(`Your work on ${work.name} is back, with its undo history.`);
      this.showAll();
    } else if (this.page.bundled.length) {
      await this.openBundled(this.page.bundled[0]);
    } else {
      this.openCells("blank", new Uint8Array(4096), null);
    }
  }

  // The work, kept whenever it changes.
  store() {
    if (!this.history) return;
    const work = {
      states: this.history.states, at: this.history.at, savedAt: this.history.savedAt, source: this.source,
      codePage: this.codePage, place: this.options().place, second: this.second,
      name: $("edit-name").textContent, saveName: $("save-name").value,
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

  openCells(name, cells, source) {
    this.history = FontHistory.opened(cells);
    this.source = source;
    this.codePage = this.options().codePage;
    $("edit-name").textContent = name;
    $("save-name").value = dosName(name.replace(/\.gz$/i, "").replace(/\.[^.]*$/, ""), "FNT");
    this.showAll();
    this.store();
  }

  async convert(name, bytes) {
    return prepareFont(name, bytes, this.options());
  }

  // Opens a font into the editor, or into the second place; on failure the
  // fonts open stay as they were.
  async open(name, load, into = "main") {
    if (into === "main" && this.history?.unsaved && !confirm(`Open ${name} in place of the edited font? Its changes were never downloaded.`)) return;
    const request = into === "main" ? this.newRequest() : null; // the second font has no rival
    let font;
    try {
      const bytes = await load();
      font = await this.convert(name, bytes);
      font.source = { name, bytes };
    } catch (error) {
      if (request === null || request === this.requests)
        this.message(`${name} could not be opened: ${error.message || error}${error.command ? ` ${error.command}` : ""}`, true);
      return;
    }
    if (request !== null && request !== this.requests) return; // a later font or option change has the editor now
    if (into === "main") {
      this.openCells(name, font.bytes, font.converted ? font.source : null);
      this.message(`${name} is open${font.note ? `: ${font.note}` : ""}.`);
    } else {
      this.second = { name, cells: font.bytes };
      this.showSecond();
      this.store();
      this.message(`${name} is open as the second font.`);
    }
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
    if (!this.source) {
      this.codePage = options.codePage;
      this.showAll();
      this.store();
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
    this.codePage = options.codePage;
    this.history.replace(font.bytes);
    if (!unsaved) this.history.markSaved();
    this.message(`${this.source.name} converted again in code page ${options.codePage}.`);
    this.showAll();
    this.store();
    return true;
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

  showGlyph() {
    if (!this.cells) return;
    const code = this.map.current;
    $("grid-code").textContent = this.describeCode(code);
    drawGrid($("grid"), this.history.glyph(code), code, document.activeElement === $("grid") ? this.cursor : null, { vga: true });
    this.showPreview();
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

  showPreview() {
    if (!this.cells) return;
    drawTextLine($("preview"), this.cells, this.previewCodes(), { vga: this.vga() });
    $("preview").style.width = `${$("preview").width * 2}px`; // whole pixels, twice as large
    $("preview").style.height = `${$("preview").height * 2}px`;
  }

  // After a change to the glyphs of `codes`.
  changed(codes) {
    for (const code of codes) this.map.redrawCell(code);
    this.showGlyph();
    this.store();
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
    if (this.history?.undo()) this.afterHistory();
  }

  redo() {
    if (this.history?.redo()) this.afterHistory();
  }

  afterHistory() {
    this.map.show();
    this.showGlyph();
    this.store();
  }

  // A stroke sets or clears, as the first pixel it touches was not.
  strokeAt(pixel) {
    if (!pixel || !this.stroke) return;
    const code = this.map.current;
    const at = code * 16 + pixel.y;
    const bit = 0x80 >> pixel.x;
    const cells = this.history.cells;
    if (this.stroke.value === null) this.stroke.value = !(cells[at] & bit);
    const row = this.stroke.value ? cells[at] | bit : cells[at] & ~bit;
    if (row === cells[at]) return;
    cells[at] = row;
    this.map.redrawCell(code);
    this.showGlyph();
  }

  beginStroke() {
    this.history.begin();
    this.stroke = { value: null };
  }

  endStroke() {
    if (!this.stroke) return;
    this.stroke = null;
    this.history.end();
    this.store();
  }

  togglePixel() {
    const { x, y } = this.cursor;
    const code = this.map.current;
    if (this.history.apply((next) => (next[code * 16 + y] ^= 0x80 >> x))) this.changed([code]);
  }

  saveName(extension) {
    const typed = $("save-name").value.trim();
    const name = extension ? `${typed.replace(/\.[^.\\:]*$/, "")}.${extension}` : typed;
    if (!this.converter) {
      this.saveMessage("The converter did not load, so the name cannot be checked by GLYPHSET's rule.", true);
      return null;
    }
    if (!this.converter.nameAccepted(name)) {
      this.saveMessage(`GLYPHSET would not take the name "${name}": give a DOS name, up to 8 characters and a dot and 3.`, true);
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
    $("edit-open-bundled").addEventListener("click", () => this.openBundled($("edit-bundled").value));
    $("second-open-bundled").addEventListener("click", () => this.openBundled($("second-bundled").value, "second"));
    $("edit-file").addEventListener("change", (event) => event.target.files[0] && this.openFile(event.target.files[0], "main"));
    $("second-file").addEventListener("change", (event) => event.target.files[0] && this.openFile(event.target.files[0], "second"));
    $("edit-blank").addEventListener("click", () => {
      if (this.history?.unsaved && !confirm("Start a blank font in place of the edited one? Its changes were never downloaded.")) return;
      this.openCells("blank", new Uint8Array(4096), null);
      this.message("A blank font is open.");
    });
    for (const button of document.querySelectorAll("#tools [data-tool]")) {
      button.addEventListener("click", () => this.applyTool(button.dataset.tool));
    }
    $("copy").addEventListener("click", () => this.copy(this.map));
    $("copy-second").addEventListener("click", () => this.copy(this.secondMap));
    $("paste").addEventListener("click", () => this.paste());
    $("take").addEventListener("click", () => this.take());
    $("undo").addEventListener("click", () => this.undo());
    $("redo").addEventListener("click", () => this.redo());
    $("preview-text").addEventListener("input", () => this.showPreview());
    $("preview-machine").addEventListener("change", () => this.showPreview());
    $("save-fnt").addEventListener("click", () => this.saveFnt());
    $("save-psf").addEventListener("click", () => this.savePsf());
    $("save-chart").addEventListener("click", () => this.saveChart());
    $("save-name").addEventListener("change", () => this.store());
    $("edit-run").addEventListener("click", () => this.runEdited());

    const grid = $("grid");
    grid.addEventListener("pointerdown", (event) => {
      if (!this.cells) return;
      event.preventDefault();
      capture(grid, event);
      this.beginStroke();
      this.strokeAt(gridPixelAt(...Object.values(canvasPoint(grid, event))));
    });
    grid.addEventListener("pointermove", (event) => {
      if (this.stroke) this.strokeAt(gridPixelAt(...Object.values(canvasPoint(grid, event))));
    });
    grid.addEventListener("pointerup", () => this.endStroke());
    grid.addEventListener("pointercancel", () => this.endStroke());
    grid.addEventListener("focus", () => this.showGlyph());
    grid.addEventListener("blur", () => this.showGlyph());
    grid.addEventListener("keydown", (event) => {
      const move = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] }[event.key];
      if (move) {
        event.preventDefault();
        this.cursor = { x: Math.min(7, Math.max(0, this.cursor.x + move[0])), y: Math.min(15, Math.max(0, this.cursor.y + move[1])) };
        this.showGlyph();
      } else if (event.key === " ") {
        event.preventDefault();
        this.togglePixel();
      }
    });
    grid.style.touchAction = "none";

    document.addEventListener("keydown", (event) => {
      if (!(event.ctrlKey || event.metaKey) || event.target.matches("input[type=text]")) return;
      const key = event.key.toLowerCase();
      if (key === "z" && !event.shiftKey) this.undo();
      else if ((key === "z" && event.shiftKey) || key === "y") this.redo();
      else return;
      event.preventDefault();
    });
    window.addEventListener("beforeunload", (event) => {
      if (this.history?.unsaved) {
        event.preventDefault();
        event.returnValue = "";
      }
    });
  }
}

export { FontRefused, GRID };
