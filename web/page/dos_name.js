// The names of the emulated PC's files, by GLYPHSET's own name rule and the
// renaming ./try does (name/dos_name.cpp, through the WebAssembly core):
// a font keeps its name when GLYPHSET, the batch file and DOSBox all take
// it, and is otherwise FONT.FNT, with the reason. Without the core no name
// can be checked, so every font is FONT.FNT, which the rule always takes.
import { DOS_DEVICES } from "./emulator_data.js";
import { RUN_FILES } from "./dos_machine.js";

export const FALLBACK_NAME = "FONT.FNT";
const DEVICES = DOS_DEVICES.join("\n");
const TAKEN = RUN_FILES.join("\n");

let core = null; // the converter's module, once it has loaded

export function useCore(module) {
  core = module;
}

// Calls `use` with each string in the core's memory; returns its answer,
// a string the core keeps until its next call.
function call(use, ...strings) {
  const places = strings.map((text) => {
    const size = core.lengthBytesUTF8(text) + 1;
    const at = core._malloc(size);
    core.stringToUTF8(text, at, size);
    return at;
  });
  try {
    return core.UTF8ToString(use(...places));
  } finally {
    for (const at of places) core._free(at);
  }
}

// How GLYPHSET gets a font file called `name`: { typed, onDrive, notes },
// what the batch file types (in upper case, as a DOS user types it), the
// file's name on drive C: and what happened to the name, a renaming's
// reason first.
export function dosName(name) {
  if (!core) {
    const notes = name === FALLBACK_NAME ? [] : [`the converter did not load, so no name can be checked: it is ${FALLBACK_NAME} on the DOS drive`];
    return { typed: FALLBACK_NAME, onDrive: FALLBACK_NAME, notes };
  }
  const onDrive = call((at, devices, taken) => core._glyphset_font_dos_name(at, devices, taken), name, DEVICES, TAKEN);
  const typed = core.UTF8ToString(core._glyphset_font_dos_name_typed()).toUpperCase();
  const notes = core.UTF8ToString(core._glyphset_font_dos_name_notes()).split("\n").filter(Boolean);
  return { typed, onDrive, notes };
}

// The name of a file made from the file `source` (a converted font):
// "Lat2-Terminus16.psf" gives "LAT2-TER.FNT", then renamed as dosName()
// renames.
export function madeName(source, extension) {
  if (!core) return FALLBACK_NAME;
  return call((at, ext) => core._glyphset_font_dos_name_from(at, ext), source, extension);
}

// Why a font file may not be called `name` (GLYPHSET's rule, or a DOS
// device), or null when it may; null too when no rule is at hand.
export function fileNameRefusal(name) {
  if (!core) return null;
  return call((at, devices) => core._glyphset_font_file_refusal(at, devices), name, DEVICES) || null;
}
