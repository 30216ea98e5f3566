// The editor's work kept as it changes, so that a reload, a closed or a
// crashed tab gives it back whole: the font (every size, every code page of
// a CPI), every state of its history (the redo branch too), the place in
// it and the size edited. Each step is written to the
// journal the moment it is made, and the whole work to IndexedDB right
// after; leaving the page writes what is left.
// document.body.dataset.editorStored is "no" while IndexedDB lacks a step,
// "yes" once it holds the work shown.
import { FontHistory } from "./font_history.js";
import { FONT_SIZE } from "./font_input.js";
import { entryFrom, recordOf, replay } from "./work_journal.js";
import { workStore } from "./work_store.js";

const $ = (id) => document.getElementById(id);

// The history kept, or null if it is not a font's (every state 4,096
// bytes). An older page kept whole fonts alone, with an index for the
// saved one.
function historyOf(work) {
  const states = (work?.states ?? []).map((state) =>
    state instanceof Uint8Array ? { cells: state, codePage: work.codePage, place: work.place ?? 0 } : state,
  );
  if (!states.length || states.some((state) => !(state.cells instanceof Uint8Array) || state.cells.length !== FONT_SIZE)) return null;
  const at = Math.min(Math.max(0, work.at ?? 0), states.length - 1);
  const whole = work.saved?.pages || work.saved?.cells instanceof Uint8Array; // the state saved, every size
  const bytes = work.saved instanceof Uint8Array && work.saved.length === FONT_SIZE;
  const saved = whole || bytes ? work.saved : states[Math.max(0, work.savedAt ?? 0)]?.cells;
  return new FontHistory(states, at, saved ?? states[0].cells);
}

const fontOk = (history) => history?.states.length > 0 && history.states.every((s) => s.cells.length === FONT_SIZE);

export class WorkKeeper {
  constructor(editor) {
    this.editor = editor;
    this.serial = 0; // the last entry written
    this.written = 0; // the last entry IndexedDB holds
    this.record = recordOf(null, {});
    this.writing = null;
    this.editing = true; // false while another tab edits the font
    this.onWritten = () => {}; // another tab may show the work now
  }

  meta() {
    const { editor } = this;
    return { name: $("edit-name").textContent, saveName: $("save-name").value, size: editor.history?.size ?? 16, second: editor.second };
  }

  // The work as it was last kept: IndexedDB's, then the journal's later
  // steps. Null if none, or if what is kept is no font.
  async load() {
    let kept = null;
    let problem = null;
    try {
      kept = await workStore.load();
    } catch {
      problem = "The browser keeps no work for this page (IndexedDB is not available): download what you make.";
    }
    const history = historyOf(kept);
    const work = history ? { ...kept, history } : { serial: 0, history: null, second: kept?.second ?? null };
    work.serial = history ? (kept.serial ?? 0) : 0;
    const later = workStore.journal().filter((entry) => entry.serial > work.serial);
    // The journal cut back between the two reads: IndexedDB has more now.
    if (later.length && later[0].serial !== work.serial + 1 && !later[0].fresh && !problem) return null;
    for (const entry of later) {
      if (!work.history && !entry.fresh) continue;
      replay(work, entry);
      work.serial = entry.serial;
    }
    return { work: fontOk(work.history) ? work : null, problem };
  }

  async loadWhole() {
    for (;;) {
      const loaded = await this.load();
      if (loaded) return loaded;
    }
  }

  // Shows the work kept; false if there is none.
  async restore() {
    const { work, problem } = await this.loadWhole();
    if (problem) this.editor.message(problem, true);
    if (!work) return false;
    const { editor } = this;
    Object.assign(editor, { history: work.history, source: work.source ?? null, file: work.file ?? work.source ?? null, second: work.second ?? null });
    $("edit-name").textContent = work.name ?? "font";
    $("save-name").value = work.saveName ?? "MYFONT.FNT";
    work.history.size = work.size ?? 16; // the size edited, and the code page in the state shown
    this.serial = this.written = work.serial;
    this.record = recordOf(work.history, this.meta());
    editor.sizes.show();
    editor.grid.dropSelection();
    editor.fonts.showOptions();
    editor.view.showAll();
    this.showSaved();
    this.showStored();
    return true;
  }

  // Whether the bytes shown are those last downloaded or opened;
  // document.body.dataset.editorSaved says it too.
  showSaved() {
    const saved = !this.editor.history.unsaved;
    document.body.dataset.editorSaved = saved ? "yes" : "no";
    $("saved-state").textContent = saved ? "The font shown is the one last downloaded or opened." : "Changes not downloaded yet.";
  }

  showStored() {
    document.body.dataset.editorStored = this.written === this.serial ? "yes" : "no";
  }

  // A step made (or undone): into the journal now, into IndexedDB next.
  stepDone() {
    const { editor } = this;
    if (!editor.history || !this.editing) return;
    this.showSaved();
    if (workStore.owner() !== this.tab && this.tab) return this.editor.lostFont();
    const entry = entryFrom(this.record, editor.history, this.meta());
    if (!entry) return;
    entry.serial = ++this.serial;
    this.record = recordOf(editor.history, this.meta());
    if (!workStore.append(entry)) this.journalFull = true;
    this.showStored();
    this.write();
  }

  opened() {
    this.stepDone();
  }

  // The work as last written to the journal: a stroke still being drawn is
  // no part of it.
  snapshot() {
    const { editor } = this;
    const { history, states, at, saved, meta } = this.record;
    if (!history) return null;
    return { version: 2, serial: this.serial, states, at, saved, source: editor.source, file: editor.file, ...meta };
  }

  // One write at a time; steps made meanwhile go in the next.
  write() {
    if (this.writing) return (this.again = true);
    if (this.written === this.serial) return;
    const work = this.snapshot();
    if (!work) return;
    const serial = this.serial;
    this.writing = workStore.save(work).then(
      () => {
        this.written = Math.max(this.written, serial);
        if (workStore.owner() === this.tab || !this.tab) workStore.trim(serial);
        this.onWritten();
      },
      () => this.editor.message("The work could not be kept in the browser: download it.", true),
    ).finally(() => {
      this.writing = null;
      this.showStored();
      if (this.again) {
        this.again = false;
        this.write();
      }
    });
  }

  wire() {
    $("save-name").addEventListener("change", () => this.stepDone());
    const flush = () => this.editing && this.write();
    window.addEventListener("pagehide", flush);
    document.addEventListener("visibilitychange", () => document.visibilityState === "hidden" && flush());
  }
}
