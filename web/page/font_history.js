// The font being edited and every state it went through, so that each
// change can be undone back to the font as it was opened. A state is the
// whole font (4,096 bytes) with the code page and placement it is shown in,
// so that undo gives back the labels too: simple, and small enough to keep
// hundreds. A state may hold the font's other sizes too, each in cells of
// 16 lines: `ega`, the 8x14 (lines 0-13), and `small`, the 8x8 (lines 0-7),
// null until made. The size edited is `size`. "Saved" compares the 8x16
// shown with the one last downloaded or opened, whatever the history
// between them.

const MOST_STATES = 400;

// The sizes, by lines, and where a state keeps each.
export const SIZES = { 16: "cells", 14: "ega", 8: "small" };
const copy = (cells) => (cells ? Uint8Array.from(cells) : null);
const copyState = (state) => ({ cells: copy(state.cells), ega: copy(state.ega), small: copy(state.small), codePage: state.codePage, place: state.place });
const sameBytes = (a, b) => a === b || (a && b && a.length === b.length && a.every((byte, i) => byte === b[i]));
const sameState = (a, b) =>
  a.codePage === b.codePage && a.place === b.place && Object.values(SIZES).every((key) => sameBytes(a[key] ?? null, b[key] ?? null));

// Lines at and past `lines` cleared in every cell: what a smaller size has not.
function keepLines(cells, lines) {
  if (lines < 16) for (let at = 0; at < cells.length; at += 16) cells.fill(0, at + lines, at + 16);
}

export class FontHistory {
  // `states`: { cells: Uint8Array(4096), codePage, place } each; `at`: the
  // one shown; `saved`: the bytes last downloaded or opened.
  constructor(states, at = states.length - 1, saved = states[0].cells) {
    this.states = states;
    this.at = at;
    this.saved = Uint8Array.from(saved);
    this.size = 16;
  }

  // `sizes`: the file's own 8x14 and 8x8, when it has them.
  static opened(cells, codePage, place, sizes = {}) {
    return new FontHistory([{ cells: Uint8Array.from(cells), ega: copy(sizes.ega), small: copy(sizes.small), codePage, place }], 0, cells);
  }

  get state() {
    return this.states[this.at];
  }

  // The size edited, as the state shown has it (the 8x16 where that size
  // is not made yet).
  get cells() {
    return this.state[SIZES[this.size]] ?? this.state.cells;
  }

  // The 8x16, whatever the size edited.
  get font() {
    return this.state.cells;
  }

  has(size) {
    return Boolean(this.state[SIZES[size]]);
  }

  glyph(code) {
    return this.cells.subarray(code * 16, code * 16 + 16);
  }

  savedGlyph(code) {
    return this.size === 16 ? this.saved.subarray(code * 16, code * 16 + 16) : null;
  }

  push(state) {
    this.states.length = this.at + 1;
    this.states.push(state);
    if (this.states.length > MOST_STATES) this.states.shift(); // the oldest step is forgotten
    this.at = this.states.length - 1;
  }

  // A new state made from the current one by `change(cells)` and with the
  // options in `with`; no state if nothing changed. Redo is lost, as in any
  // editor.
  apply(change, options = {}) {
    const next = { ...copyState(this.state), ...options };
    const key = this.has(this.size) ? SIZES[this.size] : "cells";
    change(next[key]);
    if (key !== "cells") keepLines(next[key], this.size);
    if (sameState(next, this.state)) return false;
    this.push(next);
    return true;
  }

  // A new state equal to the current one, to be drawn into in place (a
  // stroke); end() drops it again if the stroke changed nothing.
  begin() {
    this.push(copyState(this.state));
    this.open = true;
  }

  end() {
    if (!this.open) return false;
    this.open = false;
    const before = this.states[this.at - 1];
    if (before && sameState(before, this.state)) {
      this.states.pop();
      this.at--;
      return false;
    }
    return true;
  }

  // Replaces the whole 8x16 (a new conversion) as one undoable step, with
  // the file's other sizes, or none, to be made again when asked for.
  replace(cells, options = {}, sizes = {}) {
    const next = { ...copyState(this.state), ...options, cells: Uint8Array.from(cells), ega: copy(sizes.ega), small: copy(sizes.small) };
    if (sameState(next, this.state)) return false;
    this.push(next);
    return true;
  }

  // Makes size `size` from `cells` as one step.
  make(size, cells) {
    const next = copyState(this.state);
    next[SIZES[size]] = Uint8Array.from(cells);
    keepLines(next[SIZES[size]], size);
    this.push(next);
  }

  undo() {
    if (this.at === 0) return false;
    this.at--;
    return true;
  }

  redo() {
    if (this.at + 1 >= this.states.length) return false;
    this.at++;
    return true;
  }

  get unsaved() {
    return !sameBytes(this.font, this.saved);
  }

  markSaved() {
    this.saved = Uint8Array.from(this.font);
  }
}
