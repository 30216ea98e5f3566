// The page: takes a font (a file, a drop or a bundled one), runs GLYPHSET
// on it in the emulated PC and shows the screen, the output and the status.
// document.body.dataset.state tells where it is: loading, running, done,
// refused (the page did not run GLYPHSET: see the note) or failed; and
// dataset.runs counts the finished runs.
import { DosMachine } from "./dos_machine.js";
import { FontRefused, codePages, prepareFont } from "./font_input.js";

emulators.pathPrefix = "emulators/";

const $ = (id) => document.getElementById(id);
const body = document.body;
const page = { firstScreenMs: null, lastFont: null };
window.glyphsetPage = page;

async function fetchBytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

function setState(state, text) {
  body.dataset.state = state;
  $("state").textContent = text;
}

function showScreen(image) {
  const canvas = $("screen");
  if (canvas.width !== image.width || canvas.height !== image.height) {
    canvas.width = image.width;
    canvas.height = image.height;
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

function showNote(text, refused) {
  $("note").textContent = text;
  $("note").className = refused ? "refused" : "";
}

function machineKind() {
  return document.querySelector('input[name="machine"]:checked').value;
}

let machine;
let converter;
let queue = Promise.resolve();

// Runs one font; runs wait for each other.
function runFont(name, bytes) {
  page.lastFont = { name, bytes };
  queue = queue.then(() => runNow(name, bytes));
  return queue;
}

async function runNow(name, bytes) {
  setState("running", `Running GLYPHSET on ${name}...`);
  $("download").disabled = true;
  let font;
  try {
    font = await prepareFont(name, bytes, {
      converter,
      codePage: Number($("codepage").value),
      place: Number($("place").value),
    });
  } catch (error) {
    blankScreen();
    $("output").textContent = "";
    $("status").textContent = "not run";
    showNote(String(error.message || error), true);
    finish(error instanceof FontRefused ? "refused" : "failed", "GLYPHSET was not run.");
    return;
  }
  showNote(font.note, false);
  try {
    const kind = machineKind();
    const result = await machine.run({
      machine: kind,
      fontName: font.dosName,
      fontBytes: font.bytes,
      onFrame: showScreen,
    });
    showScreen(result.screen);
    $("output").textContent = `C:\\> GLYPHSET ${font.dosName}\n${result.output}`;
    $("status").textContent = result.status === null ? "above 5" : String(result.status);
    $("download").disabled = false;
    page.downloadName = `glyphset-${font.dosName.replace(/\.[^.]*$/, "").toLowerCase()}-${kind}.png`;
    if (page.firstScreenMs === null) page.firstScreenMs = Math.round(performance.now());
    const shown = kind === "ega" ? " (an EGA's text mode shows lines 0-13 of each glyph)" : "";
    finish("done", `${kind.toUpperCase()}: ${font.dosName}${shown}`);
  } catch (error) {
    blankScreen();
    $("output").textContent = "";
    $("status").textContent = "-";
    showNote(String(error.message || error), true);
    finish("failed", "The run failed.");
  }
}

function finish(state, text) {
  body.dataset.runs = String(Number(body.dataset.runs || 0) + 1);
  setState(state, text);
}

async function fileChosen(file) {
  if (file) await runFont(file.name, new Uint8Array(await file.arrayBuffer()));
}

async function runBundled() {
  const name = $("bundled").value;
  await runFont(name, await fetchBytes(`fonts/${name}`));
}

function downloadScreen() {
  $("screen").toBlob((blob) => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = page.downloadName;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }, "image/png");
}

function wireDrop() {
  const zone = $("drop");
  zone.addEventListener("dragover", (event) => {
    event.preventDefault();
    zone.classList.add("over");
  });
  zone.addEventListener("dragleave", () => zone.classList.remove("over"));
  zone.addEventListener("drop", (event) => {
    event.preventDefault();
    zone.classList.remove("over");
    fileChosen(event.dataTransfer.files[0]);
  });
}

async function start() {
  setState("loading", "Loading...");
  const [glyphset, sample, bundled, module] = await Promise.all([
    fetchBytes("dos/GLYPHSET.COM"),
    fetchBytes("dos/SAMPLE.COM"),
    fetch("fonts/bundled.json").then((r) => r.json()),
    createFontConverter({ locateFile: (file) => `converter/${file}` }),
  ]);
  machine = new DosMachine({ "GLYPHSET.COM": glyphset, "SAMPLE.COM": sample });
  converter = module;
  for (const number of codePages(converter)) $("codepage").add(new Option(`CP${number}`, number));
  for (const name of bundled) $("bundled").add(new Option(name, name));

  $("file").addEventListener("change", async (event) => {
    await fileChosen(event.target.files[0]);
    event.target.value = ""; // the same file again is a new choice
  });
  $("run-bundled").addEventListener("click", runBundled);
  $("download").addEventListener("click", downloadScreen);
  for (const radio of document.querySelectorAll('input[name="machine"]')) {
    radio.addEventListener("change", () => page.lastFont && runFont(page.lastFont.name, page.lastFont.bytes));
  }
  wireDrop();
  await runBundled(); // the first screen: the first bundled font
}

start().catch((error) => {
  showNote(String(error.message || error), true);
  setState("failed", "The page could not start.");
});
