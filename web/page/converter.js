// The converter compiled to WebAssembly (web/converter/glyphset_font_wasm.cpp):
// the same core as glyphset-font, GLYPHSET's own name rule and the PSF2
// export, as plain functions over its memory.

// The formats by number, as format() gives them: filled from the C++ table
// of formats when a Converter is made (FORMAT.psf1, FORMAT.openType, ...);
// unknown is format()'s answer for bytes of no known format.
export const FORMAT = { unknown: -1 };
export const CONVERTED = { ok: 0, badInput: 1, needsHostTool: 2, unknownCodePage: 3 };

export class Converter {
  constructor(module) {
    this.m = module;
    this.tables = new Map(); // code page -> Int32Array(256) of characters
    for (let number = 0; number < module._glyphset_font_format_count(); number++) {
      FORMAT[module.UTF8ToString(module._glyphset_font_format_key(number))] = number;
    }
  }

  withBytes(bytes, use) {
    const m = this.m;
    const at = m._malloc(bytes.length || 1);
    try {
      m.HEAPU8.set(bytes, at);
      return use(at);
    } finally {
      m._free(at);
    }
  }

  codePages() {
    const count = this.m._glyphset_font_code_page_count();
    return Array.from({ length: count }, (_, i) => this.m._glyphset_font_code_page_number(i));
  }

  // The character of each code in `codePage`: 0 where it has none.
  table(codePage) {
    if (!this.tables.has(codePage)) {
      const chars = new Int32Array(256);
      for (let code = 0; code < 256; code++) chars[code] = this.m._glyphset_font_code_page_char(codePage, code);
      this.tables.set(codePage, chars);
    }
    return this.tables.get(codePage);
  }

  format(bytes) {
    return this.withBytes(bytes, (at) => this.m._glyphset_font_format(at, bytes.length));
  }

  // { code, message } or { code: ok, cells, missing }.
  convert(bytes, codePage, place, forEga = false) {
    const m = this.m;
    return this.withBytes(bytes, (at) => {
      const code = m._glyphset_font_convert(at, bytes.length, codePage, place, forEga ? 1 : 0);
      if (code !== CONVERTED.ok) return { code, message: m.UTF8ToString(m._glyphset_font_message()) };
      const cells = m.HEAPU8.slice(m._glyphset_font_cells(), m._glyphset_font_cells() + 4096);
      const count = m._glyphset_font_missing_count();
      const first = m._glyphset_font_missing_codes() >> 2;
      return { code, cells, missing: Array.from(m.HEAP32.subarray(first, first + count)) };
    });
  }

  // GLYPHSET's name rule, compiled from the program's own source.
  nameAccepted(name) {
    const m = this.m;
    const size = m.lengthBytesUTF8(name) + 1;
    const at = m._malloc(size);
    try {
      m.stringToUTF8(name, at, size);
      return m._glyphset_font_check_name(at) === -1;
    } finally {
      m._free(at);
    }
  }

  // The PSF2 glyphset-font export writes for these 4,096 bytes.
  psf2(cells, codePage) {
    const m = this.m;
    return this.withBytes(cells, (at) => {
      const size = m._glyphset_font_export_psf2(at, codePage);
      const start = m._glyphset_font_export_bytes();
      return m.HEAPU8.slice(start, start + size);
    });
  }
}
