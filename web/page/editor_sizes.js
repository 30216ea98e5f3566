// The font's three sizes, each edited on its own: the 8x16 GLYPHSET loads,
// the 8x14 an EGA shows (made, when first chosen, as the EGA cut of the
// 8x16 by the tool's `--for ega` rule) and the 8x8 of 43- and 50-line modes
// (made blank). Making a size is a step undo takes back; a CPI download
// holds every size made. A CPI of several code pages has a switch between
// them too (#font-pages), each switch a step.
import { CONVERTED } from "./converter.js";

const $ = (id) => document.getElementById(id);
const NAMES = { 16: "8x16", 14: "8x14", 8: "8x8" };

export class FontSizes {
  constructor(editor) {
    this.editor = editor;
  }

  // The 8x14 from the 8x16 as it is now; a font inked below line 13 keeps
  // its lines 0-13, and that is said.
  egaCut() {
    const { editor } = this;
    const font = editor.history.font;
    const cut = editor.converter?.convert(font, editor.codePage, 0, true);
    if (cut?.code === CONVERTED.ok) return { cells: cut.cells, note: "made as the EGA cut of the 8x16" };
    const why = cut ? cut.message : "the converter did not load";
    return { cells: font, note: `made from lines 0-13 of the 8x16, since it has no EGA cut (${why})` };
  }

  choose(size) {
    const { editor } = this;
    const history = editor.history;
    if (!history || !editor.keep.editing) return;
    let made = "";
    if (size !== 16 && !history.has(size)) {
      const { cells, note } = size === 14 ? this.egaCut() : { cells: new Uint8Array(4096), note: "made blank" };
      history.make(size, cells);
      made = `: ${note}`;
    }
    history.size = size;
    this.show();
    editor.grid.dropSelection();
    editor.steps.afterHistory();
    editor.tell(`Editing the ${NAMES[size]} font${made}.`);
    this.onChosen?.(size); // the page's hook: its DOS screen follows the size
  }

  choosePage(codePage) {
    const { editor } = this;
    if (!editor.history || !editor.keep.editing || !editor.history.showPage(codePage)) return;
    editor.grid.dropSelection();
    editor.steps.afterHistory();
    editor.tell(`Editing code page ${codePage}, its ${NAMES[editor.history.size]} font.`);
  }

  // The size shown in its switch; a step undone back before the size was
  // made goes back to the 8x16. The code page shown in its switch.
  show() {
    const history = this.editor.history;
    if (!history) return;
    if (!history.has(history.size)) history.size = 16;
    document.querySelector(`input[name="font-size"][value="${history.size}"]`).checked = true;
    this.showPages();
  }

  // One button a code page, of a font of several.
  showPages() {
    const box = $("font-pages");
    const history = this.editor.history;
    const numbers = history.state.pages ? history.codePages : [];
    box.hidden = numbers.length < 2;
    if (box.dataset.pages !== numbers.join(",")) {
      box.dataset.pages = numbers.join(",");
      const radios = numbers.map((number) => {
        const label = document.createElement("label");
        const radio = Object.assign(document.createElement("input"), { type: "radio", name: "font-page", value: String(number) });
        radio.addEventListener("change", () => this.choosePage(number));
        label.append(radio, ` ${number}`);
        return label;
      });
      box.replaceChildren(box.querySelector("legend"), ...radios);
    }
    const shown = box.querySelector(`input[value="${history.state.codePage}"]`);
    if (shown) shown.checked = true;
  }

  // 1, 2 and 3 outside the text fields, as the switch names them.
  key(key) {
    const size = { 1: 16, 2: 14, 3: 8 }[key];
    if (size) this.choose(size);
    return Boolean(size);
  }

  wire() {
    for (const radio of document.querySelectorAll('input[name="font-size"]')) {
      radio.addEventListener("change", () => this.choose(Number(radio.value)));
    }
  }
}
