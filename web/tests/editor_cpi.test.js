// A CPI of several code pages in the editor, as a DOS font author uses one:
// opened whole (three code pages of three sizes), a glyph changed in each
// size across the code pages, and downloaded. The download is checked by
// its bytes against the file opened, read back by the tool, and loaded by
// DOSBox's own KEYB; the code page and size chosen, and the saved mark,
// come back after a reload.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { BUILD, SOURCE } = require("./browser.js");
const { startEditor, editorHelpers } = require("./editor_page.js");

const TOOL = path.join(BUILD, "glyphset-font");
const DOSBOX = ["/usr/bin/dosbox", "/usr/local/bin/dosbox"].find((file) => fs.existsSync(file));
const FONTS = "/usr/share/consolefonts";
const work = fs.mkdtempSync(path.join(os.tmpdir(), "glyphset-cpi-"));
const tool = (...args) => execFileSync(TOOL, args, { stdio: "ignore" });
let server;
let browser;
let page;
const { chooseCode, openFile, downloadOf } = editorHelpers(() => page, work);

// Debian's Lat2 fonts as a CPI of three code pages, each with its 8x16, 8x14 and 8x8.
const opened = path.join(work, "LAT2.CPI");

before(async () => {
  tool("export", `${FONTS}/Lat2-Terminus16.psf.gz`, opened, "--codepage", "437,850,852", "--with-8x14",
    `${FONTS}/Lat2-Terminus14.psf.gz`, "--with-8x8", `${FONTS}/Lat2-VGA8.psf.gz`);
  ({ server, browser, page } = await startEditor());
});

after(async () => {
  await browser?.close();
  server?.kill("SIGINT");
  fs.rmSync(work, { recursive: true, force: true });
});

// Where each font of each code page starts in a CPI as the tool writes it:
// the header and count (25 bytes), then each code page's entry (28), font
// data header (6) and fonts, tallest first, each a 6-byte header and 256
// glyphs.
function glyphAt(codePageIndex, lines, code) {
  const page = 28 + 6 + 3 * 6 + 256 * (16 + 14 + 8);
  const before = { 16: 0, 14: 6 + 256 * 16, 8: 2 * 6 + 256 * (16 + 14) };
  return 25 + codePageIndex * page + 28 + 6 + before[lines] + 6 + code * lines;
}

// One pixel set or cleared: `x` across and `y` down in glyph `code` of the
// size `key` chooses, from the grid's keys.
async function togglePixel(key, code, x, y) {
  await chooseCode(code);
  await page.keyboard.press(key);
  await page.focus("#grid");
  for (let i = 0; i < 16; i++) await page.keyboard.press(i < 8 ? "ArrowLeft" : "ArrowUp");
  for (let i = 0; i < 8; i++) await page.keyboard.press("ArrowUp");
  for (let i = 0; i < x; i++) await page.keyboard.press("ArrowRight");
  for (let i = 0; i < y; i++) await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Space");
}

const shown = () => page.evaluate(() => ({ codePage: window.glyphsetPage.editor.codePage, size: window.glyphsetPage.editor.history.size }));
const savedMark = () => page.evaluate(() => document.body.dataset.editorSaved);

test("a CPI of three code pages x three sizes: a glyph changed in each size, downloaded; the tool reads back exactly the changes, KEYB loads the 8x16 and the 8x14", async (t) => {
  const bytes = fs.readFileSync(opened);
  await page.selectOption("#codepage", "437");
  await openFile("#edit-file", "LAT2.CPI", bytes);
  assert.equal(await page.textContent("#editor-message"),
    "LAT2.CPI is open: a CPI of code pages 437, 850 and 852, shown in 437 (the code page buttons switch), with its 8x16, 8x14 and 8x8.");
  assert.deepEqual(await page.$$eval('#font-pages input[name="font-page"]', (radios) => radios.map((r) => r.value)), ["437", "850", "852"]);
  assert.equal(await page.isVisible("#font-pages"), true);
  assert.equal(await savedMark(), "yes");
  // The 8x16 and the 8x14 of CP850, and the 8x8 of CP852: each code page from its switch.
  await page.click('#font-pages input[value="850"]');
  assert.equal(await page.textContent("#grid-status"), "Editing code page 850, its 8x16 font.");
  assert.equal(await page.inputValue("#codepage"), "850", "the selector follows the code page shown");
  await togglePixel("1", 0x41, 3, 5);
  await togglePixel("2", 0x42, 0, 0);
  assert.equal(await savedMark(), "no");
  await page.click('#font-pages input[value="852"]');
  await togglePixel("3", 0x43, 1, 1);
  assert.deepEqual(await shown(), { codePage: 852, size: 8 });
  // A reload keeps the code page and the size chosen, and what is not downloaded yet.
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.editorTab === "editing");
  assert.deepEqual(await shown(), { codePage: 852, size: 8 });
  assert.equal(await page.isChecked('#font-pages input[value="852"]'), true);
  assert.equal(await page.isChecked('input[name="font-size"][value="8"]'), true);
  assert.equal(await savedMark(), "no");

  await page.fill("#save-name", "EDITED.CPI");
  const downloaded = await downloadOf("#save-cpi");
  assert.equal(await savedMark(), "yes", "a CPI holds every code page and size");
  // Exactly three bits differ from the file opened, each the pixel changed.
  const want = Buffer.from(bytes);
  want[glyphAt(1, 16, 0x41) + 5] ^= 0x80 >> 3;
  want[glyphAt(1, 14, 0x42)] ^= 0x80;
  want[glyphAt(2, 8, 0x43) + 1] ^= 0x80 >> 1;
  const got = fs.readFileSync(downloaded);
  assert.equal(got.length, bytes.length);
  assert.deepEqual([...got.keys()].filter((i) => got[i] !== bytes[i]).length, 3);
  assert.deepEqual(got, want);
  // The tool reads every code page back, and writes the same file again whole.
  const whole = path.join(work, "WHOLE.CPI");
  tool("export", downloaded, whole);
  assert.deepEqual(fs.readFileSync(whole), want);
  const [vga, ega, fromOpened] = ["B850.FNT", "E850.FNT", "O850.FNT"].map((name) => path.join(work, name));
  tool("convert", downloaded, vga, "--codepage", "850");
  tool("convert", downloaded, ega, "--codepage", "850", "--for", "ega");
  tool("convert", opened, fromOpened, "--codepage", "850");
  const wantVga = Buffer.from(fs.readFileSync(fromOpened));
  wantVga[0x41 * 16 + 5] ^= 0x80 >> 3;
  assert.deepEqual(fs.readFileSync(vga), wantVga, "the 8x16 of 850 as opened, but for its one change");
  assert.equal(fs.readFileSync(ega)[0x42 * 16] & 0x80, (bytes[glyphAt(1, 14, 0x42)] ^ 0x80) & 0x80, "the 8x14's change");
  if (!DOSBOX) return t.diagnostic("no dosbox: KEYB not run");
  const keyb = execFileSync(process.env.PYTHON3 || "python3", [path.join(SOURCE, "web/tests/editor_keyb.py"), downloaded, "850",
    vga, ega, BUILD, SOURCE]).toString();
  assert.equal(keyb, "vga 8x16: the CPI font\nega 8x14: the CPI font\n");
});

test("undo steps back across the code pages; a code page the CPI lacks is refused and the selector goes back", async () => {
  await page.keyboard.press("Escape");
  await page.focus("#grid");
  await page.keyboard.press("Control+z"); // the 8x8's pixel
  await page.keyboard.press("Control+z"); // the switch to 852
  assert.deepEqual(await shown(), { codePage: 850, size: 8 }, "back in 850, in the size chosen, which 850 has too");
  assert.equal(await page.isChecked('#font-pages input[value="850"]'), true);
  assert.equal(await savedMark(), "no", "the 8x8's pixel undone: no longer the bytes downloaded");
  await page.selectOption("#codepage", "866");
  await page.waitForFunction(() => /does not convert in code page 866/.test(document.getElementById("editor-message").textContent));
  assert.match(await page.textContent("#editor-message"), /\(the file holds code pages 437, 850 and 852\): the editor stays in code page 850\.$/);
  assert.equal(await page.inputValue("#codepage"), "850");
  await page.selectOption("#codepage", "437");
  await page.waitForFunction(() => window.glyphsetPage.editor.codePage === 437);
  assert.equal(await page.isChecked('#font-pages input[value="437"]'), true, "the selector switches the code page too");
});
