// The font being edited and every state it went through, so that each
// change can be undone back to the font as it was opened. A state is the
// whole font (4,096 bytes): simple, and small enough to keep hundreds.

const MOST_STATES = 400;

export class FontHistory {
  // `states`: Uint8Array(4096) each; `at`: the one shown.
  constructor(states, at = states.length - 1, savedAt = 0) {
    this.states = states;
    this.at = at;
    this.savedAt = savedAt; // the state last downloaded (or opened)
  }

  static opened(cells) {
    return new FontHistory([Uint8Array.from(cells)], 0, 0);
  }

  get cells() {
    return this.states[this.at];
  }

  glyph(code) {
    return this.cells.subarray(code * 16, code * 16 + 16);
  }

  // A new state made from the current one by `change(copy)`; no state if
  // nothing changed. Redo is lost, as in any editor.
  apply(change) {
    const next = Uint8Array.from(this.cells);
    change(next);
    if (next.every((b, i) => b === this.cells[i])) return false;
    this.states.length = this.at + 1;
    this.states.push(next);
    if (this.states.length > MOST_STATES) {
      this.states.shift();
      this.savedAt--; // the opened font stays the floor for undo
    }
    this.at = this.states.length - 1;
    return true;
  }

  // A new state equal to the current one, to be drawn into in place (a
  // stroke); end() drops it again if the stroke changed nothing.
  begin() {
    this.states.length = this.at + 1;
    this.states.push(Uint8Array.from(this.cells));
    this.at++;
  }

  end() {
    const [before, after] = [this.states[this.at - 1], this.states[this.at]];
    if (after.every((b, i) => b === before[i])) {
      this.states.pop();
      this.at--;
    } else if (this.states.length > MOST_STATES) {
      this.states.shift();
      this.at--;
      this.savedAt--;
    }
  }

  // Replaces the whole font (a new conversion) as one undoable step.
  replace(cells) {
    return this.apply((next) => next.set(cells));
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
    return this.at !== this.savedAt;
  }

  markSaved() {
    this.savedAt = this.at;
  }
}
