// One entry of the work's journal: how the history changed since the last
// entry, small enough to write at every step. States are kept as the glyphs
// that differ from the state before them; the history's states are never
// changed once made, so "the same state" is the same object.
import { FontHistory, pagesOf } from "./font_history.js";

const toBase64 = (bytes) => btoa(String.fromCharCode(...bytes));
const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

// Past this many glyphs changed, the whole font is shorter.
const MOST_PATCHES = 64;

function encodeCells(cells, before) {
  if (!cells) return null;
  const patches = [];
  for (let code = 0; before && code < 256 && patches.length <= MOST_PATCHES; code++) {
    const glyph = cells.subarray(code * 16, code * 16 + 16);
    if (glyph.some((byte, y) => byte !== before[code * 16 + y])) patches.push([code, toBase64(glyph)]);
  }
  return !before || patches.length > MOST_PATCHES ? { cells: toBase64(cells) } : { patches };
}

function decodeCells(encoded, before) {
  if (!encoded) return null;
  const cells = encoded.cells ? fromBase64(encoded.cells) : Uint8Array.from(before);
  for (const [code, glyph] of encoded.patches ?? []) cells.set(fromBase64(glyph), code * 16);
  return cells;
}

// A code page's fonts: the 8x16 in the entry itself, the other sizes, when
// made, beside it; each against the same code page's before it.
function encodeFonts(fonts, before) {
  const sizes = {};
  for (const key of ["ega", "small"]) if (fonts[key]) sizes[key] = encodeCells(fonts[key], before?.[key]);
  return { ...encodeCells(fonts.cells, before?.cells), ...sizes };
}

function decodeFonts(encoded, before) {
  const held = "cells" in encoded || "patches" in encoded; // a saved CPI keeps its fonts in `pages` alone
  const fonts = { cells: held ? decodeCells(encoded, before?.cells) : null, ega: null, small: null };
  for (const key of ["ega", "small"]) if (encoded[key]) fonts[key] = decodeCells(encoded[key], before?.[key]);
  return fonts;
}

// The other code pages of a CPI: 0 for one the state before holds as it
// is (the same object), null for the one shown, else its fonts.
function encode(state, before) {
  const old = before ? pagesOf(before) : [];
  const match = (codePage) => old.find((page) => page.codePage === codePage);
  const pages = state.pages?.map((page, i) =>
    page === null ? null : before?.pages?.[i] === page ? 0 : { codePage: page.codePage, ...encodeFonts(page, match(page.codePage)) },
  );
  const same = before && before.codePage === state.codePage ? before : match(state.codePage);
  return { codePage: state.codePage, place: state.place, ...encodeFonts(state, same), ...(pages ? { pages } : {}) };
}

function decode(encoded, before) {
  const old = before ? pagesOf(before) : [];
  const match = (codePage) => old.find((page) => page.codePage === codePage);
  const same = before && before.codePage === encoded.codePage ? before : match(encoded.codePage);
  const state = { ...decodeFonts(encoded, same), codePage: encoded.codePage, place: encoded.place, pages: null };
  if (encoded.pages) {
    state.pages = encoded.pages.map((page, i) =>
      page === null ? null : page === 0 ? before.pages[i] : { codePage: page.codePage, ...decodeFonts(page, match(page.codePage)) },
    );
  }
  return state;
}

// What was last written: the history, its states and place, and the rest
// of the work (`meta`: name, saveName, the size edited, second).
export function recordOf(history, meta) {
  return { history, states: history ? [...history.states] : [], at: history?.at ?? 0, saved: history?.saved, meta: { ...meta } };
}

// The entry from `record` to now, or null if nothing changed.
export function entryFrom(record, history, meta) {
  const entry = {};
  if (record.history !== history) entry.fresh = true;
  const old = entry.fresh ? [] : record.states;
  const drop = old.length && history.states.length ? Math.max(0, old.indexOf(history.states[0])) : 0;
  let keep = 0;
  while (keep < history.states.length && keep + drop < old.length && old[keep + drop] === history.states[keep]) keep++;
  const add = history.states.slice(keep).map((state, i) => encode(state, history.states[keep + i - 1]));
  if (drop) entry.drop = drop;
  if (keep + drop !== old.length || add.length) Object.assign(entry, { keep, add });
  if (entry.fresh || history.at !== record.at) entry.at = history.at;
  if (entry.fresh || history.saved !== record.saved) entry.saved = encode(history.saved, null);
  for (const key of ["name", "saveName", "size"]) if (entry.fresh || meta[key] !== record.meta[key]) entry[key] = meta[key];
  if (meta.second !== record.meta.second) {
    const second = meta.second;
    entry.second = second && { name: second.name, cells: toBase64(second.cells), codePage: second.codePage };
  }
  return Object.keys(entry).length ? entry : null;
}

// `work` ({ history, name, saveName, size, second, source, file }) after `entry`.
export function replay(work, entry) {
  if (entry.fresh) Object.assign(work, { history: new FontHistory([], 0, new Uint8Array(4096)), source: null, file: null });
  const states = work.history.states;
  if (entry.drop) states.splice(0, entry.drop);
  if (entry.add) {
    states.length = entry.keep;
    for (const encoded of entry.add) states.push(decode(encoded, states.at(-1)));
  }
  if (entry.at !== undefined) work.history.at = entry.at;
  if (entry.saved) work.history.saved = typeof entry.saved === "string" ? { ...work.history.state, cells: fromBase64(entry.saved) } : decode(entry.saved, null);
  for (const key of ["name", "saveName", "size"]) if (entry[key] !== undefined) work[key] = entry[key];
  if (entry.second !== undefined) {
    const second = entry.second;
    work.second = second && { name: second.name, cells: fromBase64(second.cells), codePage: second.codePage, source: null };
  }
}
