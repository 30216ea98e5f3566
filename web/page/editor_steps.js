// The changes to the font, each one step of the history that undo takes
// back: the tools for whole glyphs, glyphs set from the grid or a paste,
// glyphs taken from the second font, and undo and redo themselves, which
// wait for a drag on the grid to end (a step half drawn is no state).
import { tools } from "./glyph_tools.js";

const $ = (id) => document.getElementById(id);
const plural = (count, word) => `${count} ${word}${count === 1 ? "" : "s"}`;

const TOOL_WORDS = {
  up: "shifted up", down: "shifted down", left: "shifted left", right: "shifted right", mirrorH: "mirrored left to right",
  mirrorV: "mirrored top to bottom", invert: "inverted", clear: "cleared", fill: "filled", bold: "made bold",
};

export class Steps {
  constructor(editor) {
    this.editor = editor;
  }

  get history() {
    return this.editor.history;
  }

  // After a change to the glyphs of `codes`.
  changed(codes) {
    const { editor } = this;
    for (const code of codes) editor.map.redrawCell(code);
    editor.view.showGlyph();
    editor.keep.stepDone();
  }

  setGlyph(code, glyph) {
    if (this.history.apply((next) => next.set(glyph.subarray(0, 16), code * 16))) this.changed([code]);
    else this.editor.view.showGlyph();
  }

  setGlyphs(codes, glyphs) {
    if (this.history.apply((next) => codes.forEach((code, i) => next.set(glyphs[i], code * 16)))) this.changed(codes);
  }

  // `say`: whether to tell it (a cut tells its own words).
  applyTool(name, say = true) {
    const { editor } = this;
    if (!editor.cells) return;
    const wrap = $("wrap").checked;
    const codes = [...editor.map.selection];
    const done = this.history.apply((next) => {
      for (const code of codes) next.set(tools[name](next.subarray(code * 16, code * 16 + 16), wrap), code * 16);
    });
    if (done) this.changed(codes);
    if (say) editor.tell(`${this.glyphsNamed(codes)} ${TOOL_WORDS[name]}${done ? "" : ": nothing changed"}.`);
  }

  glyphsNamed(codes) {
    return codes.length === 1 ? `Glyph ${this.editor.codeName(codes[0])}` : plural(codes.length, "glyph");
  }

  // The same codes of the second font: both are in the same code page, so
  // the same code is the same character.
  take() {
    const { editor } = this;
    if (!editor.cells || !editor.second) return editor.message("Open a second font first.", true);
    const codes = [...editor.map.selection];
    const done = this.history.apply((next) => {
      for (const code of codes) next.set(editor.second.cells.subarray(code * 16, code * 16 + 16), code * 16);
    });
    if (done) this.changed(codes);
    editor.tell(`${this.glyphsNamed(codes)} taken from the second font${done ? "" : ": they were the same"}.`);
  }

  undo() {
    this.walk(() => this.history?.undo(), "Undone");
  }

  redo() {
    this.walk(() => this.history?.redo(), "Redone");
  }

  // A step back or forward, once any drag has ended; one that changes the
  // code page says so.
  walk(step, done) {
    const { editor } = this;
    if (editor.grid.drag) return editor.grid.afterDrag(() => this.walk(step, done));
    if (!editor.keep.editing) return;
    const before = editor.codePage;
    if (!step()) return editor.tell(done === "Undone" ? "Nothing to undo." : "Nothing to redo.");
    this.afterHistory();
    const { at, states } = this.history;
    editor.tell(`${done}: step ${at} of ${states.length - 1}.`);
    if (editor.codePage !== before) editor.message(`${done}: the font is in code page ${editor.codePage} again.`);
  }

  afterHistory() {
    const { editor } = this;
    editor.sizes.show();
    editor.fonts.showOptions();
    editor.fonts.alignSecond();
    editor.map.show();
    editor.view.showGlyph();
    editor.keep.stepDone();
  }

  wire() {
    for (const button of document.querySelectorAll("#tools [data-tool]")) {
      button.addEventListener("click", () => this.applyTool(button.dataset.tool));
    }
    $("take").addEventListener("click", () => this.take());
    $("undo").addEventListener("click", () => this.undo());
    $("redo").addEventListener("click", () => this.redo());
  }
}
