// The edited font in the tool's other formats, from its own writers in the
// WebAssembly core (web/converter/export_entry.cpp): a CPI of every code
// page (the 8x16, the 8x14 and the 8x8 of each), a BDF, a Unifont hex
// file, and an OTB and a TTF (the 8x16 and the 8x14 as strikes). The core
// finds each writer by the extension, and takes of the sizes what the
// format holds. A CPI is read here too, every code page and size of it.
import { CONVERTED } from "./converter.js";
import { pagesOf } from "./font_history.js";

export const EXPORTS = ["CPI", "BDF", "HEX", "OTB", "TTF"];

export class ExportRefused extends Error {}

// The 8x8 of cells of 16 lines (lines 0-7), packed as a CPI keeps it.
function packSmall(small) {
  const packed = new Uint8Array(2048);
  for (let code = 0; code < 256; code++) packed.set(small.subarray(code * 16, code * 16 + 8), code * 8);
  return packed;
}

const inked = (small) => small?.some((byte) => byte !== 0);
const said = (message) => [...new Set(message.split("\n").filter(Boolean))];

// { bytes, warnings }: a CPI of every code page of `state`, each with its
// 8x16, its 8x14 (else the EGA cut, where the font has one) and its 8x8
// (an 8x8 without ink is none), as the tool writes one; throws
// ExportRefused with the writer's reason.
export function writeCpi(converter, state) {
  const m = converter.m;
  const parts = [];
  const pages = pagesOf(state);
  for (const page of pages) {
    const sizes = (page.ega ? 1 : 0) | (inked(page.small) ? 2 : 0);
    parts.push(Uint8Array.of(page.codePage & 0xff, page.codePage >> 8, sizes, 0), page.cells);
    if (page.ega) parts.push(page.ega);
    if (inked(page.small)) parts.push(packSmall(page.small));
  }
  const all = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  parts.reduce((at, part) => (all.set(part, at), at + part.length), 0);
  return converter.withBytes(all, (at) => {
    const size = m._glyphset_font_write_cpi(at, pages.length);
    const message = m.UTF8ToString(m._glyphset_font_written_message());
    if (size < 0) throw new ExportRefused(message);
    const start = m._glyphset_font_written_bytes();
    return { bytes: m.HEAPU8.slice(start, start + size), warnings: said(message) };
  });
}

// Every code page of a CPI or .cp file, in its order: { codePage, cells,
// ega, small } each, every size in cells of 16 lines as the file holds it
// (null for a size it lacks; a code page without an 8x16 takes its
// 14-line font as the converter places it in `place`, and one the
// converter cannot place is left out). Null for any other file.
export function cpiPagesOf(converter, bytes, place) {
  const m = converter?.m;
  if (!m) return null;
  const pages = converter.withBytes(bytes, (at) => {
    const count = m._glyphset_font_cpi_pages(at, bytes.length);
    const read = (index, lines) => {
      if (m._glyphset_font_cpi_read(at, bytes.length, index, lines) !== 0) return null;
      return m.HEAPU8.slice(m._glyphset_font_cpi_cells(), m._glyphset_font_cpi_cells() + 4096);
    };
    return Array.from({ length: Math.max(0, count) }, (_, index) => ({
      codePage: m._glyphset_font_cpi_page_number(index), cells: read(index, 16), ega: read(index, 14), small: read(index, 8),
    }));
  });
  for (const page of pages.filter((p) => !p.cells)) {
    const placed = converter.convert(bytes, page.codePage, place);
    page.cells = placed.code === CONVERTED.ok ? placed.cells : null;
  }
  const held = pages.filter((page) => page.cells);
  return held.length ? held : null;
}

// { bytes, warnings } for the state's 8x16 in `codePage` as a file of
// `extension` (one of EXPORTS), with its 8x14 and 8x8 where the format
// holds them and the editor has them (an 8x8 without ink is none), named
// `family` where the format holds a name; throws ExportRefused with the
// writer's reason.
export function writeAs(converter, extension, state, codePage, family) {
  const m = converter.m;
  const parts = [state.cells];
  let sizes = 0;
  if (state.ega) {
    parts.push(state.ega);
    sizes |= 1;
  }
  if (inked(state.small)) {
    parts.push(packSmall(state.small));
    sizes |= 2;
  }
  const all = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  parts.reduce((at, part) => (all.set(part, at), at + part.length), 0);
  // The extension and the family, each ended by a zero byte.
  const ending = `.${extension.toLowerCase()}\0`;
  const texts = new TextEncoder().encode(`${ending}${family}\0`);
  return converter.withBytes(all, (at) => converter.withBytes(texts, (text) => {
    const size = m._glyphset_font_write_as(text, at, codePage, sizes, text + ending.length);
    const message = m.UTF8ToString(m._glyphset_font_written_message());
    if (size < 0) throw new ExportRefused(message);
    const start = m._glyphset_font_written_bytes();
    return { bytes: m.HEAPU8.slice(start, start + size), warnings: message.split("\n").filter(Boolean) };
  }));
}

// A file of several sizes (a CPI, a .cp): its 8x14 (the EGA cut of its
// 14-line font, as `convert --for ega` reads it) and its 8x8, each in cells
// of 16 lines, in `codePage`; null for a size it lacks. Any other file: none.
export function sizesOf(converter, bytes, codePage, place) {
  if (!converter || !["cpi", "codePageEntry", "cpx"].includes(converter.formatOf(bytes)?.key)) return {};
  const ega = converter.convert(bytes, codePage, place, true);
  const m = converter.m;
  const small = converter.withBytes(bytes, (at) => {
    if (m._glyphset_font_convert_small(at, bytes.length, codePage) !== 0) return null;
    return m.HEAPU8.slice(m._glyphset_font_small_cells(), m._glyphset_font_small_cells() + 4096);
  });
  // A file without an 8x8 gives another size: glyphs past line 7 are none.
  const eight = small && small.every((byte, i) => i % 16 < 8 || byte === 0) && small.some((byte) => byte !== 0);
  return { ega: ega.code === CONVERTED.ok ? ega.cells : null, small: eight ? small : null };
}
