// One font shown as a glyph map (16 x 16 codes) with its own choice of
// codes: click, shift-click or drag; the arrow keys, Home, End, PgUp and
// PgDn move, Shift with them chooses several, Ctrl+A chooses all. Ctrl+C,
// Ctrl+X, Ctrl+V and Delete act on the chosen glyphs through `onClipboard`.
import { ARROWS } from "./arrow_keys.js";
import { drawMap, drawMapCell, mapCodeAt } from "./glyph_view.js";

export function canvasPoint(canvas, event) {
  const rect = canvas.getBoundingClientRect();
  return { x: ((event.clientX - rect.left) * canvas.width) / rect.width, y: ((event.clientY - rect.top) * canvas.height) / rect.height };
}

// Keeps a stroke's events on the canvas when the pointer leaves it; a
// pointer the browser no longer tracks just is not captured.
export function capture(canvas, event) {
  try {
    canvas.setPointerCapture(event.pointerId);
  } catch {
    // nothing to capture
  }
}

function range(a, b) {
  const [lo, hi] = a < b ? [a, b] : [b, a];
  return new Set(Array.from({ length: hi - lo + 1 }, (_, i) => lo + i));
}

// One font shown as a map with its own selection.
export class FontMap {
  // `cells()` gives the font's bytes as they are now.
  constructor(canvas, info, cells, onChange) {
    this.canvas = canvas;
    this.info = info;
    this.onChange = onChange;
    this.font = cells;
    this.current = 0x41;
    this.anchor = 0x41;
    this.selection = new Set([0x41]);
    this.describe = () => "";
    this.onClipboard = () => false; // "copy", "cut", "paste" or "clear"; true if done
    this.wire();
  }

  get cells() {
    return this.font();
  }

  show() {
    drawMap(this.canvas, this.cells ?? new Uint8Array(4096), this.cells ? this.selection : new Set());
    this.tell(this.current);
  }

  redrawCell(code) {
    drawMapCell(this.canvas, this.cells, code, this.selection.has(code));
  }

  choose(selection, current) {
    const before = this.selection;
    this.selection = selection;
    this.current = current;
    if (this.cells) for (const code of new Set([...before, ...selection])) this.redrawCell(code);
    this.tell(current);
    this.onChange();
  }

  // The code pointed at or chosen, and how many are chosen when several.
  tell(code) {
    const many = this.cells && this.selection.size > 1 && code === this.current ? `; ${this.selection.size} glyphs chosen` : "";
    this.info.textContent = `${this.describe(code)}${many}`;
  }

  wire() {
    const canvas = this.canvas;
    let dragging = false;
    canvas.addEventListener("pointerdown", (event) => {
      const code = mapCodeAt(...Object.values(canvasPoint(canvas, event)));
      if (code < 0 || !this.cells) return;
      canvas.focus();
      if (event.shiftKey) this.choose(range(this.anchor, code), code);
      else {
        this.anchor = code;
        this.choose(new Set([code]), code);
      }
      dragging = true;
      capture(canvas, event);
    });
    canvas.addEventListener("pointermove", (event) => {
      const code = mapCodeAt(...Object.values(canvasPoint(canvas, event)));
      if (code < 0) return;
      if (dragging && code !== this.current) this.choose(range(this.anchor, code), code);
      else if (!dragging) this.tell(code);
    });
    canvas.addEventListener("pointerup", () => (dragging = false));
    canvas.addEventListener("pointerleave", () => this.tell(this.current));
    canvas.addEventListener("focus", () => this.tell(this.current));
    canvas.addEventListener("keydown", (event) => {
      if (this.clipboardKey(event) || !this.cells || event.altKey) return;
      const control = event.ctrlKey || event.metaKey;
      if (control && event.key.toLowerCase() === "a") {
        event.preventDefault();
        return this.choose(range(0, 255), this.current);
      }
      const code = this.keyTarget(event.key, control);
      if (code === null) return;
      event.preventDefault();
      if (event.shiftKey) this.choose(range(this.anchor, code), code);
      else {
        this.anchor = code;
        this.choose(new Set([code]), code);
      }
    });
  }

  // Where a key moves: the arrows a code or a row, Home and End the row's
  // ends (with Ctrl the map's), PgUp and PgDn 8 rows, half the map.
  keyTarget(key, control) {
    const at = this.current;
    const row = at & 0xf0;
    const targets = { PageUp: at - 128, PageDown: at + 128, Home: control ? 0 : row, End: control ? 255 : row + 15 };
    if (Object.hasOwn(ARROWS, key)) targets[key] = at + ARROWS[key][0] + 16 * ARROWS[key][1];
    return Object.hasOwn(targets, key) ? Math.min(255, Math.max(0, targets[key])) : null;
  }

  clipboardKey(event) {
    const control = event.ctrlKey || event.metaKey;
    const key = event.key.toLowerCase();
    const action = control ? { c: "copy", x: "cut", v: "paste" }[key] : { delete: "clear", backspace: "clear" }[key];
    if (!action || !this.cells || !this.onClipboard(action)) return false;
    event.preventDefault();
    event.stopPropagation();
    return true;
  }
}
