// The run panel: a font (a file, a drop, a bundled one or the editor's) run
// through GLYPHSET on the emulated PC, with the screen, the output and the
// status shown beside it. The last request wins.
// document.body.dataset.state tells where it is: loading, running, done,
// refused (the page did not run GLYPHSET: see the note) or failed;
// dataset.runs counts the finished runs, dataset.cancelled the requests a
// later one replaced.
import { codePageNamed } from "./code_page_name.js";
import { LINES_FILE, TEXT_ROWS } from "./dos_machine.js";
import { blankScreen, showScreen } from "./dos_screen.js";
import { FontRefused, prepareFont, readFile } from "./font_input.js";
import { fetchBytes } from "./page_load.js";
import { sampleLines } from "./sample_lines.js";

const $ = (id) => document.getElementById(id);
const body = document.body;
export const page = { firstScreenMs: null, inHand: null, converter: null, bundled: [] };
window.glyphsetPage = page;

export function setState(state, text) {
  body.dataset.state = state;
  $("state").textContent = text;
}

function showNote(text, refused, command = null) {
  $("note").textContent = text;
  $("note").className = refused ? "refused" : "";
  $("command-box").hidden = !command;
  $("command").textContent = command || "";
}

export function showProblem(text, state) {
  showNote(text, true);
  setState("failed", state);
}

function machineKind() {
  return document.querySelector('input[name="machine"]:checked').value;
}

// An EGA gets the converter's EGA cut (glyphs in lines 0-13), as ./try
// --machine ega does.
export function options() {
  const forEga = machineKind() === "ega";
  return { converter: page.converter, codePage: Number($("codepage").value), place: Number($("place").value), forEga };
}

let machine = null;
let latest = 0; // the number of the last request: only it may show its result
let queue = Promise.resolve();

export function useMachine(pc) {
  machine = pc;
}

function cancelled() {
  body.dataset.cancelled = String(Number(body.dataset.cancelled || 0) + 1);
}

// A new request, numbered when the user asks (before its font is read):
// the run going on is stopped, and only this one may show its result.
function claim() {
  if (machine) machine.stop();
  return ++latest;
}

// Runs one font. The last request wins: an earlier one still waiting is
// dropped, and the one running is stopped. `lines` is the character
// height of the text mode that shows it: 16 (the adapter's own 25 lines),
// or 14 and 8 for an editor's 8x14 or 8x8, given as the lines of 16-line
// cells that GLYPHSET loads; `edited` marks the editor's font.
export function runFont(name, bytes, { asIs = false, codePage = null, lines = 16, edited = false } = {}, request = claim()) {
  if (request !== latest) return cancelled();
  page.inHand = { name, bytes, asIs, codePage, lines, edited };
  $("in-hand-name").textContent = name;
  queue = queue.then(() => (request === latest ? runNow(request, page.inHand) : cancelled()));
  return queue;
}

// The code page of a font given as it is: the one it was made in when the
// page knows it, else the digits of its name if they name one (bundled
// fonts carry theirs, in three digits or four: VGA1125E.FNT), else none.
function codePageOf(name, known) {
  return known || codePageNamed(name, page.converter?.codePages() ?? []);
}

// What the screen shows, said after GLYPHSET's outcome.
function shownAs(kind, lines) {
  if (lines === 16) return kind === "ega" ? " (an EGA's text mode shows lines 0-13 of each glyph)" : "";
  const size = lines === 14 ? "8x14" : "8x8";
  return ` (the ${size}, in the ${kind.toUpperCase()}'s text mode of ${TEXT_ROWS[kind][lines]} lines)`;
}

async function runNow(request, { name, bytes, asIs, codePage: knownCodePage, lines }) {
  const current = () => request === latest;
  setState("running", `Running GLYPHSET on ${name}...`);
  $("download").disabled = true;
  let font;
  try {
    font = asIs ? { dosName: name, typed: name, bytes, note: "" } : await prepareFont(name, bytes, options());
  } catch (error) {
    if (!current()) return cancelled();
    blankScreen();
    $("output").textContent = "";
    $("status").textContent = "not run";
    showNote(String(error.message || error), true, error.command);
    finish(error instanceof FontRefused ? "refused" : "failed", `GLYPHSET was not run on ${name}.`);
    return;
  }
  if (!current()) return cancelled();
  if (!machine) {
    blankScreen();
    $("status").textContent = "not run";
    showNote("The emulated PC did not load, so GLYPHSET cannot run here; the editor still works.", true);
    finish("failed", "The emulated PC is not there.");
    return;
  }
  showNote(font.note, false);
  try {
    const kind = machineKind();
    const codePage = font.converted ? options().codePage : codePageOf(name, knownCodePage);
    const extraFiles = codePage && page.converter ? { [LINES_FILE]: sampleLines(page.converter.table(codePage)) } : {};
    const run = { machine: kind, fontName: font.dosName, typed: font.typed, fontBytes: font.bytes, onFrame: showScreen, extraFiles, lines };
    const result = await machine.run(run);
    if (!current()) return cancelled();
    showScreen(result.screen);
    $("output").textContent = `C:\\> GLYPHSET ${font.typed}\n${result.output}`;
    const status = result.status === null ? "above 5" : String(result.status);
    $("status").textContent = status;
    $("download").disabled = false;
    page.downloadName = `glyphset-${font.dosName.replace(/\.[^.]*$/, "").toLowerCase()}-${kind}.png`;
    if (page.firstScreenMs === null) page.firstScreenMs = Math.round(performance.now());
    const verdict = result.status === 0 ? "loaded the font" : `refused the font (status ${status})`;
    finish("done", `${kind.toUpperCase()}: GLYPHSET ${verdict}: ${font.typed}${shownAs(kind, lines)}. ${messageOf(result.output)}`);
  } catch (error) {
    if (!current()) return cancelled();
    blankScreen();
    $("output").textContent = "";
    $("status").textContent = "-";
    showNote(String(error.message || error), true);
    finish("failed", "The run failed.");
  }
}

// GLYPHSET's message: the last line it wrote, after its banner.
function messageOf(output) {
  return output.split("\n").map((line) => line.trim()).filter(Boolean).at(-1) || "";
}

function finish(state, text) {
  body.dataset.runs = String(Number(body.dataset.runs || 0) + 1);
  setState(state, text);
}

export async function fileChosen(file) {
  if (!file) return;
  const request = claim();
  let bytes;
  try {
    bytes = await readFile(file);
  } catch (error) {
    if (request !== latest) return cancelled();
    blankScreen();
    $("output").textContent = "";
    $("status").textContent = "not run";
    showNote(String(error.message || error), true);
    finish("refused", `GLYPHSET was not run on ${file.name}.`);
    return;
  }
  await runFont(file.name, bytes, {}, request);
}

// `fetched` is the font's download when it began before (the first
// screen's font, fetched beside the rest of the page).
export async function runBundled(fetched = null) {
  const name = $("bundled").value;
  if (!name) return;
  const request = claim();
  let bytes;
  try {
    bytes = await (fetched || fetchBytes(`fonts/${name}`));
  } catch (error) {
    if (request !== latest) return cancelled();
    showNote(`${error.message}; a font file of your own still runs.`, true);
    finish("failed", `The bundled font ${name} did not load.`);
    return;
  }
  if (request === latest) $("file").value = ""; // the font in hand is now this one, not the file
  await runFont(name, bytes, {}, request);
}
