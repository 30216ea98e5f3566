// Whole glyphs copied from either map and pasted into the font at the
// first chosen code; what does not fit below 100h is named, not dropped
// without a word.
const $ = (id) => document.getElementById(id);
const plural = (count, word) => `${count} ${word}${count === 1 ? "" : "s"}`;

export class GlyphClipboard {
  constructor(editor) {
    this.editor = editor;
    this.glyphs = [];
  }

  copy(map) {
    if (!map.cells) return;
    this.glyphs = [...map.selection].sort((a, b) => a - b).map((code) => Uint8Array.from(map.cells.subarray(code * 16, code * 16 + 16)));
    this.editor.tell(`${plural(this.glyphs.length, "glyph")} copied.`);
  }

  paste() {
    const { editor } = this;
    if (!editor.cells) return;
    if (!this.glyphs.length) return editor.tell("Nothing copied yet.");
    const start = Math.min(...editor.map.selection);
    const fit = Math.min(this.glyphs.length, 256 - start);
    const left = this.glyphs.length - fit;
    const codes = Array.from({ length: fit }, (_, i) => start + i);
    editor.steps.setGlyphs(codes, codes.map((_, i) => this.glyphs[i]));
    const rest = left ? `; ${plural(left, "glyph")} did not fit below 100h and were not pasted` : "";
    editor.tell(`${plural(fit, "glyph")} pasted at ${editor.codeName(start)}${rest}.`);
  }

  cut() {
    const { editor } = this;
    if (!editor.cells) return;
    this.copy(editor.map);
    editor.steps.applyTool("clear", false);
    editor.tell(`${plural(this.glyphs.length, "glyph")} cut: copied and cleared.`);
  }

  // Ctrl+C, Ctrl+X, Ctrl+V and Delete on the map's chosen glyphs.
  act(action, map) {
    if (action === "copy") this.copy(map);
    else if (action === "cut") this.cut();
    else if (action === "paste") this.paste();
    else this.editor.steps.applyTool("clear");
    return true;
  }

  wire() {
    const { editor } = this;
    editor.map.onClipboard = (action) => this.act(action, editor.map);
    editor.secondMap.onClipboard = (action) => action === "copy" && (this.copy(editor.secondMap), true);
    $("copy").addEventListener("click", () => this.copy(editor.map));
    $("copy-second").addEventListener("click", () => this.copy(editor.secondMap));
    $("paste").addEventListener("click", () => this.paste());
    $("cut").addEventListener("click", () => this.cut());
  }
}
