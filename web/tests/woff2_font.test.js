// The WOFF2 that `glyphset-font export` writes, in Chromium: a page takes it
// through @font-face and draws every code of a bundled font on a canvas at
// 16 px, a line of 32 codes at a time; the canvas's pixels must be the
// font's cells, ink where the cell has it and nothing elsewhere.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { BUILD, launchBrowser } = require("./browser.js");

const TOOL = path.join(BUILD, "glyphset-font");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "glyphset-woff2-"));
let browser;

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// The character of each code as the PSF2 of the same font names it: its
// own, or U+F000 + code (the WOFF2's cmap follows the same rule).
function codeCharacters(psf) {
  const table = psf.subarray(32 + psf.readUInt32LE(16) * psf.readUInt32LE(20));
  const characters = [];
  let start = 0;
  for (let at = 0; at < table.length; ++at) {
    if (table[at] !== 0xff) continue;
    characters.push(table.subarray(start, at).toString("utf8").codePointAt(0));
    start = at + 1;
  }
  return characters;
}

function exported(font, extension) {
  const out = path.join(work, `FONT${extension}`);
  execFileSync(TOOL, ["export", path.join(BUILD, "fonts", font), out, "--codepage", "437"], { stdio: "pipe" });
  return fs.readFileSync(out);
}

// Draws `lines` (arrays of code points) in the page's font, one 16-pixel
// line under another from x 0, and gives back each pixel's alpha.
async function drawn(page, lines) {
  return page.evaluate(async (rows) => {
    await document.fonts.load("16px GLYPHSET");
    const canvas = document.createElement("canvas");
    canvas.width = 8 * rows[0].length;
    canvas.height = 16 * rows.length;
    const context = canvas.getContext("2d");
    context.font = "16px GLYPHSET";
    context.textBaseline = "alphabetic";
    rows.forEach((row, i) => context.fillText(String.fromCodePoint(...row), 0, 16 * i + 12));
    const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
    return { width: canvas.width, alpha: Array.from(data.filter((_, i) => i % 4 === 3)) };
  }, lines);
}

for (const font of ["VGA437.FNT", "TER437.FNT"]) {
  test(`Chromium draws ${font}'s WOFF2 at 16 px as its cells`, async () => {
    const cells = fs.readFileSync(path.join(BUILD, "fonts", font));
    const woff2 = exported(font, ".woff2");
    const characters = codeCharacters(exported(font, ".psf"));
    assert.equal(characters.length, 256);
    const page = await browser.newPage();
    await page.setContent(`<style>@font-face { font-family: GLYPHSET;
      src: url(data:font/woff2;base64,${woff2.toString("base64")}) format("woff2"); }</style>`);
    const lines = Array.from({ length: 8 }, (_, i) => characters.slice(32 * i, 32 * i + 32));
    const { width, alpha } = await drawn(page, lines);
    await page.close();
    const unlike = [];
    for (let code = 0; code < 256; ++code) {
      const left = 8 * (code % 32), top = 16 * Math.floor(code / 32);
      for (let y = 0; y < 16; ++y)
        for (let x = 0; x < 8; ++x) {
          const ink = (cells[code * 16 + y] & (0x80 >> x)) !== 0;
          const a = alpha[(top + y) * width + left + x];
          if (a !== (ink ? 255 : 0)) unlike.push(`${code.toString(16)}h at ${x},${y}: ${a}`);
        }
    }
    assert.deepEqual(unlike.slice(0, 20), [], `${unlike.length} pixels differ`);
  });
}
