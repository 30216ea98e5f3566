// What the editor shows of its font: the map, the zoomed glyph and the
// preview, the zoom, and the words for a code. Nothing here changes the font.
import { GRID, ZOOMS, drawGrid, drawTextLines, hex2, setMapScale, setZoom } from "./glyph_view.js";
import { codePoint, unicodeName } from "./unicode_names.js";

const $ = (id) => document.getElementById(id);
// A phone: the map at one pixel a font pixel beside a smaller grid.
export const NARROW = "(max-width: 600px)";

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

export class EditorView {
  constructor(editor) {
    this.editor = editor;
    this.zoomed = false;
    this.previewRoom = null;
  }

  get table() {
    const converter = this.editor.converter;
    return converter ? converter.table(this.editor.codePage) : null;
  }

  // "41h: A U+0041 LATIN CAPITAL LETTER A", or the code alone where the
  // code page has no character.
  describeCode(code) {
    const char = this.table ? this.table[code] : 0;
    if (!char) return `${hex2(code)}h: no character in CP${this.editor.codePage}`;
    const shown = char < 0x20 || (char >= 0x7f && char < 0xa0) ? "" : String.fromCodePoint(char);
    return `${hex2(code)}h: ${shown} ${codePoint(char)} ${unicodeName(char)}`.replace(/ +/g, " ").trim();
  }

  showAll() {
    this.editor.map.show();
    this.showGlyph();
    this.showSecond();
  }

  showSecond() {
    const second = this.editor.second;
    $("second-name").textContent = second ? second.name : "none";
    this.editor.secondMap.show();
  }

  vga() {
    return $("preview-machine").value === "vga";
  }

  // The grid, and the preview unless a drag shows what is not yet in the
  // font. Nothing here reads the layout, which a repaint would then force.
  showGlyph() {
    const { editor } = this;
    if (!editor.cells) return;
    const code = editor.map.current;
    const described = this.describeCode(code);
    if ($("grid-code").textContent !== described) $("grid-code").textContent = described;
    const underlay = $("underlay").checked ? editor.history.savedGlyph(code) : null;
    const grid = editor.grid;
    const cursor = document.activeElement === $("grid") ? grid.cursor : null;
    drawGrid($("grid"), grid.shown(), code, cursor, { vga: true, underlay, selection: grid.selection });
    if (!grid.preview) this.showPreview();
  }

  // The codes of the preview text in the code page; -1 where it lacks one.
  previewCodes() {
    const table = this.table;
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
    const cells = this.editor.cells;
    if (!cells) return;
    const canvas = $("preview");
    const vga = this.vga() && this.editor.history.size === 16; // a smaller size shows as an EGA shows it
    const cell = (vga ? 9 : 8) * 2;
    this.previewRoom ??= $("preview-box").clientWidth;
    const columns = Math.max(1, Math.min(80, Math.floor(this.previewRoom / cell)));
    drawTextLines(canvas, cells, wrapCodes(this.previewCodes(), columns), { vga });
    canvas.style.width = `${canvas.width * 2}px`;
    canvas.style.height = `${canvas.height * 2}px`;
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
    if (this.editor.cells) this.showAll();
  }

  wire() {
    $("preview-text").addEventListener("input", () => this.showPreview());
    $("preview-machine").addEventListener("change", () => this.showPreview());
    $("underlay").addEventListener("change", () => this.showGlyph());
    $("zoom-in").addEventListener("click", () => this.zoom(1));
    $("zoom-out").addEventListener("click", () => this.zoom(-1));
    matchMedia(NARROW).addEventListener("change", () => this.fitToWindow());
    // The preview's width, kept as its box changes: reading it at each
    // repaint would make the browser lay the page out again there.
    new ResizeObserver(([entry]) => {
      this.previewRoom = entry.contentRect.width;
      this.showPreview();
    }).observe($("preview-box"));
  }
}
