// The page: takes a font (a file, a drop or a bundled one), runs GLYPHSET
// on it in the emulated PC and shows the screen, the output and the status
// beside it; and the font editor (editor.js).
// document.body.dataset.state tells where it is: loading, running, done,
// refused (the page did not run GLYPHSET: see the note) or failed;
// dataset.runs counts the finished runs, dataset.cancelled the requests a
// later one replaced.
import { codePageNamed } from "./code_page_name.js";
import { LINES_FILE } from "./dos_machine.js";
import { dropZone } from "./drop_zone.js";
import { FontRefused, GZIP, RAW, prepareFont, readFile } from "./font_input.js";
import { Editor } from "./editor.js";
import { fetchBytes, loadParts } from "./page_load.js";
import { sampleLines } from "./sample_lines.js";

const $ = (id) => document.getElementById(id);
const body = document.body;
const page = { firstScreenMs: null, inHand: null, converter: null, bundled: [] };
window.glyphsetPage = page;

function setState(state, text) {
  body.dataset.state = state;
  $("state").textContent = text;
}

// The screen at the largest whole number of device pixels a screen pixel
// that fits its box (never below one: a phone of 3 device pixels a CSS
// pixel shows all 720 pixels in 240 CSS pixels; a narrow window of one
// device pixel a CSS pixel scrolls the screen instead of dropping pixels).
function fitScreen() {
  const canvas = $("screen");
  const ratio = window.devicePixelRatio || 1;
  const room = $("screen-wrap").clientWidth * ratio;
  const factor = Math.max(1, Math.floor(room / canvas.width));
  canvas.style.width = `${(canvas.width * factor) / ratio}px`;
  canvas.style.height = `${(canvas.height * factor) / ratio}px`;
}

function showScreen(image) {
  const canvas = $("screen");
  if (canvas.width !== image.width || canvas.height !== image.height) {
    canvas.width = image.width;
    canvas.height = image.height;
    fitScreen();
  }
  canvas.getContext("2d").putImageData(image, 0, 0);
}

// After a refusal or a failure no screen belongs to the font given.
function blankScreen() {
  const canvas = $("screen");
  const context = canvas.getContext("2d");
  context.fillStyle = "#000";
  context.fillRect(0, 0, canvas.width, canvas.height);
}

function showNote(text, refused, command = null) {
  $("note").textContent = text;
  $("note").className = refused ? "refused" : "";
  $("command-box").hidden = !command;
  $("command").textContent = command || "";
}

function machineKind() {
  return document.querySelector('input[name="machine"]:checked').value;
}

// An EGA gets the converter's EGA cut (glyphs in lines 0-13), as ./try
// --machine ega does.
function options() {
  const forEga = machineKind() === "ega";
  return { converter: page.converter, codePage: Number($("codepage").value), place: Number($("place").value), forEga };
}

let machine = null;
let latest = 0; // the number of the last request: only it may show its result
let queue = Promise.resolve();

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
// dropped, and the one running is stopped.
export function runFont(name, bytes, { asIs = false, codePage = null } = {}, request = claim()) {
  if (request !== latest) return cancelled();
  page.inHand = { name, bytes, asIs, codePage };
  $("in-hand-name").textContent = name;
  queue = queue.then(() => (request === latest ? runNow(request, name, bytes, asIs, codePage) : cancelled()));
  return queue;
}

// The code page of a font given as it is: the one it was made in when the
// page knows it, else the digits of its name if they name one (bundled
// fonts carry theirs, in three digits or four: VGA1125E.FNT), else none.
function codePageOf(name, known) {
  return known || codePageNamed(name, page.converter?.codePages() ?? []);
}

async function runNow(request, name, bytes, asIs, knownCodePage) {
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
    const run = { machine: kind, fontName: font.dosName, typed: font.typed, fontBytes: font.bytes, onFrame: showScreen, extraFiles };
    const result = await machine.run(run);
    if (!current()) return cancelled();
    showScreen(result.screen);
    $("output").textContent = `C:\\> GLYPHSET ${font.typed}\n${result.output}`;
    const status = result.status === null ? "above 5" : String(result.status);
    $("status").textContent = status;
    $("download").disabled = false;
    page.downloadName = `glyphset-${font.dosName.replace(/\.[^.]*$/, "").toLowerCase()}-${kind}.png`;
    if (page.firstScreenMs === null) page.firstScreenMs = Math.round(performance.now());
    const shown = kind === "ega" ? " (an EGA's text mode shows lines 0-13 of each glyph)" : "";
    const verdict = result.status === 0 ? "loaded the font" : `refused the font (status ${status})`;
    finish("done", `${kind.toUpperCase()}: GLYPHSET ${verdict}: ${font.typed}${shown}. ${messageOf(result.output)}`);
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

async function fileChosen(file) {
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
async function runBundled(fetched = null) {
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

function download(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}
page.download = download;

// The hint names the formats of the core's own table: those it converts,
// and those that need the host tool (gzip the browser unpacks).
function showFormats(converter) {
  const named = (here) => converter.formats().filter((f) => f.readHere === here && f.name !== RAW && f.name !== GZIP);
  $("formats-here").textContent = named(true).map((f) => f.name).join(", ");
  $("formats-host").textContent = named(false).map((f) => f.name).join(", ");
}

async function start() {
  setState("loading", "Loading...");
  const { machine: pc, converter, bundled, firstFont, problems } = await loadParts();
  machine = pc;
  page.converter = converter;
  page.bundled = bundled;
  if (converter) showFormats(converter);

  const codePages = page.converter ? page.converter.codePages() : [437];
  for (const number of codePages) $("codepage").add(new Option(`CP${number}`, number));
  for (const list of ["bundled", "edit-bundled", "second-bundled"]) {
    for (const name of page.bundled) $(list).add(new Option(name, name));
  }

  $("file").addEventListener("change", (event) => fileChosen(event.target.files[0]));
  $("run-bundled").addEventListener("click", () => runBundled());
  $("download").addEventListener("click", () => $("screen").toBlob((blob) => download(blob, page.downloadName), "image/png"));
  $("copy-command").addEventListener("click", () => navigator.clipboard?.writeText($("command").textContent).catch(() => {}));
  const rerun = () => page.inHand && runFont(page.inHand.name, page.inHand.bytes, page.inHand);
  for (const radio of document.querySelectorAll('input[name="machine"]')) radio.addEventListener("change", rerun);
  let previous = { codepage: $("codepage").value, place: $("place").value };
  for (const id of ["codepage", "place"]) {
    $(id).addEventListener("change", async () => {
      // The editor may hold changes it must ask about first.
      if (!(await editor.optionsChanged(options()))) {
        $(id).value = previous[id];
        return;
      }
      previous = { codepage: $("codepage").value, place: $("place").value };
      rerun();
    });
  }
  dropZone($("drop"), fileChosen);
  window.addEventListener("resize", fitScreen);
  fitScreen();

  const editor = new Editor({ page, options, fetchBytes, readFile, runFont, download });
  page.editor = editor;
  // Undo and redo bring back the code page and placement of their step.
  editor.onOptionsShown = () => (previous = { codepage: $("codepage").value, place: $("place").value });
  if (problems.length) {
    $("problems").textContent = `Part of the page did not load. ${problems.join(". ")}.`;
    $("problems").hidden = false;
    setState("failed", "Part of the page did not load.");
  }
  // The first screen (the first bundled font), then the editor, whose
  // drawing would otherwise share the page's thread with the emulated PC.
  if (machine && page.bundled.length) await runBundled(firstFont);
  await editor.start();
  previous = { codepage: $("codepage").value, place: $("place").value }; // as the work kept set them
}

start().catch((error) => {
  showNote(String(error.message || error), true);
  setState("failed", "The page could not start.");
});
