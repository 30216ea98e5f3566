// Measures the page as a visitor meets it, over several fresh page loads
// (nothing cached between them), at full speed and at a 4x CPU slowdown:
// the bytes one load moves, the time from page load to the first screen
// (the first bundled font on a VGA, after GLYPHSET has run) and the time of
// one more run on the loaded page (a new PC booted, GLYPHSET, the sample
// screen).
// Not a test: it prints the figures. Usage, after the build:
//   GLYPHSET_BUILD=build GLYPHSET_SOURCE=. NODE_PATH=build/web_npm/node_modules \
//     CHROMIUM=/usr/bin/chromium node web/tests/measure_page.js [LOADS]
const { withPageAndBrowser, waitForRuns } = require("./browser.js");

function report(what, values, unit) {
  const sorted = [...values].sort((a, b) => a - b);
  console.log(`${what}, ${values.length} times (${unit}): ${values.join(" ")}`);
  console.log(`  median ${sorted[Math.floor(values.length / 2)]} ${unit}, min ${sorted[0]} ${unit}, max ${sorted.at(-1)} ${unit}`);
}

// One fresh load (a new context: nothing cached), its times. The network
// is not watched here: the watching itself would slow a throttled page.
async function timedLoad(browser, url, slowdown) {
  const context = await browser.newContext();
  const page = await context.newPage();
  if (slowdown > 1) await (await context.newCDPSession(page)).send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  await page.goto(url);
  await waitForRuns(page, 1);
  const firstScreen = await page.evaluate(() => window.glyphsetPage.firstScreenMs);
  const before = Date.now();
  await page.click("#run-bundled");
  await waitForRuns(page, 2);
  const rerun = Date.now() - before;
  await context.close();
  return { firstScreen, rerun };
}

// The bytes one fresh load moves: the encoded bodies and headers, until the
// network is idle after the first screen.
async function bytesOfLoad(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  let bytes = 0;
  cdp.on("Network.loadingFinished", (event) => (bytes += event.encodedDataLength));
  await page.goto(url);
  await waitForRuns(page, 1);
  await page.waitForLoadState("networkidle");
  await context.close();
  return bytes;
}

withPageAndBrowser(async (browser, url) => {
  const loads = Number(process.argv[2] || 5);
  console.log(`one load moves ${((await bytesOfLoad(browser, url)) / 1000).toFixed(0)} kB`);
  for (const slowdown of [1, 4]) {
    const results = [];
    for (let i = 0; i < loads; i++) results.push(await timedLoad(browser, url, slowdown));
    const at = slowdown > 1 ? ` at a ${slowdown}x CPU slowdown` : "";
    report(`page load to first screen${at}`, results.map((r) => r.firstScreen), "ms");
    report(`one more run on the page${at}`, results.map((r) => r.rerun), "ms");
  }
});
