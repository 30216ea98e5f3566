// Measures the editor in the browser: how long one pointer move takes to
// repaint the glyph grid, the map cell and the preview (the pointer event's
// handler, which draws all of them before it returns) for a pen stroke
// whose events lie pixels apart (a line drawn between them) and for a
// rectangle dragged across the grid; at full speed and with the CPU slowed
// 4x (Chromium's CPU throttling). And how long opening a font into the
// editor takes (recognition, conversion, history, the first full paint), a
// bundled .FNT and a .psf.gz console font, from bytes in memory. Not a
// test: it prints the times. Usage, after the build:
//   GLYPHSET_BUILD=build GLYPHSET_SOURCE=. NODE_PATH=build/web_npm/node_modules \
//     node web/tests/measure_editor.js [STROKES]
const fs = require("node:fs");
const { withPageAndBrowser, waitForRuns } = require("./browser.js");

const PSF_GZ = "/usr/share/consolefonts/Lat2-Terminus16.psf.gz";
const FRAME_MS = 1000 / 60;

function report(what, times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const p95 = at(0.95);
  const verdict = what.includes("opened") ? (p95 < 100 ? "under 100 ms" : "OVER 100 ms") : p95 <= FRAME_MS ? "within a frame" : "OVER A FRAME";
  console.log(`${what}, ${times.length} times (ms): median ${at(0.5).toFixed(2)}, p95 ${p95.toFixed(2)}, max ${sorted.at(-1).toFixed(2)}: ${verdict}`);
}

// In the page: `count` drags with the tool given, 24 moves each, each move
// timed, on a cleared glyph. The pen's moves jump several pixels, so each
// draws a line.
function drags({ tool, count }) {
  const editor = window.glyphsetPage.editor;
  editor.chooseTool(tool);
  const grid = document.getElementById("grid");
  const rect = grid.getBoundingClientRect();
  const zoom = rect.width / 9;
  const event = (type, x, y) => new PointerEvent(type, { bubbles: true, pointerId: 1, button: type === "pointermove" ? -1 : 0,
    clientX: rect.left + x * zoom + zoom / 2, clientY: rect.top + y * zoom + zoom / 2, buttons: 1 });
  const moves = [];
  return (async () => {
    for (let s = 0; s < count; s++) {
      editor.applyTool("clear"); // so that the stroke's lines draw new pixels
      grid.dispatchEvent(event("pointerdown", 0, s % 16));
      for (let i = 1; i < 24; i++) {
        const [x, y] = [(i * 5) % 8, (s + i * 3) % 16];
        const start = performance.now();
        grid.dispatchEvent(event("pointermove", x, y));
        moves.push(performance.now() - start);
      }
      grid.dispatchEvent(event("pointerup", 7, s % 16));
      await new Promise((resolve) => requestAnimationFrame(resolve));
    }
    editor.chooseTool("pen");
    return moves;
  })();
}

// In the page: opens the bytes given `times` times, each timed.
async function opens({ name, bytes, times }) {
  const editor = window.glyphsetPage.editor;
  const data = Uint8Array.from(bytes);
  window.confirm = () => true;
  const took = [];
  for (let i = 0; i < times; i++) {
    editor.file = null; // not "the same file again", which reverts instead
    const start = performance.now();
    await editor.open(name, async () => data);
    took.push(performance.now() - start);
  }
  return took;
}

async function measureDrags(page, strokes, slowdown) {
  const label = slowdown > 1 ? `, CPU slowed ${slowdown}x` : "";
  report(`a pen stroke's move, a line between events (grid, map cell, preview)${label}`, await page.evaluate(drags, { tool: "pen", count: strokes }));
  report(`a dragged rectangle's move (the grid)${label}`, await page.evaluate(drags, { tool: "rectangle", count: strokes }));
}

withPageAndBrowser(async (browser, url) => {
  const strokes = Number(process.argv[2] || 40);
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.goto(url);
  await waitForRuns(page, 1);
  await page.waitForFunction(() => document.getElementById("edit-name").textContent !== "none");
  await measureDrags(page, strokes, 1);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await measureDrags(page, strokes, 4);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  const name = await page.evaluate(() => window.glyphsetPage.bundled[0]);
  const fnt = Array.from(await page.evaluate(async (n) => Array.from(new Uint8Array(await (await fetch(`fonts/${n}`)).arrayBuffer())), name));
  report(`a bundled .FNT (${name}) opened into the editor`, await page.evaluate(opens, { name, bytes: fnt, times: 20 }));
  const psf = Array.from(fs.readFileSync(PSF_GZ));
  report("a .psf.gz (Lat2-Terminus16) opened into the editor", await page.evaluate(opens, { name: "Lat2-Terminus16.psf.gz", bytes: psf, times: 20 }));
});
