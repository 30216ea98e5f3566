// The font being edited and every state it went through, so that each
// change can be undone back to the font as it was opened. A state is the
// whole font (4,096 bytes) with the code page and placement it is shown in,
// so that undo gives back the labels too: simple, and small enough to keep
// hundreds. A state may hold the font's other sizes too, each in cells of
// 16 lines: `ega`, the 8x14 (lines 0-13), and `small`, the 8x8 (lines 0-7),
// null until made. The size edited is `size`. A CPI of several code pages
// keeps them all: `pages` lists them in the file's order, each { codePage,
// cells, ega, small }, with null in the place of the one shown, whose fonts
// are the state's own; a font of one code page has no `pages`. Page objects
// are never changed once made, so states share those they did not change.
// "Saved" compares every size of every code page with the state last
// downloaded or opened (the 8x16 alone after a download of it alone),
// whatever the history between them.

const MOST_STATES = 400;

// The sizes, by lines, and where a state keeps each.
export const SIZES = { 16: "cells", 14: "ega", 8: "small" };
const KEYS = Object.values(SIZES);
const copy = (cells) => (cells ? Uint8Array.from(cells) : null);
const copyState = (state) => ({
  cells: copy(state.cells), ega: copy(state.ega), small: copy(state.small), codePage: state.codePage, place: state.place,
  pages: state.pages ? [...state.pages] : null,
});
const sameBytes = (a, b) => a === b || (a && b && a.length === b.length && a.every((byte, i) => byte === b[i]));
const samePage = (a, b) => a === b || (a && b && a.codePage === b.codePage && KEYS.every((key) => sameBytes(a[key] ?? null, b[key] ?? null)));
const samePages = (a, b) => (a ?? []).length === (b ?? []).length && (a ?? []).every((page, i) => samePage(page, b[i]));
const sameState = (a, b) =>
  a.codePage === b.codePage && a.place === b.place && KEYS.every((key) => sameBytes(a[key] ?? null, b[key] ?? null)) && samePages(a.pages, b.pages);

// Every code page of a state, in the file's order, the one shown included.
export function pagesOf(state) {
  const shown = { codePage: state.codePage, cells: state.cells, ega: state.ega ?? null, small: state.small ?? null };
  return state.pages ? state.pages.map((page) => page ?? shown) : [shown];
}

// Whether `a` and `b` hold the same fonts: of a font of one code page, its
// sizes whatever its code page; of a CPI, each code page's.
function sameFonts(a, b) {
  if (!a.pages && !b.pages) return KEYS.every((key) => sameBytes(a[key] ?? null, b[key] ?? null));
  const theirs = pagesOf(b);
  const ours = pagesOf(a);
  return ours.length === theirs.length && ours.every((page) => samePage(page, theirs.find((other) => other.codePage === page.codePage)));
}

// Lines at and past `lines` cleared in every cell: what a smaller size has not.
function keepLines(cells, lines) {
  if (lines < 16) for (let at = 0; at < cells.length; at += 16) cells.fill(0, at + lines, at + 16);
}

export class FontHistory {
  // `states`: { cells: Uint8Array(4096), codePage, place } each; `at`: the
  // one shown; `saved`: the state last downloaded or opened (or its 8x16).
  constructor(states, at = states.length - 1, saved = states[0]) {
    this.states = states;
    this.at = at;
    this.saved = saved instanceof Uint8Array ? { ...copyState(states[at] ?? {}), cells: Uint8Array.from(saved) } : copyState(saved);
    this.size = 16;
  }

  // `sizes`: the file's own 8x14 and 8x8, when it has them, and `pages`,
  // the other code pages of a CPI.
  static opened(cells, codePage, place, sizes = {}) {
    const state = { cells: Uint8Array.from(cells), ega: copy(sizes.ega), small: copy(sizes.small), codePage, place, pages: sizes.pages ?? null };
    return new FontHistory([state], 0, state);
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

  // The glyph as last downloaded or opened, in the size and code page shown.
  savedGlyph(code) {
    const page = this.saved.pages ? pagesOf(this.saved).find((p) => p.codePage === this.state.codePage) : this.saved;
    return page?.[SIZES[this.size]]?.subarray(code * 16, code * 16 + 16) ?? null;
  }

  // The code pages of the font, in the file's order.
  get codePages() {
    return pagesOf(this.state).map((page) => page.codePage);
  }

  // Shows code page `codePage` of a CPI as one step; false if the font has
  // no such code page or shows it already.
  showPage(codePage) {
    const { pages } = this.state;
    const at = pages ? pages.findIndex((page) => page?.codePage === codePage) : -1;
    if (at < 0) return false;
    const next = copyState(this.state);
    const shown = pagesOf(this.state)[pages.indexOf(null)];
    next.pages[pages.indexOf(null)] = shown;
    next.pages[at] = null;
    Object.assign(next, { codePage, cells: pages[at].cells, ega: pages[at].ega, small: pages[at].small });
    this.push(next);
    return true;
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
    const next = { ...copyState(this.state), ...options, cells: Uint8Array.from(cells), ega: copy(sizes.ega), small: copy(sizes.small), pages: sizes.pages ?? null };
    if (sameState(next, this.state)) return false;
    this.push(next);
    return true;
  }

  // Makes size `size` from `cells` as one step; a font saved stays so,
  // since the size is as the font gives it.
  make(size, cells) {
    const saved = !this.unsaved;
    const next = copyState(this.state);
    next[SIZES[size]] = Uint8Array.from(cells);
    keepLines(next[SIZES[size]], size);
    this.push(next);
    if (saved) this.markSaved();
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
    return !sameFonts(this.state, this.saved);
  }

  // `held`: the sizes the download held, as SIZES names them ("cells" for a
  // .FNT), of the code page shown; all of them, every code page, when not
  // given.
  markSaved(held = null) {
    const state = this.state;
    if (!held) return void (this.saved = copyState(state));
    const take = () => Object.fromEntries(held.map((key) => [key, copy(state[key])]));
    if (!this.saved.pages && !state.pages) return void (this.saved = { ...this.saved, ...take(state) });
    // A CPI: the saved state as every code page, the one shown with what was downloaded of it.
    const pages = pagesOf(this.saved).map((page) => (page.codePage === state.codePage ? { ...page, ...take() } : page));
    this.saved = { codePage: null, place: state.place, cells: null, ega: null, small: null, pages };
  }
}
