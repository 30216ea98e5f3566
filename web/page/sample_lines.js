// Rows 22 and 23 of the sample screen (SAMPLE.COM reads them from
// LINES.DAT) in the font's own code page: line drawing, then a line of text
// with the letters that code page holds above 7Fh, so that a Greek or a
// Cyrillic font shows its own letters rather than CP437's.

const LINE_DRAWING = "┌─┬─┐ ├─┼─┤ └─┴─┘ │ ╒═╤═╕ ╓─╥─╖ ╠═╬═╣ ░▒▓█ ▄▀▌▐ ■∙·";
const TEXT = "The quick brown fox 0123456789";

function encode(text, table) {
  const codes = [];
  for (const char of text) {
    const code = char === " " ? 0x20 : table.indexOf(char.codePointAt(0));
    if (code > 0) codes.push(code);
  }
  return codes;
}

function centred(codes) {
  const row = new Uint8Array(80).fill(0x20);
  const shown = codes.slice(0, 80);
  row.set(shown, Math.floor((80 - shown.length) / 2));
  return row;
}

// `table`: the character of each code (Converter.table()).
export function sampleLines(table) {
  const letters = [];
  for (let code = 0x80; code < 256; code++) {
    const char = table[code] ? String.fromCodePoint(table[code]) : "";
    if (/\p{L}/u.test(char)) letters.push(char);
  }
  const bytes = new Uint8Array(160);
  bytes.set(centred(encode(LINE_DRAWING, table)), 0);
  bytes.set(centred(encode(`${TEXT} ${letters.slice(0, 32).join("")}`, table)), 80);
  return bytes;
}
