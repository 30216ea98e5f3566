// Measures the time from page load to the first screen (the first bundled
// font on a VGA, after GLYPHSET has run) over several fresh page loads, and
// the time of one more run on the loaded page (a new PC booted, GLYPHSET,
// the sample screen). Not a test: it prints the times. Usage, after the build:
//   GLYPHSET_BUILD=build GLYPHSET_SOURCE=. NODE_PATH=build/web_npm/node_modules \
//     node web/tests/measure_page.js [LOADS]
const { startServer, launchBrowser, waitForRuns } = require("./browser.js");

function report(what, times) {
  const sorted = [...times].sort((a, b) => a - b);
  console.log(`${what}, ${times.length} times (ms): ${times.join(" ")}`);
  console.log(`  median ${sorted[Math.floor(times.length / 2)]} ms, min ${sorted[0]} ms, max ${sorted.at(-1)} ms`);
}

(async () => {
  const loads = Number(process.argv[2] || 5);
  const { server, url } = await startServer();
  const browser = await launchBrowser();
  const times = [];
  const reruns = [];
  try {
    for (let i = 0; i < loads; i++) {
      const context = await browser.newContext(); // nothing cached between loads
      const page = await context.newPage();
      await page.goto(url);
      await waitForRuns(page, 1);
      times.push(await page.evaluate(() => window.glyphsetPage.firstScreenMs));
      const before = Date.now();
      await page.click("#run-bundled");
      await waitForRuns(page, 2);
      reruns.push(Date.now() - before);
      await context.close();
    }
  } finally {
    await browser.close();
    server.kill("SIGINT");
  }
  report("page load to first screen", times);
  report("one more run on the page", reruns);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
