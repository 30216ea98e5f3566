// Shared by the editor's browser tests: where things are on the map and the
// grid, the font's bytes, the downloads, and a test font.
const fs = require("node:fs");
const path = require("node:path");
const { BUILD, startServer, launchBrowser, waitForRuns } = require("./browser.js");

const BUNDLED = JSON.parse(fs.readFileSync(path.join(BUILD, "web/fonts/bundled.json"), "utf8"));

// The map's geometry (glyph_view.js) on a wide window: cells of 16 x 32
// pixels and one of gap, after 18 pixels of row labels and 14 of column
// labels.
const mapPoint = (code) => ({ x: 18 + (code & 15) * 17 + 8, y: 14 + (code >> 4) * 33 + 16 });
// The zoomed glyph: 20 pixels a font pixel unless zoomed.
const gridPoint = (x, y, zoom = 20) => ({ x: x * zoom + zoom / 2, y: y * zoom + zoom / 2 });

// A test font: glyph 41h a known pattern P, every other glyph distinct.
const P = [0xc1, 0, 0, 0, 0, 0, 0, 0x3c, 0, 0, 0, 0, 0, 0, 0, 0x01];
const TEST_FONT = Buffer.alloc(4096);
for (let code = 0; code < 256; code++) for (let y = 0; y < 16; y++) TEST_FONT[code * 16 + y] = (code * 7 + y * 29) & 0xff;
TEST_FONT.set(P, 0x41 * 16);

const rows = (entries) => {
  const glyph = new Array(16).fill(0);
  for (const [y, v] of Object.entries(entries)) glyph[y] = v;
  return glyph;
};

// The helpers on the page `current()` gives (a test may open a new one);
// downloads go to `work`.
function editorHelpers(current, work) {
  const glyphOf = (code) => current().evaluate((c) => Array.from(window.glyphsetPage.editor.cells.subarray(c * 16, c * 16 + 16)), code);
  const allCells = async () => Buffer.from(await current().evaluate(() => Array.from(window.glyphsetPage.editor.cells)));
  const chooseCode = (code, modifiers = []) => current().click("#map", { position: mapPoint(code), modifiers });
  async function openFile(input, name, buffer) {
    await current().setInputFiles(input, { name, mimeType: "application/octet-stream", buffer });
    await current().waitForFunction((n) => document.getElementById("editor-message").textContent.includes(n), name);
  }
  async function downloadOf(button) {
    const [download] = await Promise.all([current().waitForEvent("download"), current().click(button)]);
    const file = path.join(work, download.suggestedFilename());
    await download.saveAs(file);
    return file;
  }
  return { glyphOf, allCells, chooseCode, openFile, downloadOf };
}

// The page open in a new context of `browser`, dialogs accepted, the editor
// ready with the first bundled font.
async function openEditorPage(browser, url, contextOptions = {}) {
  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1280, height: 900 }, ...contextOptions });
  const page = await context.newPage();
  page.on("dialog", (dialog) => dialog.accept());
  await page.goto(url);
  await waitForRuns(page, 1);
  await page.waitForFunction((n) => document.getElementById("edit-name").textContent === n, BUNDLED[0]);
  return { context, page };
}

// The page served, and open in Chromium.
async function startEditor(contextOptions = {}) {
  const { server, url } = await startServer();
  const browser = await launchBrowser();
  return { server, url, browser, ...(await openEditorPage(browser, url, contextOptions)) };
}

// SAMPLE.COM puts code C at row 4 + C/16, column 25 + 2*(C%16): the cell's
// 8 columns of ink, one byte a line, read from the screen's pixels.
function screenGlyph(page, code, w, h) {
  return page.evaluate(({ x, y, w, h }) => {
    const data = document.getElementById("screen").getContext("2d").getImageData(x, y, w, h).data;
    return Array.from({ length: h }, (_, line) => {
      let byte = 0;
      for (let bit = 0; bit < 8; bit++) {
        const i = (line * w + bit) * 4;
        if (data[i] + data[i + 1] + data[i + 2] > 96) byte |= 0x80 >> bit;
      }
      return byte;
    });
  }, { x: (25 + 2 * (code & 15)) * w, y: (4 + (code >> 4)) * h, w, h });
}

// docs/WEB.md's picture of the editor, staged on the glyph shown: a
// sample line in the preview, the glyph as opened under it, and a
// selection dragged in the grid (select tool, key S, from the map).
async function stageEditorPicture(page) {
  await page.fill("#preview-text", "Hello, DOS! ÄÖÜ ╔═╗ ░▒▓");
  await page.check("#underlay");
  await page.focus("#map");
  await page.keyboard.press("s");
  const grid = await page.locator("#grid").boundingBox();
  await page.mouse.move(grid.x + gridPoint(1, 3).x, grid.y + gridPoint(1, 3).y);
  await page.mouse.down();
  await page.mouse.move(grid.x + gridPoint(6, 8).x, grid.y + gridPoint(6, 8).y, { steps: 3 });
  await page.mouse.up();
}

module.exports = {
  startEditor, openEditorPage, screenGlyph, stageEditorPicture, BUNDLED, mapPoint, gridPoint, P, TEST_FONT, rows,
  editorHelpers,
};
