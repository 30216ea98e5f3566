// Turns a file the user gave into the 4,096 bytes GLYPHSET reads, and the
// DOS name it gets on the emulated PC's drive C:.
//   - a .FNT file goes as it is: GLYPHSET itself judges it;
//   - a gzip file is unpacked by the browser first;
//   - anything else goes through the converter (WebAssembly), which reads
//     PSF1, PSF2, Unifont hex and raw fonts; for BDF, PCF and Windows fonts
//     it answers that the host tool is needed, and the page names the command.

export class FontRefused extends Error {}

// DOS file name characters, less %: the batch file that runs GLYPHSET would
// take %1 and the like for its own parameters.
const DOS_NAME = /^[A-Z0-9_$~!#&'(){}@^`-]{1,8}(\.[A-Z0-9_$~!#&'(){}@^`-]{0,3})?$/;
// Names that DOS and DOSBox open as devices, with any extension.
const DEVICE = /^(CON|NUL|AUX|PRN|CLOCK\$|COM[1-9]|LPT[1-9])(\..*)?$/;
const CONVERTED = { ok: 0, badInput: 1, needsHostTool: 2 };
// More than any font could unpack to; a larger stream is refused, not held.
const MOST_UNPACKED = 64 * 1024 * 1024;

function isGzip(bytes) {
  return bytes.length >= 2 && bytes[0] === 0x1f && bytes[1] === 0x8b;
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
      if (total > MOST_UNPACKED) {
        await reader.cancel();
        throw new FontRefused("The file unpacks to more than 64 MB: no font is that large.");
      }
      parts.push(value);
    }
  } catch (error) {
    if (error instanceof FontRefused) throw error;
    throw new FontRefused("The file looks gzip-compressed but does not unpack.");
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

// `converter` is the WebAssembly module; `codePage` a code page number;
// `place` 0 (the format's default), 1 (top) or 2 (centre).
// Returns { dosName, bytes, note }; throws FontRefused with the reason.
export async function prepareFont(name, bytes, { converter, codePage, place }) {
  if (/\.fnt$/i.test(name)) {
    return { dosName: dosName(name), bytes, note: "" };
  }
  let inner = name;
  if (isGzip(bytes)) {
    bytes = await gunzip(bytes);
    inner = name.replace(/\.gz$/i, "");
  }
  const result = convert(converter, bytes, codePage, place);
  if (result.code === CONVERTED.needsHostTool) {
    const out = dosName(stem(inner), "FNT");
    throw new FontRefused(
      `${name}: ${result.message}. Convert it on your computer with\n` +
        `  glyphset-font convert ${name} ${out} --codepage ${codePage}\n` +
        `and give this page ${out}.`,
    );
  }
  if (result.code !== CONVERTED.ok) {
    throw new FontRefused(`${name}: ${result.message}.`);
  }
  const missing = result.missing.length
    ? `${result.missing.length} codes have no glyph in this font and stay blank: ${hexCodes(result.missing)}`
    : "";
  const note = `Converted ${name} in code page ${codePage}.` + (missing ? ` ${missing}` : "");
  return { dosName: dosName(stem(inner), "FNT"), bytes: result.cells, note };
}

function convert(m, bytes, codePage, place) {
  const input = m._malloc(bytes.length || 1);
  try {
    m.HEAPU8.set(bytes, input);
    const code = m._glyphset_font_convert(input, bytes.length, codePage, place);
    if (code !== CONVERTED.ok) {
      return { code, message: m.UTF8ToString(m._glyphset_font_message()) };
    }
    const cells = m.HEAPU8.slice(m._glyphset_font_cells(), m._glyphset_font_cells() + 4096);
    const count = m._glyphset_font_missing_count();
    const first = m._glyphset_font_missing_codes() >> 2;
    const missing = Array.from(m.HEAP32.subarray(first, first + count));
    return { code, cells, missing };
  } finally {
    m._free(input);
  }
}

export function codePages(m) {
  const count = m._glyphset_font_code_page_count();
  return Array.from({ length: count }, (_, i) => m._glyphset_font_code_page_number(i));
}
