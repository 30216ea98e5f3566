// The drawing tools' shapes on one glyph (16 lines of one byte, bit 7 the
// leftmost pixel): lines, rectangles, a flood fill and rectangular areas
// that are lifted, cleared and put down again. Points are { x, y } with x
// 0-7 and y 0-15; a shape may reach outside the glyph, and what lies
// outside is dropped.

export const WIDTH = 8;
export const LINES = 16;

const inside = (x, y) => x >= 0 && x < WIDTH && y >= 0 && y < LINES;

export function pixel(glyph, x, y) {
  return inside(x, y) && ((glyph[y] >> (7 - x)) & 1) === 1;
}

export function setPixel(glyph, x, y, ink) {
  if (!inside(x, y)) return;
  const bit = 0x80 >> x;
  glyph[y] = ink ? glyph[y] | bit : glyph[y] & ~bit;
}

export function paint(glyph, points, ink) {
  for (const { x, y } of points) setPixel(glyph, x, y, ink);
  return glyph;
}

// Bresenham's line from a to b, both ends included.
export function linePoints(a, b) {
  const points = [];
  const dx = Math.abs(b.x - a.x);
  const dy = -Math.abs(b.y - a.y);
  const sx = a.x < b.x ? 1 : -1;
  const sy = a.y < b.y ? 1 : -1;
  let error = dx + dy;
  let { x, y } = a;
  for (;;) {
    points.push({ x, y });
    if (x === b.x && y === b.y) return points;
    const twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

// The rectangle with corners a and b (in any order), as { x, y, w, h }.
export function box(a, b) {
  const x = Math.min(a.x, b.x);
  const y = Math.min(a.y, b.y);
  return { x, y, w: Math.abs(b.x - a.x) + 1, h: Math.abs(b.y - a.y) + 1 };
}

export function rectanglePoints(a, b, filled) {
  const { x, y, w, h } = box(a, b);
  const points = [];
  for (let j = y; j < y + h; j++) {
    for (let i = x; i < x + w; i++) {
      if (filled || j === y || j === y + h - 1 || i === x || i === x + w - 1) points.push({ x: i, y: j });
    }
  }
  return points;
}

// The pixels of the same state as `from` that reach it through their 4
// neighbours.
export function floodPoints(glyph, from) {
  if (!inside(from.x, from.y)) return [];
  const state = pixel(glyph, from.x, from.y);
  const seen = new Set();
  const points = [];
  const todo = [from];
  while (todo.length) {
    const { x, y } = todo.pop();
    const key = y * WIDTH + x;
    if (!inside(x, y) || seen.has(key) || pixel(glyph, x, y) !== state) continue;
    seen.add(key);
    points.push({ x, y });
    todo.push({ x: x + 1, y }, { x: x - 1, y }, { x, y: y + 1 }, { x, y: y - 1 });
  }
  return points;
}

// The pixels of `area` ({ x, y, w, h }) as rows of booleans.
export function lift(glyph, area) {
  return Array.from({ length: area.h }, (_, j) => Array.from({ length: area.w }, (_, i) => pixel(glyph, area.x + i, area.y + j)));
}

export function clearArea(glyph, area) {
  return paint(glyph, rectanglePoints({ x: area.x, y: area.y }, { x: area.x + area.w - 1, y: area.y + area.h - 1 }, true), false);
}

// Puts lifted pixels down with their top left at (x, y), paper and ink.
export function putDown(glyph, pixels, x, y) {
  pixels.forEach((row, j) => row.forEach((ink, i) => setPixel(glyph, x + i, y + j, ink)));
  return glyph;
}

// The part of `area` inside the glyph, or null if none is.
export function clip(area) {
  const x0 = Math.max(0, area.x);
  const y0 = Math.max(0, area.y);
  const x1 = Math.min(WIDTH, area.x + area.w);
  const y1 = Math.min(LINES, area.y + area.h);
  return x1 > x0 && y1 > y0 ? { x: x0, y: y0, w: x1 - x0, h: y1 - y0 } : null;
}

// How many pixels differ between two glyphs.
export function changedPixels(a, b) {
  let count = 0;
  for (let y = 0; y < a.length; y++) for (let bits = a[y] ^ b[y]; bits; bits &= bits - 1) count++;
  return count;
}
