// Drawing a font on canvases: the glyph map (16 x 16 codes), the zoomed
// glyph grid, a line of text as an 80-column text screen shows it, and the
// chart that glyphset-font chart draws. Pixels are set through ImageData,
// never scaled by the canvas, so every font pixel stays whole.

export const MAP = {};
// The map at `scale` screen pixels a font pixel: 2 on a wide window, 1 on a
// phone, where it stands beside the grid.
export function setMapScale(scale) {
  Object.assign(MAP, { scale, gap: 1, left: 18, top: 14 });
  MAP.pitchX = 8 * scale + MAP.gap;
  MAP.pitchY = 16 * scale + MAP.gap;
  MAP.width = MAP.left + 16 * MAP.pitchX;
  MAP.height = MAP.top + 16 * MAP.pitchY;
}
setMapScale(2);

export const GRID = { zoom: 20, columns: 9, lines: 16 };
export const ZOOMS = [8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 40];
// The grid at `zoom` screen pixels a font pixel, always a whole number.
export function setZoom(zoom) {
  GRID.zoom = zoom;
  GRID.width = GRID.columns * zoom + 1;
  GRID.height = GRID.lines * zoom + 1;
}
setZoom(20);

const HEX = "0123456789ABCDEF";
export const hex2 = (code) => HEX[code >> 4] + HEX[code & 15];

// On a VGA the 9th column of codes C0h-DFh repeats the 8th (line drawing).
export const repeatsNinth = (code) => code >= 0xc0 && code <= 0xdf;

// A rectangle of one colour, a row at a time through a 32-bit view of the
// pixels (RGBA in memory: red in the low byte on every browser's
// little-endian hosts).
function fillPixels(image, x0, y0, w, h, [r, g, b]) {
  const words = (image.words ??= new Uint32Array(image.data.buffer));
  const colour = ((255 << 24) | (b << 16) | (g << 8) | r) >>> 0;
  for (let y = y0; y < y0 + h; y++) words.fill(colour, y * image.width + x0, y * image.width + x0 + w);
}

const INK = [20, 20, 20];
const PAPER = [255, 255, 255];
const CHOSEN_INK = [255, 255, 255];
const CHOSEN_PAPER = [0, 90, 200];

export function mapCellOrigin(code) {
  return { x: MAP.left + (code & 15) * MAP.pitchX, y: MAP.top + (code >> 4) * MAP.pitchY };
}

export function mapCodeAt(x, y) {
  const col = Math.floor((x - MAP.left) / MAP.pitchX);
  const row = Math.floor((y - MAP.top) / MAP.pitchY);
  return col >= 0 && col < 16 && row >= 0 && row < 16 ? row * 16 + col : -1;
}

// The whole map: labels, then every cell.
export function drawMap(canvas, cells, selection) {
  canvas.width = MAP.width;
  canvas.height = MAP.height;
  const context = canvas.getContext("2d");
  context.fillStyle = "#ccc";
  context.fillRect(0, 0, MAP.width, MAP.height);
  context.fillStyle = "#fff";
  context.fillRect(0, 0, MAP.width, MAP.top);
  context.fillRect(0, 0, MAP.left, MAP.height);
  context.fillStyle = "#335";
  context.font = "11px monospace";
  // Each label centred on its row or column, whatever the scale.
  context.textBaseline = "middle";
  context.textAlign = "center";
  for (let i = 0; i < 16; i++) {
    context.fillText(HEX[i], MAP.left + i * MAP.pitchX + 4 * MAP.scale, MAP.top / 2);
    context.fillText(`${HEX[i]}_`, MAP.left / 2, MAP.top + i * MAP.pitchY + 8 * MAP.scale);
  }
  for (let code = 0; code < 256; code++) drawMapCell(canvas, cells, code, selection.has(code));
}

export function drawMapCell(canvas, cells, code, chosen) {
  const context = canvas.getContext("2d");
  const s = MAP.scale;
  const image = context.createImageData(8 * s, 16 * s);
  for (let y = 0; y < 16; y++) {
    const row = cells[code * 16 + y];
    for (let x = 0; x < 8; x++) {
      const on = (row >> (7 - x)) & 1;
      fillPixels(image, x * s, y * s, s, s, on ? (chosen ? CHOSEN_INK : INK) : chosen ? CHOSEN_PAPER : PAPER);
    }
  }
  const { x, y } = mapCellOrigin(code);
  context.putImageData(image, x, y);
}

const FAINT = [190, 200, 230]; // paper where the glyph as opened had ink

function resize(canvas, width, height) {
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
}

function gridColour(glyph, code, x, y, { vga, underlay }) {
  if (x === 8) {
    const on = vga && repeatsNinth(code) && glyph[y] & 1;
    if (on) return [110, 110, 150];
    return y >= 14 ? hatch(x, y) : [225, 225, 235];
  }
  if ((glyph[y] >> (7 - x)) & 1) return INK;
  if (underlay && (underlay[y] >> (7 - x)) & 1) return FAINT;
  return y >= 14 ? hatch(x, y) : PAPER;
}

const hatch = (x, y) => ((x + y) & 1 ? [255, 225, 200] : [245, 210, 180]);

// The glyph zoomed, with the 9th column a VGA shows for it, the lines an
// EGA does not show hatched, the glyph as opened faintly under it, the
// selection and the keyboard cursor.
export function drawGrid(canvas, glyph, code, cursor, options) {
  resize(canvas, GRID.width, GRID.height);
  const z = GRID.zoom;
  const context = canvas.getContext("2d");
  const image = context.createImageData(GRID.width, GRID.height);
  fillPixels(image, 0, 0, GRID.width, GRID.height, [150, 150, 150]);
  for (let y = 0; y < 16; y++) {
    for (let x = 0; x < 9; x++) fillPixels(image, x * z + 1, y * z + 1, z - 1, z - 1, gridColour(glyph, code, x, y, options));
  }
  context.putImageData(image, 0, 0);
  context.strokeStyle = "#c40";
  context.lineWidth = 1;
  context.setLineDash([4, 3]);
  context.beginPath();
  context.moveTo(0, 14 * z + 0.5);
  context.lineTo(GRID.width, 14 * z + 0.5);
  context.stroke();
  const area = options.selection;
  if (area) {
    context.strokeStyle = "#d00";
    context.lineWidth = 2;
    context.strokeRect(area.x * z + 1, area.y * z + 1, area.w * z - 1, area.h * z - 1);
  }
  context.setLineDash([]);
  if (cursor) {
    context.strokeStyle = "#06f";
    context.lineWidth = 2;
    context.strokeRect(cursor.x * z + 1, cursor.y * z + 1, z - 1, z - 1);
  }
}

export function gridPixelAt(x, y) {
  const col = Math.floor(x / GRID.zoom);
  const row = Math.floor(y / GRID.zoom);
  return col >= 0 && col < 8 && row >= 0 && row < 16 ? { x: col, y: row } : null;
}

// The font pixel under (x, y), or the nearest one when (x, y) is outside:
// a line or a rectangle dragged past the edge stops at it.
export function gridPixelNear(x, y) {
  const col = Math.floor(x / GRID.zoom);
  const row = Math.floor(y / GRID.zoom);
  return { x: Math.min(7, Math.max(0, col)), y: Math.min(15, Math.max(0, row)) };
}

// Text as a text screen shows it: VGA cells of 9 x 16, EGA cells of 8 x 14
// (lines 0-13 of each glyph), one canvas line for each of `lines` (arrays
// of codes, all as long as the longest). A code of -1 is a character the
// code page lacks, drawn as a marked box.
export function drawTextLines(canvas, cells, lines, { vga }) {
  const w = vga ? 9 : 8;
  const h = vga ? 16 : 14;
  const columns = Math.max(1, ...lines.map((line) => line.length));
  resize(canvas, columns * w, Math.max(1, lines.length) * h);
  const context = canvas.getContext("2d");
  const image = context.createImageData(canvas.width, canvas.height);
  fillPixels(image, 0, 0, canvas.width, canvas.height, [0, 0, 0]);
  lines.forEach((codes, line) => codes.forEach((code, column) => drawTextCell(image, cells, code, column * w, line * h, w, h)));
  context.putImageData(image, 0, 0);
}

function drawTextCell(image, cells, code, x0, y0, w, h) {
  const grey = [170, 170, 170];
  const red = [230, 40, 40];
  if (code < 0) {
    fillPixels(image, x0 + 1, y0 + 1, w - 2, 1, red);
    fillPixels(image, x0 + 1, y0 + h - 2, w - 2, 1, red);
    fillPixels(image, x0 + 1, y0 + 1, 1, h - 2, red);
    fillPixels(image, x0 + w - 2, y0 + 1, 1, h - 2, red);
    return;
  }
  for (let y = 0; y < h; y++) {
    const row = cells[code * 16 + y];
    for (let x = 0; x < w; x++) {
      const on = x < 8 ? (row >> (7 - x)) & 1 : repeatsNinth(code) && row & 1;
      if (on) fillPixels(image, x0 + x, y0 + y, 1, 1, grey);
    }
  }
}

// The chart of glyphset_font/chart.cpp: at scale 1 a margin of 8 pixels for
// labels in its own 3 x 5 digits, cells 8 x 16 with one pixel of grid; at
// scale N each of those pixels is N x N. The tool's default scale is 3.
const DIGITS = [[7, 5, 5, 5, 7], [2, 6, 2, 2, 7], [7, 1, 7, 4, 7], [7, 1, 7, 1, 7], [5, 5, 7, 1, 1], [7, 4, 7, 1, 7],
  [7, 4, 7, 5, 7], [7, 1, 1, 1, 1], [7, 5, 7, 5, 7], [7, 5, 7, 1, 7], [2, 5, 7, 5, 5], [6, 5, 6, 5, 6],
  [3, 4, 4, 4, 3], [6, 5, 5, 5, 6], [7, 4, 7, 4, 7], [7, 4, 7, 4, 4]];

export function drawChart(cells, scale = 3) {
  const one = drawChartAtScaleOne(cells);
  if (scale === 1) return one;
  const from = one.getContext("2d").getImageData(0, 0, one.width, one.height);
  const canvas = document.createElement("canvas");
  canvas.width = one.width * scale;
  canvas.height = one.height * scale;
  const context = canvas.getContext("2d");
  const image = context.createImageData(canvas.width, canvas.height);
  for (let y = 0; y < canvas.height; y++) {
    for (let x = 0; x < canvas.width; x++) {
      const at = (Math.floor(y / scale) * one.width + Math.floor(x / scale)) * 4;
      image.data.set(from.data.subarray(at, at + 4), (y * canvas.width + x) * 4);
    }
  }
  context.putImageData(image, 0, 0);
  return canvas;
}

function drawChartAtScaleOne(cells) {
  const margin = 8;
  const first = margin + 1;
  const width = first + 16 * 9;
  const height = first + 16 * 17;
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  const image = context.createImageData(width, height);
  const [ink, paper, grid, label] = [[0, 0, 0], [255, 255, 255], [200, 200, 200], [64, 64, 160]];
  fillPixels(image, 0, 0, width, height, grid);
  fillPixels(image, 0, 0, width, margin, paper);
  fillPixels(image, 0, 0, margin, height, paper);
  const origin = (code) => ({ x: first + (code % 16) * 9, y: first + Math.floor(code / 16) * 17 });
  const digit = (d, x, y) => {
    for (let row = 0; row < 5; row++) {
      for (let col = 0; col < 3; col++) if ((DIGITS[d][row] >> (2 - col)) & 1) fillPixels(image, x + col, y + row, 1, 1, label);
    }
  };
  for (let i = 0; i < 16; i++) {
    digit(i, origin(i).x + 2, 2);
    digit(i, 3, origin(i * 16).y + 5);
  }
  for (let code = 0; code < 256; code++) {
    const { x, y } = origin(code);
    for (let line = 0; line < 16; line++) {
      for (let bit = 0; bit < 8; bit++) fillPixels(image, x + bit, y + line, 1, 1, (cells[code * 16 + line] >> (7 - bit)) & 1 ? ink : paper);
    }
  }
  context.putImageData(image, 0, 0);
  return canvas;
}
