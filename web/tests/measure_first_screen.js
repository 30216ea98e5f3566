// Measures the time from page load to the first screen (the first bundled
// font on a VGA, after GLYPHSET has run) over several fresh page loads.
// Not a test: it prints the times. Usage, after the build:
//   GLYPHSET_BUILD=build GLYPHSET_SOURCE=. NODE_PATH=build/web_npm/node_modules \
//     node web/tests/measure_first_screen.js [LOADS]
const { startServer, launchBrowser, waitForRuns } = require("./browser.js");

(async () => {
  const loads = Number(process.argv[2] || 5);
  const { server, url } = await startServer();
  const browser = await launchBrowser();
  const times = [];
  try {
    for (let i = 0; i < loads; i++) {
      const context = await browser.newContext(); // nothing cached between loads
      const page = await context.newPage();
      await page.goto(url);
      await waitForRuns(page, 1);
      times.push(await page.evaluate(() => window.glyphsetPage.firstScreenMs));
      await context.close();
    }
  } finally {
    await browser.close();
    server.kill("SIGINT");
  }
  const sorted = [...times].sort((a, b) => a - b);
  console.log(`page load to first screen, ${loads} loads (ms): ${times.join(" ")}`);
  console.log(`median ${sorted[Math.floor(loads / 2)]} ms, min ${sorted[0]} ms, max ${sorted[loads - 1]} ms`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
