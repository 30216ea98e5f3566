// Runs GLYPHSET.COM once on a freshly booted PC in DOSBox (the `emulators`
// package, in its direct mode on the page's own thread), then SAMPLE.COM,
// which fills the screen with the glyphs now in the adapter. For a font's
// 8x14 or 8x8, ROWS.COM first sets the text mode of that height.
import { DOSBOX_CONF, STATUS_LINES } from "./emulator_data.js";

const MACHINES = { vga: "vgaonly", ega: "ega" };
const READY_FILE = "READY.TXT"; // SAMPLE.COM creates it when the screen is complete
export const LINES_FILE = "LINES.DAT"; // the sample screen's line in the code page's language
// The run's own files on drive C:, which no font may replace.
export const RUN_FILES = ["GLYPHSET.COM", "SAMPLE.COM", "ROWS.COM", "T.BAT", "OUT.TXT", "STATUS.TXT", READY_FILE, LINES_FILE];
// The rows of each text mode the runs use, by machine and character height
// (as the BIOS sets them: ROWS.COM's INT 10h AX=1111h and AX=1112h).
export const TEXT_ROWS = { vga: { 16: 25, 14: 28, 8: 50 }, ega: { 16: 25, 14: 25, 8: 43 } };
const GIVE_UP_MS = 30000;
const FRAME_GAP_MS = 250;

// The configuration and the status chain that every DOSBox run of the
// project uses, made by the build from emulator/.
function dosboxConf(machine) {
  return DOSBOX_CONF.replace("@MACHINE@", MACHINES[machine]);
}

// `height`: the text mode's character height; the adapter's own (16 on a
// VGA, 14 on an EGA) needs no mode set.
function batch(typed, height) {
  const rows = height === 16 ? [] : [`ROWS.COM ${height}`];
  const lines = ["@echo off", ...rows, `GLYPHSET.COM ${typed} > OUT.TXT`, ...STATUS_LINES, "SAMPLE.COM"];
  return new TextEncoder().encode(lines.join("\r\n") + "\r\n");
}

// Thrown by a run that a later request replaced.
export class RunCancelled extends Error {}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));

// The text GLYPHSET wrote: its messages are ASCII; carriage returns and the
// bell that ends an error message are left out.
function dosText(bytes) {
  return Array.from(bytes, (b) => String.fromCharCode(b))
    .join("")
    .replace(/[\r\x07]/g, "");
}

export class DosMachine {
  constructor(programs) {
    this.programs = programs; // { "GLYPHSET.COM": Uint8Array, "SAMPLE.COM": ..., "ROWS.COM": ... }
    this.ci = null;
    this.generation = 0;
  }

  // Boots a new PC of kind `machine` ("vga" or "ega"), runs GLYPHSET on the
  // font and waits for the sample screen. `onFrame(imageData)` sees every
  // frame on the way. Returns { output, status, screen }, where status is
  // GLYPHSET's exit status as a number (null if above 5).
  // A run is cancelled by the next call of run() or stop(): it then throws
  // RunCancelled, and its PC is shut down.
  // `extraFiles` ({ NAME: bytes }) go on drive C: too. The font is the
  // file `fontName`, and GLYPHSET is given `typed` (the same name unless
  // DOS reads one for the other: MYFONT for MYFONT.FNT). `lines` (14 or 8)
  // shows the font in the text mode of that character height.
  async run({ machine, fontName, typed = fontName, fontBytes, onFrame, extraFiles = {}, lines = 16 }) {
    await this.stop();
    const generation = this.generation;
    const height = lines === 14 && machine === "ega" ? 16 : lines; // an EGA's own mode is of 14 lines
    const files = { ...this.programs, ...extraFiles, [fontName]: fontBytes, "T.BAT": batch(typed, height) };
    const init = [dosboxConf(machine), ...Object.entries(files).map(([path, contents]) => ({ path, contents }))];
    const ci = await emulators.dosboxDirect(init);
    if (generation !== this.generation) {
      await ci.exit().catch(() => {});
      throw new RunCancelled();
    }
    this.ci = ci;
    if (onFrame) {
      // A frame on the way is drawn at most every FRAME_GAP_MS: each costs a
      // conversion of the whole screen on the thread the PC runs on, and a
      // run is mostly over within that (the last screen is always shown).
      let pending = false;
      let drawn = performance.now();
      ci.events().onFrame(() => {
        if (pending || performance.now() - drawn < FRAME_GAP_MS) return;
        pending = true;
        requestAnimationFrame(() => {
          pending = false;
          drawn = performance.now();
          if (this.ci === ci) ci.screenshot().then(onFrame, () => {});
        });
      });
    }
    const started = performance.now();
    for (;;) {
      if (this.ci !== ci) throw new RunCancelled();
      const tree = await ci.fsTree();
      if (tree.nodes.some((node) => node.name === READY_FILE)) break;
      if (performance.now() - started > GIVE_UP_MS) {
        throw new Error("The emulated PC did not finish the run.");
      }
      await sleep(10); // the screen is shown as soon as the file is there
    }
    await nextFrame();
    if (this.ci !== ci) throw new RunCancelled();
    const output = dosText(await ci.fsReadFile("OUT.TXT"));
    const code = dosText(await ci.fsReadFile("STATUS.TXT")).trim().slice(1);
    const screen = await ci.screenshot();
    if (this.ci !== ci) throw new RunCancelled();
    ci.pause(); // the screen stays as it is; nothing more runs
    return { output, status: /^\d$/.test(code) ? Number(code) : null, screen };
  }

  async stop() {
    this.generation += 1;
    if (this.ci) {
      const ci = this.ci;
      this.ci = null;
      await ci.exit().catch(() => {});
    }
  }
}
