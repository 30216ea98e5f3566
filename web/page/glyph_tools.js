// What the editor's tools do to one glyph: 16 lines of one byte, bit 7 the
// leftmost pixel. Each takes a glyph (Uint8Array(16)) and returns a new one.

const LINES = 16;
const map = (glyph, f) => Uint8Array.from(glyph, f);

export const tools = {
  up: (g, wrap) => Uint8Array.from({ length: LINES }, (_, y) => (y + 1 < LINES ? g[y + 1] : wrap ? g[0] : 0)),
  down: (g, wrap) => Uint8Array.from({ length: LINES }, (_, y) => (y > 0 ? g[y - 1] : wrap ? g[LINES - 1] : 0)),
  left: (g, wrap) => map(g, (row) => ((row << 1) | (wrap ? row >> 7 : 0)) & 0xff),
  right: (g, wrap) => map(g, (row) => (row >> 1) | (wrap ? (row & 1) << 7 : 0)),
  mirrorH: (g) => map(g, (row) => {
    let out = 0;
    for (let bit = 0; bit < 8; bit++) if (row & (1 << bit)) out |= 0x80 >> bit;
    return out;
  }),
  mirrorV: (g) => Uint8Array.from(g).reverse(),
  invert: (g) => map(g, (row) => ~row & 0xff),
  clear: () => new Uint8Array(LINES),
  fill: () => new Uint8Array(LINES).fill(0xff),
  // Each row ORed with itself one pixel to the right, as BIOS-era bold.
  bold: (g) => map(g, (row) => row | (row >> 1)),
};
