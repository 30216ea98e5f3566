// The font editor on the page, driven as a person would: mouse, keyboard,
// the tool buttons, the downloads, a reload; then the edited font on the
// emulated VGA and EGA, read back from the screen's pixels. The bytes
// expected are written out here, or come from the host tool and the font
// files themselves.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { BUILD, waitForRuns } = require("./browser.js");
const { startEditor, screenGlyph, stageEditorPicture, BUNDLED, mapPoint, gridPoint, P, TEST_FONT, rows, editorHelpers } = require("./editor_page.js");

const FIRST = BUNDLED[0];
const FIRST_CP = Number(FIRST.match(/\d+/)[0]);
const FIRST_FONT = fs.readFileSync(path.join(BUILD, "web/fonts", FIRST));
const TOOL = path.join(BUILD, "glyphset-font");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "glyphset-editor-"));

let server;
let browser;
let context;
let page;
let baseUrl;

const { glyphOf, allCells, chooseCode, openFile, downloadOf } = editorHelpers(() => page, work);

before(async () => {
  ({ server, url: baseUrl, browser, context, page } = await startEditor());
});

after(async () => {
  await browser?.close();
  server?.kill("SIGINT");
  fs.rmSync(work, { recursive: true, force: true });
});

test("the editor opens the first bundled font; the map names each code's character", async () => {
  assert.deepEqual(await allCells(), FIRST_FONT);
  if (FIRST_CP === 437) {
    await page.hover("#map", { position: mapPoint(0xc4) });
    assert.equal(await page.textContent("#map-info"), "C4h: ─ U+2500 BOX DRAWINGS LIGHT HORIZONTAL");
  }
});

// The zoomed glyph's colours (glyph_view.js) at font pixel (x, y).
async function gridColour(x, y) {
  return page.evaluate(({ x, y }) => Array.from(document.getElementById("grid").getContext("2d").getImageData(x * 20 + 10, y * 20 + 10, 1, 1).data.slice(0, 3)), { x, y });
}

test("the glyph grid shows the 9th column a VGA repeats for C0h-DFh, and marks lines 14-15", async () => {
  const line = FIRST_FONT.subarray(0xc4 * 16, 0xc5 * 16).findIndex((row) => row & 1);
  assert.ok(line >= 0, "C4h has ink in its 8th column");
  await chooseCode(0xc4);
  assert.deepEqual(await gridColour(8, line), [110, 110, 150], "C4h: the 9th column repeats the 8th");
  const plain = FIRST_FONT.subarray(0x41 * 16, 0x42 * 16).findIndex((row) => row & 1);
  await chooseCode(0x41);
  assert.deepEqual(await gridColour(8, plain >= 0 ? plain : 0), [225, 225, 235], "41h: the 9th column stays blank");
  await chooseCode(0x20);
  assert.deepEqual(await gridColour(0, 13), [255, 255, 255]);
  for (const y of [14, 15]) assert.ok(["255,225,200", "245,210,180"].includes((await gridColour(0, y)).join()), `line ${y}`);
});

test("a stroke of the mouse sets or clears as its first pixel was; the keyboard toggles", async () => {
  await page.click("#edit-blank");
  await chooseCode(0x41);
  const drag = async (from, to) => {
    await page.hover("#grid", { position: gridPoint(...from) });
    await page.mouse.down();
    const box = await page.locator("#grid").boundingBox();
    const end = gridPoint(...to);
    await page.mouse.move(box.x + end.x, box.y + end.y, { steps: 12 });
    await page.mouse.up();
  };
  await drag([0, 0], [7, 0]); // sets the whole top line
  assert.deepEqual(await glyphOf(0x41), rows({ 0: 0xff }));
  await drag([3, 0], [3, 5]); // starts on ink: clears
  assert.deepEqual(await glyphOf(0x41), rows({ 0: 0xef }));
  await drag([3, 2], [3, 4]); // starts on paper: sets
  assert.deepEqual(await glyphOf(0x41), rows({ 0: 0xef, 2: 0x10, 3: 0x10, 4: 0x10 }));

  // A finger or a pen sends the same pointer events: a touch stroke down
  // column 7 from line 10 (paper) sets it.
  const box = await page.locator("#grid").boundingBox();
  const touch = (type, y) => page.dispatchEvent("#grid", type, { pointerType: "touch", pointerId: 7, isPrimary: true,
    bubbles: true, clientX: box.x + gridPoint(7, y).x, clientY: box.y + gridPoint(7, y).y, buttons: 1 });
  await touch("pointerdown", 10);
  await touch("pointermove", 11);
  await touch("pointermove", 12);
  await touch("pointerup", 12);
  assert.deepEqual(await glyphOf(0x41), rows({ 0: 0xef, 2: 0x10, 3: 0x10, 4: 0x10, 10: 0x01, 11: 0x01, 12: 0x01 }));
  await page.keyboard.press("Control+z");

  await page.focus("#grid");
  for (let i = 0; i < 8; i++) await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Space");
  for (let i = 0; i < 7; i++) await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Space");
  assert.deepEqual(await glyphOf(0x41), rows({ 0: 0xef, 2: 0x10, 3: 0x10, 4: 0x10, 8: 0x81 }));
  await page.keyboard.press("Space");
  assert.deepEqual(await glyphOf(0x41), rows({ 0: 0xef, 2: 0x10, 3: 0x10, 4: 0x10, 8: 0x80 }));
});

// Each tool on the pattern P (rows 0: C1h, 7: 3Ch, 15: 01h), then undone.
const TOOL_CASES = [
  ["up", false, { 6: 0x3c, 14: 0x01 }],
  ["up", true, { 6: 0x3c, 14: 0x01, 15: 0xc1 }],
  ["down", false, { 1: 0xc1, 8: 0x3c }],
  ["down", true, { 0: 0x01, 1: 0xc1, 8: 0x3c }],
  ["left", false, { 0: 0x82, 7: 0x78, 15: 0x02 }],
  ["left", true, { 0: 0x83, 7: 0x78, 15: 0x02 }],
  ["right", false, { 0: 0x60, 7: 0x1e }],
  ["right", true, { 0: 0xe0, 7: 0x1e, 15: 0x80 }],
  ["mirrorH", false, { 0: 0x83, 7: 0x3c, 15: 0x80 }],
  ["mirrorV", false, { 0: 0x01, 8: 0x3c, 15: 0xc1 }],
  ["invert", false, { ...Object.fromEntries(Array.from({ length: 16 }, (_, y) => [y, 0xff])), 0: 0x3e, 7: 0xc3, 15: 0xfe }],
  ["bold", false, { 0: 0xe1, 7: 0x3e, 15: 0x01 }],
  ["clear", false, {}],
  ["fill", false, Object.fromEntries(Array.from({ length: 16 }, (_, y) => [y, 0xff]))],
];

test("shift, mirror, invert, bold, clear and fill give the expected bytes, and each is undone", async () => {
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  await chooseCode(0x41);
  assert.deepEqual(await glyphOf(0x41), P);
  for (const [tool, wrap, expected] of TOOL_CASES) {
    await page.setChecked("#wrap", wrap);
    await page.click(`#tools [data-tool="${tool}"]`);
    assert.deepEqual(await glyphOf(0x41), rows(expected), `${tool}${wrap ? " with wrap" : ""}`);
    await page.keyboard.press("Control+z");
    assert.deepEqual(await glyphOf(0x41), P, `${tool} undone`);
  }
  assert.deepEqual(await allCells(), TEST_FONT, "the other glyphs are untouched");
});

test("a tool changes every chosen glyph: shift-click and drag choose several", async () => {
  await chooseCode(0x50);
  await chooseCode(0x53, ["Shift"]);
  await page.click('#tools [data-tool="invert"]');
  for (let code = 0x4f; code <= 0x54; code++) {
    const original = Array.from(TEST_FONT.subarray(code * 16, code * 16 + 16));
    const chosen = code >= 0x50 && code <= 0x53;
    assert.deepEqual(await glyphOf(code), chosen ? original.map((b) => b ^ 0xff) : original, `code ${code}`);
  }
  await page.keyboard.press("Control+z");
  const box = await page.locator("#map").boundingBox();
  const [from, to] = [mapPoint(0x60), mapPoint(0x62)];
  await page.mouse.move(box.x + from.x, box.y + from.y);
  await page.mouse.down();
  await page.mouse.move(box.x + to.x, box.y + to.y, { steps: 5 });
  await page.mouse.up();
  await page.click('#tools [data-tool="clear"]');
  for (const code of [0x60, 0x61, 0x62]) assert.deepEqual(await glyphOf(code), rows({}), `code ${code}`);
  assert.notDeepEqual(await glyphOf(0x63), rows({}));
  await page.keyboard.press("Control+z");
  assert.deepEqual(await allCells(), TEST_FONT);
});

test("undo and redo walk several steps, back to the opened font and no further", async () => {
  await chooseCode(0x41);
  const steps = ["invert", "mirrorH", "bold"];
  const seen = [P];
  for (const tool of steps) {
    await page.click(`#tools [data-tool="${tool}"]`);
    seen.push(await glyphOf(0x41));
  }
  assert.deepEqual(seen.slice(1), [rows({ ...Object.fromEntries(Array.from({ length: 16 }, (_, y) => [y, 0xff])), 0: 0x3e, 7: 0xc3, 15: 0xfe }),
    rows({ ...Object.fromEntries(Array.from({ length: 16 }, (_, y) => [y, 0xff])), 0: 0x7c, 7: 0xc3, 15: 0x7f }),
    rows({ ...Object.fromEntries(Array.from({ length: 16 }, (_, y) => [y, 0xff])), 0: 0x7e, 7: 0xe3, 15: 0x7f })]);
  for (let i = steps.length - 1; i >= 0; i--) {
    await page.keyboard.press("Control+z");
    assert.deepEqual(await glyphOf(0x41), seen[i], `undo to step ${i}`);
  }
  await page.keyboard.press("Control+z"); // nothing before the opened font
  assert.deepEqual(await allCells(), TEST_FONT);
  await page.keyboard.press("Control+Shift+z");
  assert.deepEqual(await glyphOf(0x41), seen[1]);
  await page.keyboard.press("Control+y");
  assert.deepEqual(await glyphOf(0x41), seen[2]);
  await page.click("#redo");
  assert.deepEqual(await glyphOf(0x41), seen[3]);
  for (let i = 0; i < 3; i++) await page.click("#undo");
  assert.deepEqual(await allCells(), TEST_FONT);
});

test("glyphs come from a second font: copied and pasted, or taken for the same codes", async () => {
  await page.selectOption("#second-bundled", FIRST);
  await page.click("#second-open-bundled");
  await page.waitForFunction((n) => document.getElementById("second-name").textContent === n, FIRST);
  const second = (code) => Array.from(FIRST_FONT.subarray(code * 16, code * 16 + 16));
  await page.click("#second-map", { position: mapPoint(0x42) });
  await page.click("#second-map", { position: mapPoint(0x43), modifiers: ["Shift"] });
  await page.click("#copy-second");
  await chooseCode(0x80);
  await page.click("#paste");
  assert.deepEqual(await glyphOf(0x80), second(0x42));
  assert.deepEqual(await glyphOf(0x81), second(0x43));
  assert.deepEqual(await glyphOf(0x82), Array.from(TEST_FONT.subarray(0x82 * 16, 0x83 * 16)));
  await chooseCode(0x61);
  await page.click("#take");
  assert.deepEqual(await glyphOf(0x61), second(0x61));
  // Copy and paste within the font.
  await chooseCode(0x61);
  await page.click("#copy");
  await chooseCode(0x10);
  await page.click("#paste");
  assert.deepEqual(await glyphOf(0x10), second(0x61));
  for (let i = 0; i < 3; i++) await page.keyboard.press("Control+z");
  assert.deepEqual(await allCells(), TEST_FONT);
});

test("a file that cannot be opened is named, and the open font stays", async () => {
  await chooseCode(0x41);
  await page.click('#tools [data-tool="invert"]');
  const before = await allCells();
  await page.setInputFiles("#edit-file", { name: "broken.psf", mimeType: "application/octet-stream", buffer: Buffer.from([0x72, 0xb5, 0x4a, 0x86, 1, 2, 3]) });
  await page.waitForFunction(() => /could not be opened/.test(document.getElementById("editor-message").textContent));
  assert.deepEqual(await allCells(), before);
  assert.equal(await page.textContent("#edit-name"), "TEST.FNT");
  await page.keyboard.press("Control+z");
});

test("the preview shows typed text in the font, a missing character as a box, on every change", async () => {
  await chooseCode(0x41);
  await page.fill("#preview-text", FIRST_CP === 437 ? "A€" : "A\u{10ffff}");
  const cell = (column, w, h) => page.evaluate(({ column, w, h }) => {
    const data = document.getElementById("preview").getContext("2d").getImageData(column * w, 0, w, h).data;
    return Array.from({ length: h }, (_, y) => {
      let byte = 0;
      for (let x = 0; x < 8; x++) if (data[(y * w + x) * 4 + 1] > 96) byte |= 0x80 >> x;
      return byte;
    });
  }, { column, w, h });
  const red = () => page.evaluate(() => Array.from(document.getElementById("preview").getContext("2d").getImageData(10, 1, 1, 1).data));
  assert.deepEqual(await cell(0, 9, 16), P);
  assert.deepEqual((await red()).slice(0, 3), [230, 40, 40]);
  await page.click('#tools [data-tool="mirrorV"]');
  assert.deepEqual(await cell(0, 9, 16), [...P].reverse());
  await page.selectOption("#preview-machine", "ega");
  assert.deepEqual(await cell(0, 8, 14), [...P].reverse().slice(0, 14));
  await page.selectOption("#preview-machine", "vga");
  await page.keyboard.press("Control+z");
});

test("downloads: the .FNT as it is, the PSF2 as glyphset-font export writes it, the chart as glyphset-font chart draws it", async () => {
  await chooseCode(0x41);
  await page.click('#tools [data-tool="bold"]');
  const edited = await allCells();
  await page.fill("#save-name", "TOOLONGNAME.FNT");
  await page.click("#save-fnt");
  assert.match(await page.textContent("#save-message"), /GLYPHSET would not take the name "TOOLONGNAME\.FNT"/);
  await page.fill("#save-name", "EDITED.FNT");
  const fnt = await downloadOf("#save-fnt");
  assert.equal(path.basename(fnt), "EDITED.FNT");
  assert.deepEqual(fs.readFileSync(fnt), edited);
  assert.equal(fs.readFileSync(fnt).length, 4096);

  const psf = await downloadOf("#save-psf");
  assert.equal(path.basename(psf), "EDITED.PSF");
  const cp = await page.inputValue("#codepage");
  const hostPsf = path.join(work, "host.psf");
  execFileSync(TOOL, ["export", fnt, hostPsf, "--codepage", cp]);
  assert.deepEqual(fs.readFileSync(psf), fs.readFileSync(hostPsf));

  const chart = await downloadOf("#save-chart");
  assert.equal(path.basename(chart), "EDITED.PNG");
  const hostChart = path.join(work, "host.png");
  execFileSync(TOOL, ["chart", fnt, hostChart]);
  const same = execFileSync(process.env.PYTHON3 || "python3", ["-c",
    "import sys; from PIL import Image; a, b = (Image.open(p).convert('RGB') for p in sys.argv[1:]); " +
      "print(a.size == b.size and a.tobytes() == b.tobytes())", chart, hostChart]).toString().trim();
  assert.equal(same, "True", "the chart's pixels are the host tool's");
});

test("after a reload the work is back, with its undo history", async () => {
  await chooseCode(0x41);
  await page.click('#tools [data-tool="invert"]');
  const edited = await allCells();
  await page.waitForFunction(() => document.body.dataset.editorStored === "yes");
  await page.reload();
  await waitForRuns(page, 1);
  await page.waitForFunction(() => /is back/.test(document.getElementById("editor-message").textContent));
  assert.deepEqual(await allCells(), edited);
  await page.keyboard.press("Control+z"); // the invert
  await page.keyboard.press("Control+z"); // the bold
  assert.deepEqual(await allCells(), TEST_FONT);
  await page.keyboard.press("Control+y");
  await page.keyboard.press("Control+y");
  assert.deepEqual(await allCells(), edited);
});

test("leaving with changes never downloaded asks first", async () => {
  let asked = null;
  const handler = (dialog) => (asked = dialog.type());
  page.on("dialog", handler);
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.click("body", { position: { x: 5, y: 5 } }); // a user gesture, which beforeunload needs
  await page.close({ runBeforeUnload: true });
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal(asked, "beforeunload");
  page = await context.newPage();
  page.on("dialog", (dialog) => dialog.accept());
  await page.goto(baseUrl);
  await waitForRuns(page, 1);
  await page.waitForFunction(() => /is back/.test(document.getElementById("editor-message").textContent));
});

for (const [machine, w, h] of [["vga", 9, 16], ["ega", 8, 14]]) {
  test(`the edited font runs through GLYPHSET on the ${machine.toUpperCase()}, and the screen shows the edited glyph`, async () => {
    const runs = Number(await page.evaluate(() => document.body.dataset.runs));
    if (!(await page.isChecked(`input[name="machine"][value="${machine}"]`))) {
      await page.check(`input[name="machine"][value="${machine}"]`);
      await waitForRuns(page, runs + 1);
    }
    const before = Number(await page.evaluate(() => document.body.dataset.runs));
    await chooseCode(0x41);
    await page.setChecked("#wrap", false);
    await page.click('#tools [data-tool="right"]');
    await page.fill("#save-name", "EDITED.FNT");
    await page.click("#edit-run");
    await waitForRuns(page, before + 1);
    assert.equal(await page.textContent("#status"), "0");
    assert.match(await page.textContent("#output"), /EGA font "EDITED\.FNT" loaded & activated\./);
    const glyph = await glyphOf(0x41);
    assert.notDeepEqual(glyph, P);
    assert.deepEqual(await screenGlyph(page, 0x41, w, h), glyph.slice(0, h));
  });
}

test("axe-core finds nothing serious or critical on the page", async () => {
  await page.check('input[name="machine"][value="vga"]');
  await page.addScriptTag({ path: path.join(process.env.NODE_PATH.split(":")[0], "axe-core/axe.min.js") });
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
    .filter((v) => v.impact === "serious" || v.impact === "critical")
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`));
  assert.deepEqual(violations, []);
});

test("a new code page converts the editor's font again after asking, and that can be undone", async () => {
  const psf = "/usr/share/consolefonts/Lat2-Terminus16.psf.gz";
  await page.selectOption("#codepage", "437");
  await openFile("#edit-file", path.basename(psf), fs.readFileSync(psf));
  const host = (cp) => {
    const out = path.join(work, `host${cp}.fnt`);
    execFileSync(TOOL, ["convert", psf, out, "--codepage", String(cp)]);
    return fs.readFileSync(out);
  };
  assert.deepEqual(await allCells(), host(437));
  await chooseCode(0x41);
  await page.click('#tools [data-tool="invert"]');
  const edited = await allCells();

  let asked = 0;
  const decline = (dialog) => {
    asked++;
    dialog.dismiss().catch(() => {});
  };
  page.removeAllListeners("dialog");
  page.on("dialog", decline);
  await page.selectOption("#codepage", "850");
  await page.waitForFunction(() => document.getElementById("codepage").value === "437");
  assert.equal(asked, 1);
  assert.deepEqual(await allCells(), edited, "declined: nothing converted");

  page.removeAllListeners("dialog");
  page.on("dialog", (dialog) => dialog.accept());
  await page.selectOption("#codepage", "850");
  await page.waitForFunction(() => /converted again in code page 850/.test(document.getElementById("editor-message").textContent));
  assert.deepEqual(await allCells(), host(850));
  await page.keyboard.press("Control+z");
  assert.deepEqual(await allCells(), edited);
  // docs/WEB.md's picture of the editor (take_screenshots.js): a console
  // font with one glyph edited, staged as the picture is.
  await stageEditorPicture(page);
  assert.deepEqual(await allCells(), edited, "a selection alone changes nothing");
  await page.locator("#editor").screenshot({ path: path.join(BUILD, "editor.png") });
});
