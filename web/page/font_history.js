// The font being edited and every state it went through, so that each
// change can be undone back to the font as it was opened. A state is the
// whole font (4,096 bytes) with the code page and placement it is shown in,
// so that undo gives back the labels too: simple, and small enough to keep
// hundreds. "Saved" compares the bytes shown with those last downloaded or
// opened, whatever the history between them.

const MOST_STATES = 400;

const copyState = (state) => ({ cells: Uint8Array.from(state.cells), codePage: state.codePage, place: state.place });
const sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);
const sameState = (a, b) => a.codePage === b.codePage && a.place === b.place && sameBytes(a.cells, b.cells);

export class FontHistory {
  // `states`: { cells: Uint8Array(4096), codePage, place } each; `at`: the
  // one shown; `saved`: the bytes last downloaded or opened.
  constructor(states, at = states.length - 1, saved = states[0].cells) {
    this.states = states;
    this.at = at;
    this.saved = Uint8Array.from(saved);
  }

  static opened(cells, codePage, place) {
    return new FontHistory([{ cells: Uint8Array.from(cells), codePage, place }], 0, cells);
  }

  get state() {
    return this.states[this.at];
  }

  get cells() {
    return this.state.cells;
  }

  glyph(code) {
    return this.cells.subarray(code * 16, code * 16 + 16);
  }

  savedGlyph(code) {
    return this.saved.subarray(code * 16, code * 16 + 16);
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
    change(next.cells);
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

  // Replaces the whole font (a new conversion) as one undoable step.
  replace(cells, options = {}) {
    return this.apply((next) => next.set(cells), options);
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
    return !sameBytes(this.cells, this.saved);
  }

  markSaved() {
    this.saved = Uint8Array.from(this.cells);
  }
}
