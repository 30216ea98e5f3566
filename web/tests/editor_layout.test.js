// The page on a phone (360 and 390 px at 3 device pixels a CSS pixel) and
// on a desktop, judged by the boxes of its elements; and axe-core with the
// WCAG 2.0-2.2 A and AA rules and label-content-name-mismatch.
const { test } = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { BUILD, servedPageAndBrowser } = require("./browser.js");
const { openEditorPage } = require("./editor_page.js");

const AXE = path.join(process.env.NODE_PATH.split(":")[0], "axe-core/axe.min.js");
const AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"];
const shared = servedPageAndBrowser();

async function open(width, height, deviceScaleFactor) {
  return (await openEditorPage(shared.browser, shared.url, { viewport: { width, height }, deviceScaleFactor, hasTouch: deviceScaleFactor > 1 })).page;
}

// What the phone must show: no sideways scrolling anywhere, the map and the
// grid side by side within one screen height, the DOS screen whole at
// whole device pixels, the preview wrapped, touch targets of 24 px.
function measure() {
  // How far each of the map's row labels sits from the middle of its row, in
  // canvas pixels, by the dark pixels of the label column (null: none drawn).
  const rowLabels = () => {
    const map = document.getElementById("map");
    const { data } = map.getContext("2d").getImageData(0, 0, 18, map.height);
    const dark = (y) => [...Array(18).keys()].some((x) => data[(y * 18 + x) * 4] < 128);
    const pitch = (map.height - 14) / 16;
    return [...Array(16).keys()].map((row) => {
      const lines = [...Array(Math.floor(pitch)).keys()].map((i) => 14 + Math.floor(row * pitch) + i).filter(dark);
      return lines.length ? Math.round((lines[0] + lines.at(-1)) / 2 - (14 + row * pitch + (pitch - 1) / 2)) : null;
    });
  };
  const box = (id) => document.getElementById(id).getBoundingClientRect();
  const scrolling = [...document.querySelectorAll("*")]
    .filter((e) => e.scrollWidth > e.clientWidth + 1 && /auto|scroll/.test(getComputedStyle(e).overflowX))
    .map((e) => e.id || e.tagName);
  const small = [...document.querySelectorAll("button, select, input:not([type=hidden])")]
    .filter((e) => e.offsetParent !== null)
    .map((e) => [e.id || e.value || e.textContent, e.getBoundingClientRect()])
    .filter(([, r]) => r.width < 24 || r.height < 24)
    .map(([name, r]) => `${name}: ${r.width.toFixed(0)}x${r.height.toFixed(0)}`);
  const [map, grid, screen, preview, previewBox] = ["map", "grid", "screen", "preview", "preview-box"].map(box);
  return {
    pageWidth: document.documentElement.scrollWidth, scrolling, small,
    mapAndGrid: { right: Math.max(map.right, grid.right), height: Math.max(map.bottom, grid.bottom) - Math.min(map.top, grid.top),
      beside: grid.left >= map.right },
    screenDevicePixels: screen.width * devicePixelRatio, previewFits: preview.right <= previewBox.right + 0.5,
    previewLines: document.getElementById("preview").height / 16, previewWidth: preview.width, rowLabels: rowLabels(),
  };
}

for (const [width, height] of [[360, 740], [390, 844]]) {
  test(`a phone of ${width} px: nothing scrolls sideways, map and grid in one screen, the DOS screen whole, targets of 24 px`, async () => {
    const page = await open(width, height, 3);
    const m = await page.evaluate(measure);
    assert.ok(m.pageWidth <= width, `the page is ${m.pageWidth} px wide`);
    assert.deepEqual(m.scrolling, [], "boxes that scroll sideways");
    assert.ok(m.mapAndGrid.beside && m.mapAndGrid.right <= width && m.mapAndGrid.height <= height, `map and grid: ${JSON.stringify(m.mapAndGrid)}`);
    assert.ok(m.screenDevicePixels >= 720 && m.screenDevicePixels % 720 === 0, `the screen: ${m.screenDevicePixels} device pixels`);
    assert.ok(m.previewFits && m.previewLines > 1, `the preview: ${m.previewLines} lines`);
    assert.deepEqual(m.small, [], "touch targets under 24 px");
    assert.ok(m.rowLabels.every((off) => off !== null && Math.abs(off) <= 2), `the map's row labels off their rows' middles: ${m.rowLabels}`);
    // Choosing a glyph with a long name (D1h, box drawing) leaves the grid
    // where it was: the map is drawn at 1 pixel a font pixel here.
    const top = async () => (await page.locator("#grid").boundingBox()).y - (await page.locator("#map").boundingBox()).y;
    const before = await top();
    await page.click("#map", { position: { x: 18 + 1 * 9 + 4, y: 14 + 13 * 17 + 8 } });
    assert.match(await page.textContent("#grid-code"), /^D1h: /);
    assert.equal(await top(), before);
  });
}

test("a desktop: the preview fits its box, far from 1,440 px", async () => {
  const page = await open(1280, 900, 1);
  const m = await page.evaluate(measure);
  assert.ok(m.previewFits && m.previewWidth < 1280, `the preview is ${m.previewWidth} px wide`);
  assert.deepEqual(m.scrolling, []);
});

// Where the tools stand against the grid, and the help, at `width`.
async function toolLayout(page) {
  return page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect();
    const [grid, draw, tools, history] = ["grid", "draw-tools", "tool-pane", "history-tools"].map(box);
    const unnamed = [...document.querySelectorAll("#tool-pane button, #draw-tools label, #font-sizes label")]
      .filter((e) => !/\(.+\)$/.test(e.textContent.trim()))
      .map((e) => e.textContent.trim());
    return { drawBelowGrid: draw.top - grid.bottom, toolsBeside: tools.left >= grid.right && tools.top < grid.bottom,
      historyOnScreen: history.bottom - grid.top <= innerHeight, helpHidden: document.getElementById("editor-help").hidden, unnamed };
  });
}

test("the tools: drawing right under the grid, the rest beside it grouped by job with their keys, the help behind a button", async () => {
  const wide = await open(1280, 900, 1);
  const m = await toolLayout(wide);
  assert.ok(m.toolsBeside && m.historyOnScreen, `at 1280 px: ${JSON.stringify(m)}`);
  assert.ok(m.drawBelowGrid >= 0 && m.drawBelowGrid < 40, `the drawing tools ${m.drawBelowGrid} px below the grid`);
  assert.deepEqual(m.unnamed, [], "tools whose names give no key");
  assert.equal(m.helpHidden, true);
  await wide.click("#help-button");
  assert.equal(await wide.isVisible("#key-list"), true);
  assert.equal(await wide.getAttribute("#help-button", "aria-expanded"), "true");
  await wide.focus("#map");
  await wide.keyboard.press("?");
  assert.equal(await wide.isVisible("#key-list"), false);
  const phonePage = await open(360, 740, 3);
  const phone = await toolLayout(phonePage);
  assert.ok(phone.drawBelowGrid >= 0 && phone.drawBelowGrid < 40, `on a phone the drawing tools are ${phone.drawBelowGrid} px below the grid`);
  // docs/WEB.md's picture of the editor on a phone.
  await phonePage.locator("#editor-body").screenshot({ path: path.join(BUILD, "editor-phone.png") });
});

for (const width of [360, 1280]) {
  test(`axe-core at ${width} px: no violation of WCAG 2.0-2.2 A and AA, nor of label-content-name-mismatch`, async () => {
    const page = await open(width, 800, width < 600 ? 3 : 1);
    await page.addScriptTag({ path: AXE });
    const violations = await page.evaluate(async (tags) => {
      const result = await window.axe.run(document, {
        runOnly: { type: "tag", values: tags },
        rules: { "label-content-name-mismatch": { enabled: true } },
      });
      return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
    }, AXE_TAGS);
    assert.deepEqual(violations, []);
  });
}
