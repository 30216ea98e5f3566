// The page's DOS screen: it shows the size the editor edits (the 8x16 in
// the adapter's own 25 lines, the 8x14 and the 8x8 in the text modes of
// their height), read back from the emulated screen's pixels; and on a
// phone it opens across the whole window on a tap, and closes again, with
// axe-core still clean.
const { test } = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { servedPageAndBrowser, waitForRuns } = require("./browser.js");
const { openEditorPage, screenGlyph, mapPoint, gridPoint } = require("./editor_page.js");

const AXE = path.join(process.env.NODE_PATH.split(":")[0], "axe-core/axe.min.js");
const AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"];
const shared = servedPageAndBrowser();

const runs = (page) => page.evaluate(() => Number(document.body.dataset.runs));
const editorGlyph = (page, code) => page.evaluate((c) => Array.from(window.glyphsetPage.editor.cells.subarray(c * 16, c * 16 + 16)), code);
const eightBySixteen = (page, code) => page.evaluate((c) => Array.from(window.glyphsetPage.editor.history.font.subarray(c * 16, c * 16 + 16)), code);

// [the size's key, the machine, the cell's width and lines, the rows the
// screen shows]
const SIZES = [
  ["1", "vga", 9, 16, 25],
  ["2", "ega", 8, 14, 25],
  ["2", "vga", 9, 14, 28],
  ["3", "vga", 9, 8, 50],
  ["3", "ega", 8, 8, 43],
];

test("the DOS screen shows the glyph as edited in the size chosen, in that size's text mode", async () => {
  const { context, page } = await openEditorPage(shared.browser, shared.url);
  try {
    for (const [i, [key, machine, w, h, rows]] of SIZES.entries()) {
      const what = `${machine} ${h} lines`;
      if (!(await page.isChecked(`input[name="machine"][value="${machine}"]`))) {
        const before = await runs(page);
        await page.check(`input[name="machine"][value="${machine}"]`);
        await waitForRuns(page, before + 1);
      }
      await page.click("#map", { position: mapPoint(0x41) });
      await page.keyboard.press(key); // a new size runs the editor's font again
      await page.waitForFunction(() => document.body.dataset.state !== "running");
      // Two pixels of the pen in this size alone, at its first line but two
      // and at its last, in other columns for each case.
      const grid = await page.locator("#grid").boundingBox();
      for (const [x, y] of [[i, 2], [7 - i, h - 1]]) {
        await page.mouse.click(grid.x + gridPoint(x, y).x, grid.y + gridPoint(x, y).y);
      }
      const before = await runs(page);
      await page.click("#edit-run");
      await waitForRuns(page, before + 1);
      assert.equal(await page.textContent("#status"), "0", what);
      const glyph = (await editorGlyph(page, 0x41)).slice(0, h);
      if (h < 16) assert.notDeepEqual(glyph, (await eightBySixteen(page, 0x41)).slice(0, h), `${what}: the size is not the 8x16's lines`);
      assert.deepEqual(await screenGlyph(page, 0x41, w, h), glyph, what);
      const screen = await page.evaluate(() => [document.getElementById("screen").width, document.getElementById("screen").height]);
      assert.deepEqual(screen, [80 * w, rows * h], `${what}: the screen's pixels, of ${rows} rows`);
      const summary = await page.textContent("#summary");
      if (h < 16) assert.match(summary, new RegExp(`the 8x${h}, in the ${machine.toUpperCase()}'s text mode of ${rows} lines`), what);
    }
    // While the screen shows the editor's font, it follows the size chosen.
    const before = await runs(page);
    await page.keyboard.press("1");
    await waitForRuns(page, before + 1);
    assert.deepEqual(await screenGlyph(page, 0x41, 8, 14), (await eightBySixteen(page, 0x41)).slice(0, 14), "back to the 8x16, on the EGA");
  } finally {
    await context.close();
  }
});

async function axeViolations(page) {
  await page.addScriptTag({ path: AXE });
  const run = { runOnly: { type: "tag", values: AXE_TAGS }, rules: { "label-content-name-mismatch": { enabled: true } } };
  return page.evaluate(async (options) => (await window.axe.run(document, options)).violations
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`), run);
}

const screenBox = (page) => page.evaluate(() => {
  const r = document.getElementById("screen").getBoundingClientRect();
  return { left: r.left, width: r.width, pressed: document.getElementById("screen-zoom").getAttribute("aria-pressed") };
});

test("on a phone of 360 px the DOS screen opens full width on a tap and closes on another; axe finds nothing either way", async () => {
  const { context, page } = await openEditorPage(shared.browser, shared.url,
    { viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  try {
    const name = await page.evaluate(() => document.getElementById("screen-zoom").getAttribute("aria-label"));
    assert.equal(name, "The emulated screen, full width");
    const small = await screenBox(page);
    assert.deepEqual(small, { left: small.left, width: 240, pressed: "false" }, "at 3 device pixels a screen pixel's third");
    await page.tap("#screen-zoom");
    const full = await screenBox(page);
    assert.deepEqual(full, { left: 0, width: 360, pressed: "true" });
    assert.deepEqual(await axeViolations(page), [], "open");
    await page.tap("#screen-zoom");
    assert.deepEqual(await screenBox(page), small);
    assert.deepEqual(await axeViolations(page), [], "closed");
  } finally {
    await context.close();
  }
});

test("on a desktop a click opens the screen full width, and Escape closes it", async () => {
  const { context, page } = await openEditorPage(shared.browser, shared.url, { viewport: { width: 1280, height: 900 } });
  try {
    const small = await screenBox(page);
    assert.equal(small.width, 720);
    await page.click("#screen-zoom");
    const full = await screenBox(page);
    assert.deepEqual(full, { left: 0, width: 1280, pressed: "true" });
    await page.keyboard.press("Escape");
    assert.deepEqual(await screenBox(page), small);
  } finally {
    await context.close();
  }
});
