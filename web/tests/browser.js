// Shared by the browser tests and the measurement: the page served by
// ./try --web, and Debian's Chromium driven by playwright-core.
const { spawn } = require("node:child_process");
const path = require("node:path");
const { chromium } = require("playwright-core");

const BUILD = path.resolve(process.env.GLYPHSET_BUILD || "build");
const SOURCE = path.resolve(process.env.GLYPHSET_SOURCE || ".");

// Starts ./try --web on a free port; resolves to { server, url }. The page
// is already built (by CTest's build, or by the caller): a second build in
// the same tree while other tests run there would race with theirs.
function startServer() {
  const server = spawn(path.join(SOURCE, "try"), ["--web", "--port", "0", "--no-build"], {
    env: { ...process.env, BUILD_DIR: BUILD },
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const match = text.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (match) resolve({ server, url: match[0] });
    });
    server.on("exit", (code) => reject(new Error(`./try --web ended with ${code}: ${text}`)));
  });
}

// Chromium without the background traffic it would send to the network.
function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || "chromium",
    args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--no-first-run", "--disable-quic"],
  });
}

// Waits until the page has finished `count` runs in all.
function waitForRuns(page, count) {
  return page.waitForFunction((n) => Number(document.body.dataset.runs || 0) >= n, count, { timeout: 60000 });
}

// For a test file: the page served and one browser, started before its
// tests and ended after them. The object returned holds `server`, `url`
// and `browser` once the tests run.
function servedPageAndBrowser() {
  const { before, after } = require("node:test"); // the measurements, which share this file, run no tests
  const shared = {};
  before(async () => {
    Object.assign(shared, await startServer());
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.kill("SIGINT");
  });
  return shared;
}

// For the scripts that are not tests (the measurements, the pictures): the
// page served and one browser for `work(browser, url)`, both ended after
// it, and an error printed with status 1.
function withPageAndBrowser(work) {
  (async () => {
    const { server, url } = await startServer();
    let browser = null;
    try {
      browser = await launchBrowser();
      await work(browser, url);
    } finally {
      await browser?.close();
      server.kill("SIGINT");
    }
  })().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

module.exports = { BUILD, SOURCE, startServer, launchBrowser, servedPageAndBrowser, withPageAndBrowser, waitForRuns };
