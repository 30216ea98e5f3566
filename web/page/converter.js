// The converter compiled to WebAssembly (web/converter/glyphset_font_wasm.cpp):
// the same core as glyphset-font, GLYPHSET's own name rule and the PSF2
// export, as plain functions over its memory. The formats are the core's
// own table (font_format.cpp), read from it.

export const CONVERTED = { ok: 0, badInput: 1, needsHostTool: 2, unknownCodePage: 3 };

export class Converter {
  constructor(module) {
    this.m = module;
    this.tables = new Map(); // code page -> Int32Array(256) of characters
    this.formatList = null;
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

  // The formats the core recognises, strongest signature first: { key,
  // name, readHere } each, key as the C++ names the format ("cpi",
  // "codePageEntry"), readHere false for those only the host tool reads.
  formats() {
    if (!this.formatList) {
      const m = this.m;
      this.formatList = Array.from({ length: m._glyphset_font_format_count() }, (_, i) => ({
        key: m.UTF8ToString(m._glyphset_font_format_key(i)),
        name: m.UTF8ToString(m._glyphset_font_format_name(i)),
        readHere: m._glyphset_font_format_reads(i) === 1,
      }));
    }
    return this.formatList;
  }

  // The format whose signature the bytes carry, as formats() lists it, or
  // null for none.
  formatOf(bytes) {
    const index = this.withBytes(bytes, (at) => this.m._glyphset_font_format_detect(at, bytes.length));
    return index >= 0 ? this.formats()[index] : null;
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
