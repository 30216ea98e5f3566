// Turns a file the user gave into the 4,096 bytes GLYPHSET reads, and the
// DOS name it gets on the emulated PC's drive C:. The content decides, never
// the name:
//   - a gzip file is unpacked by the browser first;
//   - a font the converter reads (PSF1, PSF2, Unifont hex, raw 8x8 or 8x14)
//     is converted; one only the host tool reads (BDF, PCF, Windows fonts)
//     gets the host tool's command;
//   - a file of exactly 4,096 bytes without a valid PSF1, PSF2, gzip or
//     MZ signature, or of no known format, goes to GLYPHSET as it is, and
//     GLYPHSET itself judges it.
import { CONVERTED, FORMAT } from "./converter.js";
import { DOS_DEVICES } from "./emulator_data.js";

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

// DOS file name characters, less %: the batch file that runs GLYPHSET would
// take %1 and the like for its own parameters.
const DOS_NAME = /^[A-Z0-9_$~!#&'(){}@^`-]{1,8}(\.[A-Z0-9_$~!#&'(){}@^`-]{0,3})?$/;
// Names that DOSBox opens as devices, with any extension (the build's list,
// from emulator/dos_devices.txt).
const DEVICE = new RegExp(`^(${DOS_DEVICES.map((d) => d.replace(/\$/g, "\\$")).join("|")})(\\..*)?$`);

function isGzip(bytes) {
  return bytes.length >= 2 && bytes[0] === 0x1f && bytes[1] === 0x8b;
}

// An MZ executable whose header points at an NE or PE header inside the file.
function isExecutable(bytes) {
  if (bytes.length < 0x40 || bytes[0] !== 0x4d || bytes[1] !== 0x5a) return false;
  const at = new DataView(bytes.buffer, bytes.byteOffset, bytes.length).getUint32(0x3c, true);
  if (at + 2 > bytes.length) return false;
  return (bytes[at] === 0x4e || bytes[at] === 0x50) && bytes[at + 1] === 0x45;
}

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

function stem(name) {
  return name.replace(/\.[^.]*$/, "");
}

// A name GLYPHSET and DOSBox accept: the file's own when it already has
// DOS form, otherwise one made from it.
export function dosName(name, extension) {
  const upper = name.toUpperCase();
  if (!extension && DOS_NAME.test(upper) && !DEVICE.test(upper)) return upper;
  let base = stem(upper).replace(/[^A-Z0-9_-]/g, "").slice(0, 8) || "FONT";
  if (DEVICE.test(base)) base = "FONT";
  return `${base}.${extension || "FNT"}`;
}

export function hexCodes(codes) {
  return codes.map((c) => c.toString(16).toUpperCase().padStart(2, "0") + "h").join(" ");
}

// A word for the shell: quoted unless it is plain.
export function shellWord(word) {
  return /^[\w.,+/@:=-]+$/.test(word) ? word : `'${word.replace(/'/g, `'\\''`)}'`;
}

function asIs(name, bytes) {
  return { dosName: dosName(name), bytes, note: "", converted: false };
}

// `converter` is the Converter (null if it did not load); `codePage` a code
// page number; `place` 0 (the format's default), 1 (top) or 2 (centre).
// Returns { dosName, bytes, note, converted }; throws FontRefused.
export async function prepareFont(name, bytes, { converter, codePage, place, forEga = false }) {
  const exact = bytes.length === FONT_SIZE;
  let inner = name;
  if (isGzip(bytes)) {
    const unpacked = await gunzip(bytes);
    if (unpacked === null) {
      if (exact) return asIs(name, bytes);
      throw new FontRefused(`${name}: it looks gzip-compressed but does not unpack.`);
    }
    bytes = unpacked;
    inner = name.replace(/\.gz$/i, "");
  } else if (exact && !converter) {
    return asIs(name, bytes);
  }
  if (!converter) {
    throw new FontRefused(`${name}: the converter did not load, so only a 4,096-byte font can be run as it is.`);
  }
  const format = converter.format(bytes);
  if (exact && inner === name) {
    const signed = format === FORMAT.psf1 || format === FORMAT.psf2 || isExecutable(bytes);
    if (!signed) return asIs(name, bytes);
  }
  if (exact && inner === name) {
    // A signature whose parse fails leaves a raw font, which the converter
    // gives back byte for byte: that goes to GLYPHSET as it is.
    const plain = converter.convert(bytes, codePage, place, false);
    if (plain.code === CONVERTED.ok && plain.cells.every((byte, i) => byte === bytes[i])) return asIs(name, bytes);
  }
  const result = converter.convert(bytes, codePage, place, forEga);
  if (result.code === CONVERTED.needsHostTool) {
    const out = dosName(stem(inner), "FNT");
    const command = `glyphset-font convert ${shellWord(name)} ${out} --codepage ${codePage}`;
    throw new FontRefused(`${name}: ${result.message}. Convert it on your computer with the command below, and give this page ${out}.`, command);
  }
  if (result.code !== CONVERTED.ok) {
    // A damaged 4,096-byte file with a signature is a raw font after all.
    if (exact && inner === name) return asIs(name, bytes);
    if (format === FORMAT.unknown && inner === name) return asIs(name, bytes);
    throw new FontRefused(`${name}: ${result.message}.`);
  }
  const missing = result.missing.length
    ? `${result.missing.length} codes have no glyph in this font and stay blank: ${hexCodes(result.missing)}`
    : "";
  const note = `Converted ${name} in code page ${codePage}.` + (missing ? ` ${missing}` : "");
  return { dosName: dosName(stem(inner), "FNT"), bytes: result.cells, note, converted: true, missing: result.missing };
}
