// The page: the run panel (run_panel.js), which runs GLYPHSET on a font in
// the emulated PC and shows its screen (dos_screen.js), and the font editor
// (editor.js), loaded once the first screen is shown.
import { fitScreen, wireScreen } from "./dos_screen.js";
import { dropZone } from "./drop_zone.js";
import { GZIP, RAW, readFile } from "./font_input.js";
import { fetchBytes, loadParts } from "./page_load.js";
import { fileChosen, options, page, runBundled, runFont, setState, showProblem, useMachine } from "./run_panel.js";

const $ = (id) => document.getElementById(id);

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

// The code page and placement last shown, put back when the editor's
// changes are kept instead.
let shown = null;
const noteShown = () => (shown = { codepage: $("codepage").value, place: $("place").value });

function wire() {
  $("file").addEventListener("change", (event) => fileChosen(event.target.files[0]));
  $("run-bundled").addEventListener("click", () => runBundled());
  $("download").addEventListener("click", () => $("screen").toBlob((blob) => download(blob, page.downloadName), "image/png"));
  $("copy-command").addEventListener("click", () => navigator.clipboard?.writeText($("command").textContent).catch(() => {}));
  const rerun = () => page.inHand && runFont(page.inHand.name, page.inHand.bytes, page.inHand);
  for (const radio of document.querySelectorAll('input[name="machine"]')) radio.addEventListener("change", rerun);
  noteShown();
  for (const id of ["codepage", "place"]) {
    $(id).addEventListener("change", async () => {
      // The editor may hold changes it must ask about first.
      if (page.editor && !(await page.editor.optionsChanged(options()))) {
        $(id).value = shown[id];
        return;
      }
      noteShown();
      rerun();
    });
  }
  dropZone($("drop"), fileChosen);
  wireScreen();
}

// The editor's font in the size it edits, for the run panel.
function runEdited(editor) {
  const run = editor.editedRun();
  if (run) runFont(run.name, run.bytes, run.options);
}

async function startEditor() {
  for (const list of ["edit-bundled", "second-bundled"]) {
    for (const name of page.bundled) $(list).add(new Option(name, name));
  }
  const { Editor } = await import("./editor.js");
  const editor = new Editor({ page, options, fetchBytes, readFile, runFont, download });
  page.editor = editor;
  // Undo and redo bring back the code page and placement of their step.
  editor.onOptionsShown = noteShown;
  // The DOS screen follows the size chosen while it shows the editor's font.
  editor.sizes.onChosen = (size) => page.inHand?.edited && page.inHand.lines !== size && runEdited(editor);
  await editor.start();
  noteShown(); // as the work kept set them
}

async function start() {
  setState("loading", "Loading...");
  const { machine, converter, bundled, firstFont, problems } = await loadParts();
  useMachine(machine);
  page.converter = converter;
  page.bundled = bundled;

  const codePages = converter ? converter.codePages() : [437];
  for (const number of codePages) $("codepage").add(new Option(`CP${number}`, number));
  for (const name of bundled) $("bundled").add(new Option(name, name));
  if (problems.length) {
    $("problems").textContent = `Part of the page did not load. ${problems.join(". ")}.`;
    $("problems").hidden = false;
    setState("failed", "Part of the page did not load.");
  }
  // The first screen first, and the editor after it, whose modules and
  // drawing would otherwise share the page's thread with the emulated PC.
  const first = machine && bundled.length ? runBundled(firstFont) : Promise.resolve();
  if (converter) showFormats(converter);
  wire();
  if (!machine || !bundled.length) fitScreen();
  await first;
  await startEditor();
}

start().catch((error) => showProblem(String(error.message || error), "The page could not start."));
