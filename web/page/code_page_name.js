// The code page a font's name gives: the digits of a bundled font's name
// (three or four: VGA866.FNT, VGA1125E.FNT) when they name one of
// `codePages`, else null. The run panel and the editor both read it here.
export function codePageNamed(name, codePages) {
  const digits = name.match(/\d{3,4}/);
  return digits && codePages.includes(Number(digits[0])) ? Number(digits[0]) : null;
}
