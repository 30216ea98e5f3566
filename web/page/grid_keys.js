// The glyph grid's keys: the arrows move a cursor over the pixels and
// Space toggles the one under it; with Shift the arrows select. A selection
// moves with the arrows, and Ctrl+C, Ctrl+X, Ctrl+V, Delete and Escape act on
// it. Enter draws the chosen tool from where Enter was first pressed to the
// cursor (a line, a rectangle), or fills from the cursor with the colour it
// is not. Each is told.
import { ARROWS } from "./arrow_keys.js";

const SHAPES = { line: "line", rectangle: "rectangle", filled: "filled rectangle" };

export class GridKeys {
  constructor(input) {
    this.input = input;
    this.cursor = { x: 0, y: 0 };
    this.anchor = null; // where Enter began a line or rectangle
  }

  get editor() {
    return this.input.editor;
  }

  inkAt() {
    const { x, y } = this.cursor;
    return ((this.editor.history.glyph(this.input.code)[y] >> (7 - x)) & 1) === 1;
  }

  tellCursor() {
    const { x, y } = this.cursor;
    const from = this.anchor ? `, from line ${this.anchor.y}, column ${this.anchor.x}` : "";
    this.editor.tell(`Line ${y}, column ${x}: ${this.inkAt() ? "ink" : "paper"}${from}`);
  }

  moveCursor([dx, dy]) {
    this.cursor = { x: Math.min(7, Math.max(0, this.cursor.x + dx)), y: Math.min(15, Math.max(0, this.cursor.y + dy)) };
    this.editor.view.showGlyph();
    this.tellCursor();
  }

  togglePixel() {
    const { x, y } = this.cursor;
    const code = this.input.code;
    const history = this.editor.history;
    if (history.apply((next) => (next[code * 16 + y] ^= 0x80 >> x))) this.editor.steps.changed([code]);
    this.tellCursor();
  }

  // Enter: a line or rectangle's first corner, then its second; a flood
  // fill at once; the pen toggles, as Space does.
  enter() {
    const tool = this.input.tool;
    if (tool === "fill") return this.input.fillAt(this.cursor, !this.inkAt());
    if (!SHAPES[tool]) return this.togglePixel();
    if (!this.anchor) {
      this.anchor = { ...this.cursor };
      return this.editor.tell(`The ${SHAPES[tool]} begins at line ${this.cursor.y}, column ${this.cursor.x}: move to its end and press Enter.`);
    }
    const start = this.anchor;
    this.anchor = null;
    this.input.drawShape(tool, start, this.cursor, true);
  }

  // True if the key was the grid's.
  key(event) {
    const input = this.input;
    const control = event.ctrlKey || event.metaKey;
    const key = event.key.toLowerCase();
    const action = control ? { c: "copy", x: "cut", v: "paste" }[key] : { delete: "clear", backspace: "clear", escape: "escape" }[key];
    if (event.altKey) return false; // Alt and an arrow: a tool for the chosen glyphs
    if (action) {
      input[action]();
    } else if (ARROWS[event.key] && input.selection && !control && !event.shiftKey) {
      input.moveSelection(...ARROWS[event.key]);
    } else if (ARROWS[event.key] && !control) {
      const from = this.cursor;
      this.moveCursor(ARROWS[event.key]);
      if (event.shiftKey && input.tool === "select") {
        input.selectBetween(from, this.cursor);
        this.editor.view.showGlyph();
      }
    } else if (event.key === " " && !control) {
      this.togglePixel();
    } else if (event.key === "Enter" && !control) {
      this.enter();
    } else return false;
    event.preventDefault();
    event.stopPropagation();
    return true;
  }

  wire(canvas) {
    canvas.addEventListener("focus", () => {
      this.editor.view.showGlyph();
      if (this.editor.cells) this.tellCursor();
    });
    canvas.addEventListener("blur", () => this.editor.view.showGlyph());
    canvas.addEventListener("keydown", (event) => this.editor.cells && this.key(event));
    canvas.addEventListener("wheel", (event) => {
      if (!event.ctrlKey) return;
      event.preventDefault();
      this.editor.view.zoom(event.deltaY < 0 ? 1 : -1);
    }, { passive: false });
  }
}
