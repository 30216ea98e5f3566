// What the page loads as it opens, all at once: DOSBox's WebAssembly (the
// largest download), GLYPHSET.COM, the sample screen and ROWS, the list of
// bundled fonts and the first of them, and the converter. Each part loads
// on its own: what failed is named, and the rest works.
import { Converter } from "./converter.js";
import { DosMachine } from "./dos_machine.js";
import { useCore } from "./dos_name.js";

export async function fetchBytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url} did not load (${response.status})`);
  return new Uint8Array(await response.arrayBuffer());
}

// DOSBox is compiled once, for every run.
function loadDosbox() {
  if (typeof emulators !== "object") return Promise.reject(new Error("emulators/emulators.js did not load"));
  emulators.pathPrefix = "emulators/";
  return emulators.wasmModules().then((modules) => modules.dosbox()).catch(() => {
    throw new Error("emulators/wdosbox.wasm did not load");
  });
}

function loadConverter() {
  if (typeof createFontConverter !== "function") return Promise.reject(new Error("converter/glyphset_font.js did not load"));
  return window.fontConverterLoading || createFontConverter({ locateFile: (file) => `converter/${file}` });
}

// Resolves to { machine, converter, bundled, firstFont, problems }: the
// emulated PC and the Converter (null when they did not load), the bundled
// fonts' names, the download of the first of them (a promise of its
// bytes), and the sentences that name what did not load.
export async function loadParts() {
  const list = fetch("fonts/bundled.json").then((r) => {
    if (!r.ok) throw new Error(`fonts/bundled.json did not load (${r.status})`);
    return r.json();
  });
  const firstFont = list.then((names) => (names.length ? fetchBytes(`fonts/${names[0]}`) : null));
  firstFont.catch(() => {}); // its failure is told when it is run
  const [dosbox, glyphset, sample, rows, bundled, module] = await Promise.allSettled([
    loadDosbox(),
    fetchBytes("dos/GLYPHSET.COM"),
    fetchBytes("dos/SAMPLE.COM"),
    fetchBytes("dos/ROWS.COM"),
    list,
    loadConverter(),
  ]);
  const parts = { machine: null, converter: null, bundled: [], firstFont, problems: [] };
  const missing = [dosbox, glyphset, sample, rows].find((part) => part.status !== "fulfilled");
  if (missing) parts.problems.push(`${missing.reason.message}: GLYPHSET cannot run on the page`);
  else parts.machine = new DosMachine({ "GLYPHSET.COM": glyphset.value, "SAMPLE.COM": sample.value, "ROWS.COM": rows.value });
  if (module.status === "fulfilled") {
    parts.converter = new Converter(module.value);
    useCore(module.value);
  } else {
    const why = module.reason.message || module.reason;
    parts.problems.push(`${why}: only 4,096-byte fonts can be run, and the editor cannot convert or check names`);
  }
  if (bundled.status === "fulfilled") parts.bundled = bundled.value;
  else parts.problems.push(`${bundled.reason.message}: no bundled fonts`);
  return parts;
}
