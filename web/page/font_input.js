// Turns a file the user gave into the 4,096 bytes GLYPHSET reads, and the
// DOS name it gets on the emulated PC's drive C:. The content decides, never
// the name, and the converter's core tells the format (its own table):
//   - a gzip file is unpacked by the browser first;
//   - a font the core reads is converted; one only the host tool reads
//     (BDF, PCF, Windows fonts, OpenType, xz, bzip2) gets the host tool's
//     command;
//   - a file of exactly 4,096 bytes that the core sees as raw, or whose
//     signature does not parse, or of no known format, goes to GLYPHSET as
//     it is, and GLYPHSET itself judges it.
// The name is the file's own when GLYPHSET and DOSBox take it, else
// FONT.FNT with the reason, as ./try names it (dos_name.js).
import { CONVERTED } from "./converter.js";
import { dosName as runName, madeName } from "./dos_name.js";

export class FontRefused extends Error {
  constructor(message, command = null) {
    super(message);
    this.command = command; // the host tool's command line, when it would help
  }
}

export const FONT_SIZE = 4096;
// More than any font could be, packed or not (Unifont's whole hex file is
// under 10 MB); a larger file is refused before it is read.
export const MOST_BYTES = 64 * 1024 * 1024;

// The core's names of the two formats the page treats on its own: the
// browser unpacks gzip (the core leaves it to the host tool's zlib), and a
// raw font of 4,096 bytes is what GLYPHSET reads.
export const GZIP = "gzip";
export const RAW = "raw";

// Refuses a file larger than any font before a byte of it is read, so the
// tab never holds it.
export async function readFile(file) {
  if (file.size > MOST_BYTES) {
    throw new FontRefused(
      `${file.name} is ${(file.size / 1048576).toFixed(0)} MB: no font is larger than 64 MB, so it was not read.`,
    );
  }
  return new Uint8Array(await file.arrayBuffer());
}

async function gunzip(bytes) {
  const parts = [];
  let total = 0;
  try {
    const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip")).getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > MOST_BYTES) {
        await reader.cancel();
        throw new FontRefused("The file unpacks to more than 64 MB: no font is that large.");
      }
      parts.push(value);
    }
  } catch (error) {
    if (error instanceof FontRefused) throw error;
    return null;
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

// The name on drive C: of a font called `name`; given `extension`, of one
// made from `name` (a converted font).
export function dosName(name, extension) {
  return runName(extension ? madeName(name, extension) : name).onDrive;
}

// The notes of a name as sentences.
function nameNote(notes) {
  return notes.map((note) => `${note[0].toUpperCase()}${note.slice(1)}.`).join(" ");
}

export function hexCodes(codes) {
  return codes.map((c) => c.toString(16).toUpperCase().padStart(2, "0") + "h").join(" ");
}

// A word for the shell: quoted unless it is plain.
export function shellWord(word) {
  return /^[\w.,+/@:=-]+$/.test(word) ? word : `'${word.replace(/'/g, `'\\''`)}'`;
}

function asIs(name, bytes) {
  const { typed, onDrive, notes } = runName(name);
  return { dosName: onDrive, typed, bytes, note: nameNote(notes), converted: false };
}

// `converter` is the Converter (null if it did not load); `codePage` a code
// page number; `place` 0 (the format's default), 1 (top) or 2 (centre).
// Returns { dosName, typed, bytes, note, converted }; throws FontRefused.
export async function prepareFont(name, bytes, { converter, codePage, place, forEga = false }) {
  const exact = bytes.length === FONT_SIZE;
  if (!converter) {
    if (exact) return asIs(name, bytes);
    throw new FontRefused(`${name}: the converter did not load, so only a 4,096-byte font can be run as it is.`);
  }
  let format = converter.formatOf(bytes);
  let given = true; // the bytes are the file's own, not unpacked
  if (format?.name === GZIP) {
    const unpacked = await gunzip(bytes);
    if (unpacked === null) {
      if (exact) return asIs(name, bytes);
      throw new FontRefused(`${name}: it looks gzip-compressed but does not unpack.`);
    }
    bytes = unpacked;
    given = false;
    format = converter.formatOf(bytes);
  }
  const asGiven = given && exact;
  if (asGiven && (format === null || format.name === RAW)) return asIs(name, bytes);
  if (asGiven && format.readHere) {
    // A signature whose parse fails leaves a raw font, which the converter
    // gives back byte for byte: that goes to GLYPHSET as it is.
    const plain = converter.convert(bytes, codePage, place, false);
    if (plain.code === CONVERTED.ok && plain.cells.every((byte, i) => byte === bytes[i])) return asIs(name, bytes);
  }
  const result = converter.convert(bytes, codePage, place, forEga);
  const out = runName(madeName(name, "FNT"));
  if (result.code === CONVERTED.needsHostTool) {
    const command = `glyphset-font convert ${shellWord(name)} ${out.onDrive} --codepage ${codePage}`;
    throw new FontRefused(
      `${name}: ${result.message}. Convert it on your computer with the command below, and give this page ${out.onDrive}.`,
      command,
    );
  }
  if (result.code !== CONVERTED.ok) {
    // A damaged 4,096-byte file with a signature is a raw font after all.
    if (asGiven || (format === null && given)) return asIs(name, bytes);
    throw new FontRefused(`${name}: ${result.message}.`);
  }
  const missing = result.missing.length
    ? `${result.missing.length} codes have no glyph in this font and stay blank: ${hexCodes(result.missing)}`
    : "";
  const note = [`Converted ${name} in code page ${codePage}.`, missing, nameNote(out.notes)].filter(Boolean).join(" ");
  return { dosName: out.onDrive, typed: out.typed, bytes: result.cells, note, converted: true, missing: result.missing };
}
