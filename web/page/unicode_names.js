// The Unicode names of the characters in the page's code pages
// (unicode_names.json, made at build time from Unicode's UnicodeData.txt).
// Without the file the editor names code points only.

let names = {};

export async function loadUnicodeNames(url = "unicode_names.json") {
  try {
    const response = await fetch(url);
    names = response.ok ? await response.json() : {};
  } catch {
    names = {};
  }
}

// "U+0041", the hex form the names are kept under.
export const codePoint = (char) => `U+${char.toString(16).toUpperCase().padStart(4, "0")}`;

export function unicodeName(char) {
  return names[codePoint(char).slice(2)] ?? "";
}
