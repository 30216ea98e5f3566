// The editor's drawing tools, its selection, its refusals, undo with the
// code page and the saved mark, driven as a person would with the mouse and
// the keyboard; every step checked against the bytes of the .FNT it
// downloads.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { BUILD, SOURCE } = require("./browser.js");
const { startEditor, BUNDLED, gridPoint, mapPoint, P, TEST_FONT, rows, editorHelpers } = require("./editor_page.js");

const TOOL = path.join(BUILD, "glyphset-font");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "glyphset-tools-"));
let server;
let browser;
let page;
const { glyphOf, allCells, chooseCode, openFile, downloadOf } = editorHelpers(() => page, work);

before(async () => {
  ({ server, browser, page } = await startEditor());
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  await chooseCode(0x41);
});

after(async () => {
  await browser?.close();
  server?.kill("SIGINT");
  fs.rmSync(work, { recursive: true, force: true });
});

// The font as "Download .FNT" gives it; the focus goes back where it was.
async function downloaded() {
  const focused = await page.evaluate(() => document.activeElement?.id);
  const bytes = fs.readFileSync(await downloadOf("#save-fnt"));
  if (focused) await page.focus(`#${focused}`);
  return bytes;
}

// TEST_FONT with the glyphs of `glyphs` ({ code: rows }) in place.
function fontWith(glyphs) {
  const font = Buffer.from(TEST_FONT);
  for (const [code, glyph] of Object.entries(glyphs)) font.set(glyph, Number(code) * 16);
  return font;
}

async function gridAt(x, y) {
  const box = await page.locator("#grid").boundingBox();
  const point = gridPoint(x, y);
  return { x: box.x + point.x, y: box.y + point.y };
}

// A drag on the grid with `steps` move events between its ends.
async function drag(from, to, { button = "left", steps = 1, release = true } = {}) {
  const start = await gridAt(...from);
  const end = await gridAt(...to);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down({ button });
  await page.mouse.move(end.x, end.y, { steps });
  if (release) await page.mouse.up({ button });
}

async function click(at, button = "left") {
  await drag(at, at, { button, steps: 1 });
}

// Each case on 41h = P (rows 0: C1h, 7: 3Ch, 15: 01h): the tool's key and
// its drags, and the glyph they leave; every drag is one undo step.
const DRAWINGS = [
  ["a stroke with one move event across a row", "p", [[drag, [0, 3], [7, 3]]], { 0: 0xc1, 3: 0xff, 7: 0x3c, 15: 0x01 }],
  ["a diagonal stroke with one move event", "p", [[drag, [0, 8], [7, 15]]],
    { 0: 0xc1, 7: 0x3c, 8: 0x80, 9: 0x40, 10: 0x20, 11: 0x10, 12: 0x08, 13: 0x04, 14: 0x02, 15: 0x01 }],
  ["a stroke that starts on ink clears", "p", [[drag, [2, 7], [4, 7]]], { 0: 0xc1, 7: 0x04, 15: 0x01 }],
  ["the right button erases, even from paper", "p", [[drag, [3, 0], [7, 0], { button: "right" }]], { 0: 0xc0, 7: 0x3c, 15: 0x01 }],
  ["a line by Bresenham's rule", "l", [[drag, [0, 2], [7, 5], { steps: 6 }]],
    { 0: 0xc1, 2: 0xc0, 3: 0x30, 4: 0x0c, 5: 0x03, 7: 0x3c, 15: 0x01 }],
  ["a rectangle", "r", [[drag, [6, 12], [1, 9], { steps: 4 }]], { 0: 0xc1, 7: 0x3c, 9: 0x7e, 10: 0x42, 11: 0x42, 12: 0x7e, 15: 0x01 }],
  ["a filled rectangle", "f", [[drag, [1, 9], [6, 12], { steps: 4 }]], { 0: 0xc1, 7: 0x3c, 9: 0x7e, 10: 0x7e, 11: 0x7e, 12: 0x7e, 15: 0x01 }],
  ["a rectangle, then a flood fill inside it", "r", [[drag, [1, 9], [6, 12]], ["b"], [click, [3, 10]]],
    { 0: 0xc1, 7: 0x3c, 9: 0x7e, 10: 0x7e, 11: 0x7e, 12: 0x7e, 15: 0x01 }],
  ["a flood fill erasing with the right button takes 4 neighbours, not the diagonal", "l",
    [[drag, [0, 2], [7, 5]], ["b"], [click, [0, 2], "right"]], { 0: 0xc1, 3: 0x30, 4: 0x0c, 5: 0x03, 7: 0x3c, 15: 0x01 }],
  ["a flood fill of the ink of row 0 stops at its edge", "b", [[click, [0, 0], "right"]], { 0: 0x01, 7: 0x3c, 15: 0x01 }],
];

for (const [what, key, actions, expected] of DRAWINGS) {
  test(`${what}: the .FNT holds it, and undo takes each step back`, async () => {
    await page.focus("#grid");
    await page.keyboard.press(key);
    let steps = 0;
    for (const [act, ...args] of actions) {
      if (typeof act === "string") await page.keyboard.press(act);
      else {
        await act(...args);
        steps++;
      }
    }
    assert.deepEqual(await downloaded(), fontWith({ 0x41: rows(expected) }));
    for (let i = 0; i < steps; i++) await page.keyboard.press("Control+z");
    assert.deepEqual(await allCells(), TEST_FONT);
    await page.keyboard.press("p");
  });
}

test("a pen's eraser end erases", async () => {
  await page.keyboard.press("p");
  const pen = async (type, x) => {
    const at = await gridAt(x, 7);
    await page.dispatchEvent("#grid", type, { pointerType: "pen", pointerId: 3, isPrimary: true, bubbles: true,
      clientX: at.x, clientY: at.y, button: type === "pointermove" ? -1 : 5, buttons: type === "pointerup" ? 0 : 32 });
  };
  await pen("pointerdown", 0);
  await pen("pointermove", 7);
  await pen("pointerup", 7);
  assert.deepEqual(await downloaded(), fontWith({ 0x41: rows({ 0: 0xc1, 15: 0x01 }) }));
  await page.keyboard.press("Control+z");
  assert.deepEqual(await allCells(), TEST_FONT);
});

test("a pen stroke follows the coalesced events of one move, not a straight line to its end", async () => {
  await page.keyboard.press("p");
  const box = await page.locator("#grid").boundingBox();
  await page.evaluate(({ left, top }) => {
    const grid = document.getElementById("grid");
    const at = (type, x, y, init = {}) => new PointerEvent(type, { bubbles: true, pointerId: 9, isPrimary: true, buttons: 1,
      clientX: left + x * 20 + 10, clientY: top + y * 20 + 10, ...init });
    grid.dispatchEvent(at("pointerdown", 0, 2));
    grid.dispatchEvent(at("pointermove", 7, 5, { coalescedEvents: [at("pointermove", 0, 5), at("pointermove", 7, 5)] }));
    grid.dispatchEvent(at("pointerup", 7, 5, { buttons: 0 }));
  }, { left: box.x, top: box.y });
  assert.deepEqual(await downloaded(), fontWith({ 0x41: rows({ 0: 0xc1, 2: 0x80, 3: 0x80, 4: 0x80, 5: 0xff, 7: 0x3c, 15: 0x01 }) }));
  await page.keyboard.press("Control+z");
  assert.deepEqual(await allCells(), TEST_FONT);
});

test("a line is shown while it is dragged and enters the font only when it ends", async () => {
  await page.keyboard.press("l");
  await drag([0, 4], [7, 4], { steps: 3, release: false });
  const ink = await page.evaluate(() => Array.from(document.getElementById("grid").getContext("2d").getImageData(70, 90, 1, 1).data.slice(0, 3)));
  assert.deepEqual(ink, [20, 20, 20], "the line is drawn in the grid");
  assert.deepEqual(await glyphOf(0x41), P, "but not yet in the font");
  await page.mouse.up();
  assert.deepEqual(await glyphOf(0x41), rows({ 0: 0xc1, 4: 0xff, 7: 0x3c, 15: 0x01 }));
  assert.equal(await page.textContent("#grid-status"), "Line: 8 pixels changed.", "told to a screen reader");
  await page.keyboard.press("Control+z");
  await page.keyboard.press("p");
});

// The selection, step by step: [what is done, the glyphs expected after].
// 42h's rows 8 and 9 are B6h and D3h in TEST_FONT.
const G42 = Array.from(TEST_FONT.subarray(0x42 * 16, 0x43 * 16));
const with42 = (changes) => G42.map((row, y) => (y in changes ? changes[y] : row));
const SELECTION_STEPS = [
  ["drag a selection over row 7's ink", async () => {
    await page.keyboard.press("s");
    await drag([2, 7], [5, 7]);
  }, {}],
  ["ArrowDown twice moves it", async () => {
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
  }, { 0x41: rows({ 0: 0xc1, 9: 0x3c, 15: 0x01 }) }],
  ["ArrowRight", () => page.keyboard.press("ArrowRight"), { 0x41: rows({ 0: 0xc1, 9: 0x1e, 15: 0x01 }) }],
  ["Ctrl+C, then Ctrl+V in 42h pastes it where it was", async () => {
    await page.keyboard.press("Control+c");
    await chooseCode(0x42);
    await page.focus("#grid");
    await page.keyboard.press("Control+v");
  }, { 0x41: rows({ 0: 0xc1, 9: 0x1e, 15: 0x01 }), 0x42: with42({ 9: 0xdf }) }],
  ["the pasted pixels move with ArrowUp, leaving 42h's own", () => page.keyboard.press("ArrowUp"),
    { 0x41: rows({ 0: 0xc1, 9: 0x1e, 15: 0x01 }), 0x42: with42({ 8: 0xbe }) }],
  ["Delete clears the selection", () => page.keyboard.press("Delete"),
    { 0x41: rows({ 0: 0xc1, 9: 0x1e, 15: 0x01 }), 0x42: with42({ 8: 0xa0 }) }],
  ["without a selection (Escape), Ctrl+X cuts the whole glyph", async () => {
    await chooseCode(0x41);
    await page.focus("#grid");
    await page.keyboard.press("Escape");
    await page.keyboard.press("Control+x");
  }, { 0x41: rows({}), 0x42: with42({ 8: 0xa0 }) }],
  ["and Ctrl+V puts it into 43h", async () => {
    await chooseCode(0x43);
    await page.focus("#grid");
    await page.keyboard.press("Control+v");
  }, { 0x41: rows({}), 0x42: with42({ 8: 0xa0 }), 0x43: rows({ 0: 0xc1, 9: 0x1e, 15: 0x01 }) }],
];

test("the selection moves with the arrow keys, copies, pastes into another glyph, clears and cuts", async () => {
  await chooseCode(0x41);
  for (const [what, act, glyphs] of SELECTION_STEPS) {
    await act();
    assert.deepEqual(await downloaded(), fontWith(glyphs), what);
  }
  for (let i = 0; i < 8; i++) await page.keyboard.press("Control+z");
  assert.deepEqual(await allCells(), TEST_FONT);
  await page.keyboard.press("p");
});

test("Shift and the arrow keys select from the keyboard cursor; Delete clears what they chose", async () => {
  await chooseCode(0x41);
  await page.focus("#grid");
  await page.keyboard.press("s");
  for (const key of ["Shift+ArrowRight", "Shift+ArrowRight", "Shift+ArrowDown"]) await page.keyboard.press(key);
  assert.equal(await page.textContent("#grid-status"), "Selected columns 0-2, lines 0-1.");
  await page.keyboard.press("Delete");
  assert.deepEqual(await downloaded(), fontWith({ 0x41: rows({ 0: 0x01, 7: 0x3c, 15: 0x01 }) }));
  await page.keyboard.press("Control+z");
  for (const key of ["Escape", "ArrowUp", "ArrowLeft", "ArrowLeft", "p"]) await page.keyboard.press(key);
});

test("in the map, Ctrl+X, Ctrl+V and Delete act on whole glyphs; Cut is a button too", async () => {
  const glyph = (code) => Array.from(TEST_FONT.subarray(code * 16, code * 16 + 16));
  await chooseCode(0x44);
  await page.keyboard.press("Control+x");
  assert.deepEqual(await downloaded(), fontWith({ 0x44: rows({}) }));
  await chooseCode(0x45);
  await page.keyboard.press("Control+v");
  assert.deepEqual(await downloaded(), fontWith({ 0x44: rows({}), 0x45: glyph(0x44) }));
  await page.keyboard.press("Delete");
  assert.deepEqual(await downloaded(), fontWith({ 0x44: rows({}), 0x45: rows({}) }));
  await chooseCode(0x46);
  await page.click("#cut");
  await chooseCode(0x47);
  await page.keyboard.press("Control+c");
  await chooseCode(0x48);
  await page.keyboard.press("Control+v");
  assert.deepEqual(await downloaded(), fontWith({ 0x44: rows({}), 0x45: rows({}), 0x46: rows({}), 0x48: glyph(0x47) }));
  for (let i = 0; i < 5; i++) await page.keyboard.press("Control+z");
  assert.deepEqual(await allCells(), TEST_FONT);
});

test("zoom: the buttons and Ctrl+wheel, whole pixels each; drawing still hits the pixel pointed at", async () => {
  await chooseCode(0x41);
  await page.click("#zoom-in");
  assert.equal(await page.textContent("#zoom-level"), "24x");
  assert.deepEqual(await page.evaluate(() => [document.getElementById("grid").width, document.getElementById("grid").getBoundingClientRect().width]), [217, 217]);
  const box = await page.locator("#grid").boundingBox();
  const at = gridPoint(3, 5, 24);
  await page.mouse.click(box.x + at.x, box.y + at.y);
  assert.deepEqual(await glyphOf(0x41), rows({ 0: 0xc1, 5: 0x10, 7: 0x3c, 15: 0x01 }));
  await page.keyboard.press("Control+z");
  await page.mouse.move(box.x + 20, box.y + 20);
  await page.keyboard.down("Control");
  await page.mouse.wheel(0, 100);
  await page.keyboard.up("Control");
  await page.waitForFunction(() => document.getElementById("zoom-level").textContent === "20x");
});

test("a file that is no font is refused, the open font stays, and its .FNT is still 4,096 bytes", async () => {
  await chooseCode(0x41);
  await page.click('#tools [data-tool="invert"]');
  const before = await downloaded();
  const random = Buffer.from(Array.from({ length: 1000 }, (_, i) => (i * 151 + 17) & 0xff));
  for (const [name, bytes] of [["random.bin", random], ["empty.fnt", Buffer.alloc(0)], ["web.png", fs.readFileSync(path.join(SOURCE, "docs/web.png"))]]) {
    await page.setInputFiles("#edit-file", { name, mimeType: "application/octet-stream", buffer: bytes });
    await page.waitForFunction((n) => document.getElementById("editor-message").textContent.startsWith(`${n} could not be opened: it is no font`), name);
    assert.equal(await page.textContent("#edit-name"), "TEST.FNT", name);
    const fnt = await downloaded();
    assert.equal(fnt.length, 4096, name);
    assert.deepEqual(fnt, before, name);
  }
  await page.keyboard.press("Control+z");
});

test("the file open, given again, reverts to it as one step; a file dropped on the editor opens", async () => {
  await chooseCode(0x41);
  await page.click('#tools [data-tool="invert"]');
  const edited = await allCells();
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  assert.match(await page.textContent("#editor-message"), /opened again/);
  assert.deepEqual(await downloaded(), TEST_FONT);
  await page.keyboard.press("Control+z");
  assert.deepEqual(await allCells(), edited);
  await page.keyboard.press("Control+y");

  const dropped = Buffer.from(TEST_FONT).fill(0x18, 0x41 * 16, 0x42 * 16);
  const transfer = await page.evaluateHandle((bytes) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(bytes)], "DROPPED.FNT"));
    return data;
  }, Array.from(dropped));
  await page.dispatchEvent("#map", "drop", { dataTransfer: transfer });
  await page.waitForFunction(() => document.getElementById("edit-name").textContent === "DROPPED.FNT");
  assert.deepEqual(await downloaded(), dropped);
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
});

test("undo across a code page change gives back the code page, the labels and the PSF2's table", async () => {
  const psf = "/usr/share/consolefonts/Lat2-Terminus16.psf.gz";
  await page.selectOption("#codepage", "437");
  await openFile("#edit-file", path.basename(psf), fs.readFileSync(psf));
  const host = (cp, command = "convert", from = psf) => {
    const out = path.join(work, `HOST${cp}.${command === "convert" ? "FNT" : "psf"}`);
    execFileSync(TOOL, [command, from, out, "--codepage", String(cp)]);
    return fs.readFileSync(out);
  };
  await page.selectOption("#codepage", "850");
  await page.waitForFunction(() => /converted again in code page 850/.test(document.getElementById("editor-message").textContent));
  await chooseCode(0x9b);
  assert.match(await page.textContent("#grid-code"), /^9Bh: ø U\+00F8 LATIN SMALL LETTER O WITH STROKE$/);
  await page.keyboard.press("Control+z");
  assert.equal(await page.inputValue("#codepage"), "437");
  assert.equal(await page.textContent("#editor-message"), "Undone: the font is in code page 437 again.");
  assert.equal(await page.textContent("#grid-code"), "9Bh: ¢ U+00A2 CENT SIGN");
  await page.hover("#map", { position: mapPoint(0x41) });
  assert.equal(await page.textContent("#map-info"), "41h: A U+0041 LATIN CAPITAL LETTER A");
  const fnt = await downloaded();
  assert.deepEqual(fnt, host(437));
  const psf2 = fs.readFileSync(await downloadOf("#save-psf"));
  assert.deepEqual(psf2, host(437, "export", path.join(work, "HOST437.FNT")));
  await page.keyboard.press("Control+y");
  assert.equal(await page.inputValue("#codepage"), "850");
  await page.keyboard.press("Control+z");
});

test("one code page for the whole editor: the second font follows it, a bundled font brings its own, a refusal puts it back", async () => {
  const psf = "/usr/share/consolefonts/Lat2-Terminus16.psf.gz";
  const host = (cp) => {
    const out = path.join(work, `SECOND${cp}.FNT`);
    execFileSync(TOOL, ["convert", psf, out, "--codepage", String(cp)]);
    return fs.readFileSync(out);
  };
  const glyph = (font, code) => Array.from(font.subarray(code * 16, code * 16 + 16));
  await page.selectOption("#codepage", "437");
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  await page.setInputFiles("#second-file", { name: path.basename(psf), mimeType: "application/octet-stream", buffer: fs.readFileSync(psf) });
  await page.waitForFunction(() => /is open as the second font/.test(document.getElementById("editor-message").textContent));
  await page.selectOption("#codepage", "850");
  await page.waitForFunction(() => window.glyphsetPage.editor.second?.codePage === 850);
  assert.notDeepEqual(glyph(host(850), 0xd5), glyph(host(437), 0xd5), "D5h is another character in CP850");
  await chooseCode(0xd5);
  await page.click("#take");
  assert.deepEqual(await glyphOf(0xd5), glyph(host(850), 0xd5), "the glyph of CP850's D5h, not CP437's");
  await page.keyboard.press("Control+z");
  await page.keyboard.press("Control+z");
  await page.waitForFunction(() => window.glyphsetPage.editor.second?.codePage === 437);

  // A bundled font given as it is keeps its own code page, whatever the selector said.
  await page.selectOption("#edit-bundled", "VGA866.FNT");
  await page.click("#edit-open-bundled");
  await page.waitForFunction(() => document.getElementById("edit-name").textContent === "VGA866.FNT");
  assert.equal(await page.inputValue("#codepage"), "866");
  const vga866 = path.join(BUILD, "web/fonts/VGA866.FNT");
  const hostPsf = path.join(work, "VGA866.psf");
  execFileSync(TOOL, ["export", vga866, hostPsf, "--codepage", "866"]);
  await page.fill("#save-name", "VGA866.FNT");
  assert.deepEqual(fs.readFileSync(await downloadOf("#save-psf")), fs.readFileSync(hostPsf), "the PSF2 says Cyrillic at 80h");

  // A CPI of CP850 alone does not convert in CP437: the selector goes back.
  const cpi = path.join(work, "ONLY850.CPI");
  const fonts = path.join(BUILD, "web/fonts");
  execFileSync(TOOL, ["export", path.join(fonts, "VGA850.FNT"), cpi, "--codepage", "850", "--with-8x14", path.join(fonts, "VGA850E.FNT")]);
  await page.selectOption("#codepage", "850");
  await openFile("#edit-file", "ONLY850.CPI", fs.readFileSync(cpi));
  await page.selectOption("#codepage", "437");
  await page.waitForFunction(() => /does not convert in code page 437/.test(document.getElementById("editor-message").textContent));
  assert.equal(await page.inputValue("#codepage"), "850");
  assert.match(await page.textContent("#editor-message"), /the editor stays in code page 850\.$/);
  assert.deepEqual(await allCells(), fs.readFileSync(path.join(fonts, "VGA850.FNT")));
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  await page.selectOption("#codepage", "437");
  await chooseCode(0x41);
});

// Each step, in the order a user might take them on TEST.FNT's 41h (8
// pixels of ink), and the words a screen reader is given.
const TOLD = [
  ["#grid", "Control+c", "8 by 16 pixels copied."],
  ["#grid", "Delete", "Cleared: 8 pixels changed."],
  ["#grid", "Control+v", "Pasted: 8 pixels changed."],
  ["#grid", "ArrowRight", "Selection moved to column 1, line 0: 6 pixels changed."],
  ["#grid", "Escape", "Selection ended."],
  ["#grid", "Control+z", "Undone: step 2 of 3."],
  ["#grid", "Control+y", "Redone: step 3 of 3."],
  ["#grid", "Control+y", "Nothing to redo."],
  ["#invert", null, "Glyph 41h, A inverted."],
  ["#left", null, "Glyph 41h, A shifted left."],
  ["#map", "Alt+ArrowRight", "Glyph 41h, A shifted right."],
  ["#grid", "i", "Glyph 41h, A inverted."],
  ["#map", "i", "Glyph 41h, A inverted."],
  ["#map", "Delete", "Glyph 41h, A cleared."],
  ["#map", "Control+x", "1 glyph cut: copied and cleared."],
  ["#grid", "l", null],
  ["#grid", "Enter", "The line begins at line 0, column 0: move to its end and press Enter."],
  ["#grid", "ArrowDown", "Line 1, column 0: paper, from line 0, column 0"],
  ["#grid", "Enter", "Line: 2 pixels changed."],
  ["#grid", "b", null],
  ["#grid", "ArrowRight", "Line 1, column 1: paper"],
  ["#grid", "Enter", "Flood fill: 126 pixels changed."],
  ["#grid", "p", null],
];

test("every step is told to a screen reader, and the keyboard draws lines and fills", async () => {
  await page.click("#edit-blank");
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  await chooseCode(0x41);
  for (const [where, key, words] of TOLD) {
    if (where.startsWith("#grid") || where === "#map") await page.focus(where);
    if (key) await page.keyboard.press(key);
    else await page.click(`#tools [data-tool="${where.slice(1)}"]`);
    if (words) assert.equal(await page.textContent("#grid-status"), words, `${where} ${key}`);
  }
  assert.deepEqual(await glyphOf(0x41), new Array(16).fill(0xff), "the line down column 0, then the fill of the rest from (1, 1)");
});

// The map's keys from a code, and where they go.
const MAP_KEYS = [
  [0x41, "Home", 0x40], [0x41, "End", 0x4f], [0x41, "Control+Home", 0x00], [0x41, "Control+End", 0xff],
  [0x41, "PageDown", 0xc1], [0xc1, "PageDown", 0xff], [0x41, "PageUp", 0x00], [0x41, "ArrowUp", 0x31],
];

test("the map's Home, End, PgUp and PgDn move, Shift chooses, Ctrl+A chooses all; a paste past FFh says what did not fit", async () => {
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  const current = () => page.evaluate(() => window.glyphsetPage.editor.map.current);
  for (const [from, key, to] of MAP_KEYS) {
    await chooseCode(from);
    await page.keyboard.press(key);
    assert.equal(await current(), to, `${key} from ${from.toString(16)}h`);
  }
  await chooseCode(0x30);
  await page.keyboard.press("Shift+End");
  await page.keyboard.press("Shift+ArrowLeft");
  await page.keyboard.press("Shift+ArrowLeft");
  await page.keyboard.press("Shift+ArrowLeft");
  await page.keyboard.press("Shift+ArrowLeft");
  await page.keyboard.press("Shift+ArrowLeft");
  assert.match(await page.textContent("#map-info"), /^3Ah: : U\+003A COLON; 11 glyphs chosen$/);
  await page.keyboard.press("Shift+ArrowLeft");
  await page.keyboard.press("Control+c");
  assert.equal(await page.textContent("#grid-status"), "10 glyphs copied.");
  await chooseCode(0xfa);
  await page.keyboard.press("Control+v");
  assert.equal(await page.textContent("#grid-status"), "6 glyphs pasted at FAh, ·; 4 glyphs did not fit below 100h and were not pasted.");
  assert.deepEqual(await downloaded(), Buffer.concat([TEST_FONT.subarray(0, 0xfa0), TEST_FONT.subarray(0x300, 0x360)]));
  await page.keyboard.press("Control+a");
  assert.match(await page.textContent("#map-info"), /; 256 glyphs chosen$/);
  await page.keyboard.press("Delete");
  assert.equal(await page.textContent("#grid-status"), "256 glyphs cleared.");
  assert.deepEqual(await allCells(), Buffer.alloc(4096));
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  await chooseCode(0x41);
});

// DOSBox's KEYB, a real consumer of CPI files, where DOSBox is installed.
const DOSBOX = ["/usr/bin/dosbox", "/usr/local/bin/dosbox"].find((file) => fs.existsSync(file));

test("CPI, BDF, hex, OTB and TTF downloads are the tool's export of the same .FNT; the tool reads the edit back, KEYB loads the CPI", async (t) => {
  await page.selectOption("#edit-bundled", "VGA850E.FNT");
  await page.click("#edit-open-bundled");
  await page.waitForFunction(() => document.getElementById("edit-name").textContent === "VGA850E.FNT");
  assert.equal(await page.inputValue("#codepage"), "850");
  await chooseCode(0x41);
  await page.click('#tools [data-tool="bold"]'); // in the lines it had: the EGA cut still takes it
  await page.fill("#save-name", "EDITED.FNT");
  const fnt = await downloadOf("#save-fnt");
  const opened = fs.readFileSync(path.join(BUILD, "web/fonts/VGA850E.FNT"));
  assert.notDeepEqual(fs.readFileSync(fnt).subarray(0x410, 0x420), opened.subarray(0x410, 0x420));
  const tool = (...args) => execFileSync(TOOL, args, { stdio: "ignore" });
  for (const extension of ["CPI", "BDF", "HEX", "OTB", "TTF"]) {
    const file = await downloadOf(`#save-${extension.toLowerCase()}`);
    assert.equal(path.basename(file), `EDITED.${extension}`);
    const host = path.join(work, `HOST.${extension}`);
    tool("export", fnt, host, "--codepage", "850");
    assert.deepEqual(fs.readFileSync(file), fs.readFileSync(host), `the ${extension} is the tool's`);
    const back = path.join(work, `BACK-${extension}.FNT`);
    tool("convert", file, back, "--codepage", "850");
    assert.deepEqual(fs.readFileSync(back), fs.readFileSync(fnt), `the tool reads the ${extension} back as the .FNT`);
  }
  const hostEga = path.join(work, "HOST-EGA.FNT");
  tool("convert", fnt, hostEga, "--codepage", "850", "--for", "ega");
  for (const extension of ["CPI", "OTB", "TTF"]) {
    const ega = path.join(work, `BACK-EGA-${extension}.FNT`);
    tool("convert", path.join(work, `EDITED.${extension}`), ega, "--codepage", "850", "--for", "ega");
    assert.deepEqual(fs.readFileSync(ega), fs.readFileSync(hostEga), `the ${extension}'s 8x14 is the EGA cut of the edited font`);
  }
  if (!DOSBOX) t.diagnostic("no dosbox: KEYB not run");
  else {
    const said = execFileSync(process.env.PYTHON3 || "python3", [path.join(SOURCE, "web/tests/editor_keyb.py"),
      path.join(work, "EDITED.CPI"), "850", fnt, hostEga, BUILD, SOURCE]).toString();
    assert.equal(said, "vga 8x16: the CPI font\nega 8x14: the CPI font\n");
  }

  // A font inked over all 16 lines has no EGA cut: its CPI holds the 8x16 alone, as the tool's does, and says so.
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  await page.fill("#save-name", "TALL.FNT");
  const tallFnt = await downloadOf("#save-fnt");
  for (const [extension, told] of [["CPI", /the font has no EGA cut.*the CPI holds an 8x16 font alone/], ["OTB", /the font has no EGA cut/],
    ["TTF", /the font has no EGA cut/]]) {
    const hostTall = path.join(work, `HOST-TALL.${extension}`);
    tool("export", tallFnt, hostTall, "--codepage", "850");
    const tall = await downloadOf(`#save-${extension.toLowerCase()}`);
    assert.deepEqual(fs.readFileSync(tall), fs.readFileSync(hostTall), `the 8x16-alone ${extension} is the tool's`);
    assert.match(await page.textContent("#save-message"), told);
  }
  await page.selectOption("#codepage", "437");
  await chooseCode(0x41);
});

test("three sizes: a glyph changed in each, and the CPI holds each change; the tool and KEYB read them back", async () => {
  const tool = (...args) => execFileSync(TOOL, args, { stdio: "ignore" });
  const opened = path.join(BUILD, "web/fonts/VGA850E.FNT");
  await page.selectOption("#edit-bundled", "VGA850E.FNT");
  await page.click("#edit-open-bundled");
  await page.waitForFunction(() => document.getElementById("edit-name").textContent === "VGA850E.FNT");
  // One pixel of one glyph in each size, from the keyboard: `key` chooses the size.
  const CHANGES = [["2", 0x42, 0, 0, "Editing the 8x14 font: made as the EGA cut of the 8x16."], ["3", 0x43, 1, 1, "Editing the 8x8 font: made blank."],
    ["1", 0x41, 3, 5, "Editing the 8x16 font."]];
  for (const [key, code, x, y, told] of CHANGES) {
    await chooseCode(code);
    await page.keyboard.press(key);
    assert.equal(await page.textContent("#grid-status"), told);
    await page.focus("#grid");
    for (let i = 0; i < 15; i++) await page.keyboard.press(i < 7 ? "ArrowLeft" : "ArrowUp"); // from wherever the cursor was
    for (let i = 0; i < 8; i++) await page.keyboard.press("ArrowUp");
    for (let i = 0; i < x; i++) await page.keyboard.press("ArrowRight");
    for (let i = 0; i < y; i++) await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Space");
  }
  await page.fill("#save-name", "SIZES.FNT");
  const fnt = fs.readFileSync(await downloadOf("#save-fnt"));
  const cpi = await downloadOf("#save-cpi");
  const want = Buffer.from(fs.readFileSync(opened));
  want[0x41 * 16 + 5] ^= 0x80 >> 3;
  assert.deepEqual(fnt, want, "the .FNT is the 8x16 alone");
  const cut = path.join(work, "OPENED-EGA.FNT");
  tool("convert", opened, cut, "--codepage", "850", "--for", "ega");
  const wantEga = Buffer.from(fs.readFileSync(cut));
  wantEga[0x42 * 16] ^= 0x80;
  const [back, backEga] = [path.join(work, "SIZES-BACK.FNT"), path.join(work, "SIZES-EGA.FNT")];
  tool("convert", cpi, back, "--codepage", "850");
  tool("convert", cpi, backEga, "--codepage", "850", "--for", "ega");
  assert.deepEqual(fs.readFileSync(back), want, "the CPI's 8x16");
  assert.deepEqual(fs.readFileSync(backEga), wantEga, "the CPI's 8x14: the EGA cut with its own change");
  const small = Buffer.alloc(2048);
  small[0x43 * 8 + 1] = 0x40;
  assert.ok(fs.readFileSync(cpi).includes(small), "the CPI's 8x8: blank but for its one change");
  // The OpenType fonts take the editor's 8x14 as their 14-pixel strike, as the tool takes --with-8x14.
  for (const extension of ["OTB", "TTF"]) {
    const file = await downloadOf(`#save-${extension.toLowerCase()}`);
    const host = path.join(work, `SIZES-HOST.${extension}`);
    tool("export", path.join(work, "SIZES.FNT"), host, "--codepage", "850", "--with-8x14", backEga);
    assert.deepEqual(fs.readFileSync(file), fs.readFileSync(host), `the ${extension} is the tool's, with the 8x14 made`);
    const strike = path.join(work, `SIZES-EGA-${extension}.FNT`);
    tool("convert", file, strike, "--codepage", "850", "--for", "ega");
    assert.deepEqual(fs.readFileSync(strike), wantEga, `the ${extension}'s 14-pixel strike: the 8x14 with its own change`);
  }
  if (DOSBOX) {
    const keyb = execFileSync(process.env.PYTHON3 || "python3", [path.join(SOURCE, "web/tests/editor_keyb.py"), cpi, "850",
      back, backEga, BUILD, SOURCE]).toString();
    assert.equal(keyb, "vga 8x16: the CPI font\nega 8x14: the CPI font\n");
  }
  await page.keyboard.press("Control+z"); // the 8x16's pixel
  await page.keyboard.press("Control+z"); // the 8x8's pixel
  await page.keyboard.press("Control+z"); // the 8x8 made: back to the 8x16
  assert.equal(await page.isChecked('input[name="font-size"][value="16"]'), true);
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  await page.selectOption("#codepage", "437");
  await chooseCode(0x41);
});

test("a CPI of three sizes opens with them all; downloaded unchanged it is the same bytes, and one pixel of its 8x8 is one byte", async () => {
  const fonts = path.join(BUILD, "web/fonts");
  const cpi = path.join(work, "SIZES3.CPI");
  execFileSync(TOOL, ["export", path.join(fonts, "VGA850E.FNT"), cpi, "--codepage", "850", "--with-8x8",
    "/usr/share/consolefonts/Lat15-VGA8.psf.gz"], { stdio: "ignore" });
  await page.selectOption("#codepage", "850");
  await openFile("#edit-file", "SIZES3.CPI", fs.readFileSync(cpi));
  await page.fill("#save-name", "SIZES3.CPI");
  for (const [key, told] of [["3", "Editing the 8x8 font."], ["2", "Editing the 8x14 font."]]) {
    await page.focus("#map");
    await page.keyboard.press(key);
    assert.equal(await page.textContent("#grid-status"), told, "the file's own size: none made");
  }
  const same = fs.readFileSync(await downloadOf("#save-cpi"));
  assert.deepEqual(same, fs.readFileSync(cpi), "the CPI as the tool wrote it");
  await chooseCode(0x43);
  await page.keyboard.press("3");
  await page.focus("#grid");
  for (let i = 0; i < 23; i++) await page.keyboard.press(i < 7 ? "ArrowLeft" : "ArrowUp");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Space");
  const changed = fs.readFileSync(await downloadOf("#save-cpi"));
  const differ = [...changed.keys()].filter((i) => changed[i] !== same[i]);
  assert.equal(differ.length, 1, `one byte differs: ${differ}`);
  assert.equal(changed[differ[0]] ^ same[differ[0]], 0x40, "the pixel at column 1");
  await page.keyboard.press("1");
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  await page.selectOption("#codepage", "437");
  await chooseCode(0x41);
});

test("saved: a download, 500 changes, undo back to the downloaded bytes, and it counts as saved", async () => {
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  await page.click('#tools [data-tool="bold"]');
  const saved = await downloaded();
  const mark = () => page.evaluate(() => document.body.dataset.editorSaved);
  assert.equal(await mark(), "yes");
  await page.focus("#grid");
  for (let i = 0; i < 500; i++) await page.keyboard.press("Space"); // 500 steps, the last 400 kept
  assert.equal(await mark(), "yes", "500 toggles of one pixel give the downloaded bytes back");
  for (let i = 0; i < 3; i++) await page.keyboard.press("Control+z");
  assert.equal(await mark(), "no");
  await page.keyboard.press("Control+z");
  assert.equal(await mark(), "yes");
  assert.deepEqual(await allCells(), saved);
});

test("a reload right after a stroke keeps it, and the grid's keys are announced", async () => {
  await chooseCode(0x41);
  await drag([0, 5], [7, 5]);
  const edited = await allCells();
  await page.reload();
  await page.waitForFunction(() => /is back/.test(document.getElementById("editor-message").textContent));
  assert.deepEqual(await allCells(), edited);
  const other = Buffer.from(TEST_FONT).fill(0x66, 0, 16);
  await openFile("#edit-file", "OTHER.FNT", other);
  await page.reload();
  await page.waitForFunction(() => /Your work on OTHER\.FNT is back/.test(document.getElementById("editor-message").textContent));
  assert.deepEqual(await allCells(), other);
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  await drag([0, 5], [7, 5]);
  await page.focus("#grid");
  await page.keyboard.press("ArrowDown");
  assert.equal(await page.textContent("#grid-status"), "Line 1, column 0: paper");
  await page.keyboard.press("Space");
  assert.equal(await page.textContent("#grid-status"), "Line 1, column 0: ink");
});

// Work kept by the page before states carried their code page: whole fonts
// alone, and an index for the saved one that could go below zero.
async function keepOldWork(states) {
  await page.waitForFunction(() => document.body.dataset.editorStored === "yes");
  await page.evaluate((list) => new Promise((resolve, reject) => {
    localStorage.clear();
    const request = indexedDB.open("glyphset-editor", 1);
    request.onsuccess = () => {
      const tx = request.result.transaction("work", "readwrite");
      const work = { states: list.map((bytes) => new Uint8Array(bytes)), at: list.length - 1, savedAt: -3, source: null,
        codePage: 437, place: 0, second: null, name: "OLD.FNT", saveName: "OLD.FNT" };
      tx.objectStore("work").put(work, "current");
      tx.oncomplete = resolve;
      tx.onerror = () => reject(tx.error);
    };
  }), states.map((state) => Array.from(state)));
  await page.reload();
  await page.waitForFunction(() => /is (back|open)/.test(document.getElementById("editor-message").textContent));
}

test("work kept by the older page comes back; a kept state that is no font does not", async () => {
  const edited = Buffer.from(TEST_FONT).fill(0x55, 0, 16);
  await keepOldWork([TEST_FONT, edited]);
  assert.equal(await page.textContent("#edit-name"), "OLD.FNT");
  assert.deepEqual(await downloaded(), edited);
  await page.keyboard.press("Control+z");
  assert.deepEqual(await allCells(), TEST_FONT);
  await keepOldWork([TEST_FONT, Buffer.alloc(1000)]);
  assert.equal(await page.textContent("#edit-name"), BUNDLED[0]);
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
});

test("the glyph as opened shows faintly under the grid, switched on and off", async () => {
  await chooseCode(0x41);
  await page.focus("#grid");
  await page.keyboard.press("Delete"); // 41h blank, as opened it had ink at (0, 0)
  const colour = () => page.evaluate(() => Array.from(document.getElementById("grid").getContext("2d").getImageData(10, 10, 1, 1).data.slice(0, 3)));
  await page.check("#underlay");
  assert.deepEqual(await colour(), [190, 200, 230]);
  await page.uncheck("#underlay");
  assert.deepEqual(await colour(), [255, 255, 255]);
});
