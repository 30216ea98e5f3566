// Measures the editor in the browser: how long one move of a stroke takes
// to repaint the glyph grid, the map cell and the preview line (the pointer
// event's handler, which draws all three before it returns), and how long
// opening a bundled font into the editor takes (fetch, recognition,
// history, the first full paint). Not a test: it prints the times. Usage,
// after the build:
//   GLYPHSET_BUILD=build GLYPHSET_SOURCE=. NODE_PATH=build/web_npm/node_modules \
//     node web/tests/measure_editor.js [STROKES]
const { startServer, launchBrowser, waitForRuns } = require("./browser.js");

function report(what, times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(2);
  console.log(`${what}, ${times.length} times (ms): median ${at(0.5)}, p95 ${at(0.95)}, max ${sorted.at(-1).toFixed(2)}`);
}

(async () => {
  const strokes = Number(process.argv[2] || 40);
  const { server, url } = await startServer();
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    await page.goto(url);
    await waitForRuns(page, 1);
    const { moves, opens } = await page.evaluate(async (count) => {
      const editor = window.glyphsetPage.editor;
      const grid = document.getElementById("grid");
      const rect = grid.getBoundingClientRect();
      const event = (type, x, y) => new PointerEvent(type, { bubbles: true, pointerId: 1, clientX: rect.left + x * 20 + 10,
        clientY: rect.top + y * 20 + 10, buttons: 1 });
      const moves = [];
      for (let s = 0; s < count; s++) {
        grid.dispatchEvent(event("pointerdown", 0, s % 16));
        for (let i = 1; i < 24; i++) {
          const start = performance.now();
          grid.dispatchEvent(event("pointermove", i % 8, (s + (i >> 3)) % 16));
          moves.push(performance.now() - start);
        }
        grid.dispatchEvent(event("pointerup", 7, s % 16));
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
      const opens = [];
      const name = window.glyphsetPage.bundled[0];
      window.confirm = () => true;
      for (let i = 0; i < 10; i++) {
        const start = performance.now();
        await editor.openBundled(name);
        opens.push(performance.now() - start);
      }
      return { moves, opens };
    }, strokes);
    report("one stroke move repainted (grid, map cell, preview)", moves);
    report("a bundled font opened into the editor (first from the network)", opens);
  } finally {
    await browser.close();
    server.kill("SIGINT");
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
