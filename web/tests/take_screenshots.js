// Makes docs/WEB.md's pictures anew from the page as built, in Debian's
// Chromium: the run panel after GLYPHSET has loaded the first bundled font
// (web.png), the editor at 1280 px with a console font's A inverted, the A
// as opened under it and a selection in the grid (editor.png), the editor
// on a phone of 360 px (editor-phone.png) and there the DOS screen opened
// full width with a tap (dos-phone.png).
// Not a test: it writes the pictures into the folder given. Usage, after
// the build:
//   GLYPHSET_BUILD=build GLYPHSET_SOURCE=. NODE_PATH=build/web_npm/node_modules \
//     CHROMIUM=/usr/bin/chromium node web/tests/take_screenshots.js docs
const fs = require("node:fs");
const path = require("node:path");
const { withPageAndBrowser } = require("./browser.js");
const { openEditorPage, stageEditorPicture, mapPoint } = require("./editor_page.js");

const CONSOLE_FONT = "/usr/share/consolefonts/Lat2-Terminus16.psf.gz";

async function desktop(browser, url, folder) {
  const { context, page } = await openEditorPage(browser, url, { viewport: { width: 1280, height: 900 } });
  await page.screenshot({ path: path.join(folder, "web.png"), clip: await page.locator("#run-panel").boundingBox() });
  await page.setInputFiles("#edit-file", { name: path.basename(CONSOLE_FONT), mimeType: "application/octet-stream", buffer: fs.readFileSync(CONSOLE_FONT) });
  await page.waitForFunction((name) => document.getElementById("editor-message").textContent.includes(name), path.basename(CONSOLE_FONT));
  await page.click("#map", { position: mapPoint(0x41) });
  await page.click('#tools [data-tool="invert"]');
  await stageEditorPicture(page);
  await page.locator("#editor").screenshot({ path: path.join(folder, "editor.png") });
  await context.close();
}

async function phone(browser, url, folder) {
  const { context, page } = await openEditorPage(browser, url,
    { viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await page.locator("#editor-body").screenshot({ path: path.join(folder, "editor-phone.png") });
  await page.tap("#screen-zoom");
  await page.screenshot({ path: path.join(folder, "dos-phone.png") });
  await context.close();
}

withPageAndBrowser(async (browser, url) => {
  const folder = path.resolve(process.argv[2] || "docs");
  await desktop(browser, url, folder);
  await phone(browser, url, folder);
  for (const name of ["web.png", "editor.png", "editor-phone.png", "dos-phone.png"]) console.log(path.join(folder, name));
});
