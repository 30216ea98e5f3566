// The edited font in the tool's other formats, from its own writers in the
// WebAssembly core (web/converter/export_entry.cpp): a CPI of the code page
// (the 8x16 and its EGA cut as the 8x14), a BDF and a Unifont hex file.
export const EXPORTS = { CPI: 0, BDF: 1, HEX: 2 };

export class ExportRefused extends Error {}

// { bytes, warnings } for the 4,096 bytes in `codePage`; throws
// ExportRefused with the writer's reason.
export function writeAs(converter, extension, cells, codePage) {
  const m = converter.m;
  return converter.withBytes(cells, (at) => {
    const size = m._glyphset_font_write_as(EXPORTS[extension], at, codePage);
    const message = m.UTF8ToString(m._glyphset_font_written_message());
    if (size < 0) throw new ExportRefused(message);
    const start = m._glyphset_font_written_bytes();
    return { bytes: m.HEAPU8.slice(start, start + size), warnings: message.split("\n").filter(Boolean) };
  });
}
