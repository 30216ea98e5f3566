// The arrow keys as one step each: a column and a line. The glyph grid
// moves its cursor and a selection by them, the map its code (a line is a
// row of 16 codes).
export const ARROWS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
