// What the mouse, a pen and a finger do on the glyph grid (its keys are
// grid_keys.js): the drawing tools (pen, line, rectangle, filled rectangle,
// flood fill), each shown while dragging and kept as one undo step when it
// ends, and a rectangular selection that moves, copies, cuts, pastes and
// clears. The right button and a pen's eraser end erase.
import { canvasPoint, capture } from "./font_map.js";
import { GRID, gridPixelNear } from "./glyph_view.js";
import { GridKeys } from "./grid_keys.js";
import { box, changedPixels, clearArea, clip, floodPoints, lift, linePoints, paint, pixel, putDown, rectanglePoints } from "./grid_shapes.js";

export const DRAWING_TOOLS = { p: "pen", l: "line", r: "rectangle", f: "filled", b: "fill", s: "select" };

// The font pixel under the pointer, which may lie outside the glyph.
function cellAt(canvas, event) {
  const { x, y } = canvasPoint(canvas, event);
  return { x: Math.floor(x / GRID.zoom), y: Math.floor(y / GRID.zoom) };
}

const nearAt = (canvas, event) => gridPixelNear(...Object.values(canvasPoint(canvas, event)));

// The right button, or the eraser end of a pen (button 5, buttons 32).
const erases = (event) => event.button === 2 || event.button === 5 || (event.buttons & 32) !== 0;

const TOOL_NAMES = { pen: "Stroke", line: "Line", rectangle: "Rectangle", filled: "Filled rectangle", fill: "Flood fill" };

const inArea = (area, p) => area && p.x >= area.x && p.x < area.x + area.w && p.y >= area.y && p.y < area.y + area.h;

export class GridInput {
  // `editor` gives cells, history, the current code, and redraws.
  constructor(editor, canvas) {
    Object.assign(this, { editor, canvas });
    this.tool = "pen";
    this.drag = null;
    this.preview = null; // the glyph as a drag would leave it
    this.selection = null; // { x, y, w, h }
    this.floating = null; // { code, base, pixels, after }: the selection lifted off its glyph
    this.clipboard = null; // { x, y, pixels }
    this.waiting = []; // undo and redo pressed during a drag
    this.keys = new GridKeys(this);
    this.wire();
  }

  get cursor() {
    return this.keys.cursor;
  }

  chooseTool(tool) {
    this.tool = tool;
    this.keys.anchor = null;
    document.querySelector(`input[name="draw-tool"][value="${tool}"]`).checked = true;
    if (tool !== "select") this.dropSelection();
  }

  // Runs `act` once the drag under way has ended.
  afterDrag(act) {
    this.waiting.push(act);
  }

  get code() {
    return this.editor.map.current;
  }

  glyph() {
    return Uint8Array.from(this.editor.history.glyph(this.code));
  }

  // The glyph to show: the one a drag would leave, else the font's.
  shown() {
    return this.preview ?? this.editor.history.glyph(this.code);
  }

  // A second finger during a drag is not a second drag.
  down(event) {
    if (!this.editor.cells || this.drag) return;
    event.preventDefault();
    capture(this.canvas, event);
    this.canvas.focus({ preventScroll: true });
    const ink = !erases(event);
    const at = nearAt(this.canvas, event);
    if (this.tool === "pen") {
      this.editor.history.begin();
      this.drag = { kind: "pen", last: cellAt(this.canvas, event), ink: ink ? null : false, before: this.glyph() };
      this.penTo([this.drag.last]);
    } else if (this.tool === "fill") {
      this.fillAt(at, ink);
    } else if (this.tool === "select") {
      this.selectDown(at);
    } else {
      this.drag = { kind: "shape", start: at, end: at, ink };
      this.showShape();
    }
  }

  selectDown(at) {
    if (inArea(this.selection, at)) {
      this.lifted();
      this.drag = { kind: "move", from: at, origin: { x: this.selection.x, y: this.selection.y } };
    } else {
      this.floating = null;
      this.keyAnchor = null;
      this.drag = { kind: "select", start: at };
      this.selection = box(at, at);
      this.editor.view.showGlyph();
    }
  }

  move(event) {
    if (!this.drag) return;
    const events = event.getCoalescedEvents?.() ?? [];
    const all = events.length ? events : [event];
    const drag = this.drag;
    if (drag.kind === "pen") {
      const points = [];
      for (const one of all) {
        const to = cellAt(this.canvas, one);
        points.push(...linePoints(drag.last, to));
        drag.last = to;
      }
      this.penTo(points);
      return;
    }
    const at = nearAt(this.canvas, all.at(-1));
    if (drag.kind === "shape") {
      drag.end = at;
      this.showShape();
    } else if (drag.kind === "select") {
      this.selection = box(drag.start, at);
      this.editor.view.showGlyph();
    } else {
      this.selection = { ...this.selection, x: drag.origin.x + at.x - drag.from.x, y: drag.origin.y + at.y - drag.from.y };
      this.preview = this.putFloating();
      this.editor.view.showGlyph();
    }
  }

  up() {
    this.ended(this.drag);
    for (const act of this.waiting.splice(0)) act();
  }

  ended(drag) {
    this.drag = null;
    if (!drag) return;
    if (drag.kind === "pen") {
      this.tell(TOOL_NAMES.pen, drag.before, this.glyph());
      if (this.editor.history.end()) this.editor.keep.stepDone();
    } else if (drag.kind === "shape" || drag.kind === "move") {
      const glyph = this.preview;
      this.preview = null;
      if (glyph) this.commit(glyph, drag.kind === "move" ? "Selection moved" : TOOL_NAMES[this.tool]);
      else this.editor.view.showGlyph();
    }
  }

  cancel() {
    if (this.drag?.kind === "pen") return this.up();
    if (this.drag?.kind === "move") this.selection = { ...this.selection, ...this.drag.origin };
    this.drag = null;
    this.preview = null;
    this.editor.view.showGlyph();
    for (const act of this.waiting.splice(0)) act();
  }

  // A stroke sets or clears, as the first pixel it touches was not; the
  // eraser always clears. It draws into the step begin() opened.
  penTo(points) {
    const drag = this.drag;
    const cells = this.editor.history.cells;
    const glyph = cells.subarray(this.code * 16, this.code * 16 + 16);
    const lines = this.editor.history.size;
    const inside = points.filter((p) => p.x >= 0 && p.x < 8 && p.y >= 0 && p.y < lines);
    if (!inside.length) return;
    if (drag.ink === null) drag.ink = !pixel(glyph, inside[0].x, inside[0].y);
    const before = Uint8Array.from(glyph);
    paint(glyph, inside, drag.ink);
    if (glyph.every((row, y) => row === before[y])) return;
    this.editor.map.redrawCell(this.code);
    this.editor.view.showGlyph();
  }

  shapeOf(tool, start, end, ink) {
    const points = tool === "line" ? linePoints(start, end) : rectanglePoints(start, end, tool === "filled");
    return paint(this.glyph(), points, ink);
  }

  showShape() {
    const { start, end, ink } = this.drag;
    this.preview = this.shapeOf(this.tool, start, end, ink);
    this.editor.view.showGlyph();
  }

  // The keyboard's line or rectangle.
  drawShape(tool, start, end, ink) {
    this.commit(this.shapeOf(tool, start, end, ink), TOOL_NAMES[tool]);
  }

  fillAt(at, ink) {
    this.commit(paint(this.glyph(), floodPoints(this.glyph(), at), ink), TOOL_NAMES.fill);
  }

  // `what` names the step to a screen reader, with the pixels it changed.
  commit(glyph, what = null) {
    if (what) this.tell(what, this.glyph(), glyph);
    if (this.floating) this.floating.after = Uint8Array.from(glyph);
    this.editor.steps.setGlyph(this.code, glyph);
  }

  tell(what, before, after) {
    const count = changedPixels(before, after);
    this.editor.tell(`${what}: ${count} pixel${count === 1 ? "" : "s"} changed.`);
  }

  // The selection's pixels off the glyph, kept while it moves: what it
  // covers shows again where it leaves.
  lifted() {
    const floating = this.floating;
    const glyph = this.glyph();
    if (floating && floating.code === this.code && floating.after.every((row, y) => row === glyph[y])) return;
    this.floating = { code: this.code, base: clearArea(this.glyph(), this.selection), pixels: lift(glyph, this.selection), after: glyph };
  }

  putFloating() {
    return putDown(Uint8Array.from(this.floating.base), this.floating.pixels, this.selection.x, this.selection.y);
  }

  moveSelection(dx, dy) {
    this.lifted();
    this.selection = { ...this.selection, x: this.selection.x + dx, y: this.selection.y + dy };
    const { x, y } = this.selection;
    this.commit(this.putFloating(), `Selection moved to column ${x}, line ${y}`);
  }

  // The selection, or the whole glyph when there is none.
  area() {
    return (this.selection && clip(this.selection)) ?? { x: 0, y: 0, w: 8, h: 16 };
  }

  copy() {
    const area = this.area();
    this.clipboard = { x: area.x, y: area.y, pixels: lift(this.glyph(), area) };
    this.editor.tell(`${area.w} by ${area.h} pixels copied.`);
  }

  clear(what = "Cleared") {
    this.floating = null;
    this.commit(clearArea(this.glyph(), this.area()), what);
  }

  cut() {
    this.copy();
    this.clear("Cut");
  }

  // Where it was copied from, in this glyph or another; it stays selected,
  // to be moved.
  paste() {
    if (!this.clipboard) return this.editor.tell("Nothing copied yet.");
    const { x, y, pixels } = this.clipboard;
    this.selection = { x, y, w: pixels[0].length, h: pixels.length };
    this.floating = { code: this.code, base: this.glyph(), pixels, after: null };
    this.commit(this.putFloating(), "Pasted");
  }

  // Shift and the arrow keys: the selection from where the cursor was when
  // they began to where it is.
  selectBetween(from, to) {
    if (!this.selection || !this.keyAnchor) this.keyAnchor = from;
    this.selection = box(this.keyAnchor, to);
    this.floating = null;
    const { x, y, w, h } = this.selection;
    this.editor.tell(`Selected columns ${x}-${x + w - 1}, lines ${y}-${y + h - 1}.`);
  }

  escape() {
    const had = this.selection || this.keys.anchor;
    this.keys.anchor = null;
    this.dropSelection();
    this.editor.tell(had ? "Selection ended." : "Nothing selected.");
  }

  dropSelection() {
    this.keyAnchor = null;
    this.selection = null;
    this.floating = null;
    this.editor.view.showGlyph();
  }

  wire() {
    const canvas = this.canvas;
    canvas.addEventListener("pointerdown", (event) => this.down(event));
    canvas.addEventListener("pointermove", (event) => this.move(event));
    canvas.addEventListener("pointerup", () => this.up());
    canvas.addEventListener("pointercancel", () => this.cancel());
    canvas.addEventListener("lostpointercapture", () => this.up()); // an up the canvas never saw ends the drag too
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());
    canvas.style.touchAction = "none";
    this.keys.wire(canvas);
  }
}
