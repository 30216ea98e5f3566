// The editor's work kept whatever the user does: reloads right after a
// step, a redo branch, undo pressed in the middle of a stroke, two tabs, and
// tabs reloaded and crashed at random moments. The history a tab shows is
// compared whole (every state's bytes and the place in it) with the one the
// editing tab had before.
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { BUILD, servedPageAndBrowser, waitForRuns } = require("./browser.js");
const { openEditorPage, gridPoint, TEST_FONT, rows, editorHelpers } = require("./editor_page.js");

const work = fs.mkdtempSync(path.join(os.tmpdir(), "glyphset-keep-"));
const shared = servedPageAndBrowser();

after(() => fs.rmSync(work, { recursive: true, force: true }));

// The history a tab shows: each state's bytes summed up (FNV-1a), every
// size of every code page of a CPI, and where it stands; the size edited
// and whether the font shown is the one downloaded.
const historyOf = (page) =>
  page.evaluate(() => {
    const { history } = window.glyphsetPage.editor;
    const sum = (cells) => (cells ? cells.reduce((h, byte) => Math.imul(h ^ byte, 16777619) >>> 0, 2166136261) : "-");
    const fonts = (page) => `${page.codePage}:${sum(page.cells)},${sum(page.ega)},${sum(page.small)}`;
    const pages = (state) => (state.pages ?? []).map((page) => (page ? fonts(page) : "shown")).join(" ");
    return {
      at: history.at, size: history.size, saved: document.body.dataset.editorSaved,
      states: history.states.map((state) => `${fonts(state)}/${pages(state)}`),
    };
  });

const tabState = (page) => page.evaluate(() => document.body.dataset.editorTab);

// A new tab of `context`, ready: editing, or watching another tab edit.
async function openTab(context) {
  const page = await context.newPage();
  page.on("dialog", (dialog) => dialog.accept());
  await page.goto(shared.url);
  await page.waitForFunction(() => ["editing", "watching"].includes(document.body.dataset.editorTab), null, { timeout: 60000 });
  return page;
}

async function stroke(page, from, to, middle = null) {
  const box = await page.locator("#grid").boundingBox();
  const at = (x, y) => ({ x: box.x + gridPoint(x, y).x, y: box.y + gridPoint(x, y).y });
  await page.mouse.move(at(...from).x, at(...from).y);
  await page.mouse.down();
  if (middle) {
    await page.mouse.move(at(...middle.to).x, at(...middle.to).y, { steps: 4 });
    await middle.act();
  }
  await page.mouse.move(at(...to).x, at(...to).y, { steps: 4 });
  await page.mouse.up();
}

const RELOADS = [
  ["20 quick changes", 20, 0],
  ["3 changes and 2 undone: the redo branch stays", 3, 2],
  ["5 changes, 4 undone and a new one: the branch it dropped stays dropped", 5, 4, true],
];

test("a reload right after the last step gives back the whole history, the place in it and the redo branch", async () => {
  const { context, page: first } = await openEditorPage(shared.browser, shared.url);
  let page = first;
  const { openFile, downloadOf } = editorHelpers(() => page, work);
  for (const [what, steps, undos, newStep] of RELOADS) {
    await openFile("#edit-file", "TEST.FNT", TEST_FONT);
    await page.focus("#grid");
    for (let i = 0; i < steps; i++) await page.keyboard.press(i % 2 ? "ArrowRight" : "Space");
    for (let i = 0; i < undos; i++) await page.keyboard.press("Control+z");
    if (newStep) await page.keyboard.press("Enter");
    const kept = await historyOf(page);
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.editorTab === "editing");
    assert.deepEqual(await historyOf(page), kept, what);
    const shown = fs.readFileSync(await downloadOf("#save-fnt"));
    while ((await historyOf(page)).at > 0) await page.keyboard.press("Control+z");
    assert.deepEqual(fs.readFileSync(await downloadOf("#save-fnt")), TEST_FONT, `${what}: undo goes back to the font opened`);
    for (let i = 0; i < kept.at; i++) await page.keyboard.press("Control+y");
    assert.deepEqual(fs.readFileSync(await downloadOf("#save-fnt")), shown, `${what}: redo goes forward again`);
  }
  await context.close();
});

test("Ctrl+Z in the middle of a pen stroke waits for it to end, then takes the whole stroke back", async () => {
  const { context, page } = await openEditorPage(shared.browser, shared.url);
  const { openFile, glyphOf, chooseCode } = editorHelpers(() => page, work);
  assert.equal(await page.textContent("#second-info"), "No second font is open.", "a new page: no code named in the second map");
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  await chooseCode(0x41);
  const before = await historyOf(page);
  await stroke(page, [0, 2], [7, 2], { to: [3, 2], act: () => page.keyboard.press("Control+z") });
  assert.deepEqual(await glyphOf(0x41), Array.from(TEST_FONT.subarray(0x410, 0x420)), "the stroke undone once it ended");
  assert.equal((await historyOf(page)).states.length, before.states.length + 1, "one step: the stroke, undone");
  await page.keyboard.press("Control+y");
  assert.deepEqual(await glyphOf(0x41), rows({ 0: 0xc1, 2: 0xff, 7: 0x3c, 15: 0x01 }));
  await context.close();
});

test("two tabs: one edits, the other follows it and can take it over; a third shows the steps of both", async () => {
  const { context, page: a } = await openEditorPage(shared.browser, shared.url);
  const { openFile } = editorHelpers(() => a, work);
  await openFile("#edit-file", "TEST.FNT", TEST_FONT);
  const b = await openTab(context);
  assert.equal(await tabState(b), "watching");
  assert.equal(await b.isVisible("#other-tab"), true);
  assert.equal(await b.evaluate(() => document.getElementById("editor-body").inert), true, "nothing to edit in the watching tab");
  const toggle = async (page, key) => {
    await page.focus("#grid");
    await page.keyboard.press(key);
    await page.keyboard.press("Space");
  };
  await toggle(a, "ArrowRight");
  await b.waitForFunction(() => window.glyphsetPage.editor.history.states.length === 2);
  assert.deepEqual(await historyOf(b), await historyOf(a), "the watching tab shows the editing tab's work");
  await b.click("#take-over");
  await b.waitForFunction(() => document.body.dataset.editorTab === "editing");
  await a.waitForFunction(() => document.body.dataset.editorTab === "watching");
  await toggle(b, "ArrowDown");
  const both = await historyOf(b);
  assert.equal(both.states.length, 3);
  const c = await openTab(context);
  assert.deepEqual(await historyOf(c), both, "a new tab has the steps of both");
  await b.close();
  await a.waitForFunction(() => document.body.dataset.editorTab === "editing");
  assert.deepEqual(await historyOf(a), both, "the tab next in line edits once the editing tab closes");
  await context.close();
});

// A small generator of its own, so that a failing round comes again.
function random(seed) {
  return () => ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) / 2 ** 32);
}

const EVENTS = [["step", 5], ["undo", 1], ["redo", 1], ["reload", 1], ["crash", 1], ["take over", 1], ["reload the other", 0.5],
  ["size", 1], ["code page", 1], ["download", 0.3]];

// A CPI of three code pages, each with its 8x16, 8x14 and 8x8, from Debian's Lat2 fonts.
function threePages() {
  const fonts = "/usr/share/consolefonts";
  const out = path.join(work, "THREE.CPI");
  execFileSync(path.join(BUILD, "glyphset-font"), ["export", `${fonts}/Lat2-Terminus16.psf.gz`, out, "--codepage", "437,850,852",
    "--with-8x14", `${fonts}/Lat2-Terminus14.psf.gz`, "--with-8x8", `${fonts}/Lat2-VGA8.psf.gz`], { stdio: "ignore" });
  return fs.readFileSync(out);
}

function pick(next) {
  let roll = next() * EVENTS.reduce((sum, [, weight]) => sum + weight, 0);
  for (const [name, weight] of EVENTS) if ((roll -= weight) < 0) return name;
  return "step";
}

// Both tabs settled: one editing, the other watching.
async function settle(tabs) {
  for (;;) {
    const states = await Promise.all(tabs.map(tabState));
    if (states.includes("editing") && states.every((s) => s === "editing" || s === "watching") && states.filter((s) => s === "editing").length === 1)
      return states.indexOf("editing");
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

test("two tabs reloaded, crashed and taken over at random over 100 rounds lose no step and keep the whole history", { timeout: 280000 }, async () => {
  const context = await shared.browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
  const tabs = [await openTab(context), await openTab(context)];
  const next = random(30);
  // The work: every size of every code page of a CPI, its switches and downloads too.
  const first = tabs[await settle(tabs)];
  await first.setInputFiles("#edit-file", { name: "THREE.CPI", mimeType: "application/octet-stream", buffer: threePages() });
  await first.waitForFunction(() => /THREE\.CPI is open/.test(document.getElementById("editor-message").textContent));
  let model = null;
  const counts = {};
  for (let round = 0; round < 100; round++) {
    const editing = await settle(tabs);
    const [editor, other] = [tabs[editing], tabs[1 - editing]];
    if (model) assert.deepEqual(await historyOf(editor), model, `round ${round}: the editing tab has every step`);
    const event = pick(next);
    if (process.env.KEEP_LOG) console.log(round, event, editing, JSON.stringify(await Promise.all(tabs.map(tabState))));
    counts[event] = (counts[event] ?? 0) + 1;
    if (event === "step" || event === "undo" || event === "redo") {
      await editor.focus("#grid");
      const keys = { step: ["ArrowDown", "ArrowRight", "ArrowLeft"][Math.floor(next() * 3)], undo: "Control+z", redo: "Control+y" };
      await editor.keyboard.press(keys[event]);
      if (event === "step") await editor.keyboard.press("Space");
      model = await historyOf(editor);
    } else if (event === "size") {
      await editor.focus("#grid");
      await editor.keyboard.press(["1", "2", "3"][Math.floor(next() * 3)]);
      model = await historyOf(editor);
    } else if (event === "code page") {
      await editor.click(`#font-pages input[value="${[437, 850, 852][Math.floor(next() * 3)]}"]`);
      model = await historyOf(editor);
    } else if (event === "download") {
      await editor.fill("#save-name", "THREE.CPI");
      await Promise.all([editor.waitForEvent("download"), editor.click("#save-cpi")]);
      model = await historyOf(editor);
    } else if (event === "reload") {
      await editor.reload();
    } else if (event === "crash") {
      const cdp = await context.newCDPSession(editor);
      const crashed = new Promise((resolve) => editor.once("crash", resolve));
      cdp.send("Page.crash").catch(() => {}); // answered never: the tab is gone
      await crashed;
      await editor.close().catch(() => {});
      tabs[editing] = await openTab(context);
    } else if (event === "take over") {
      await other.click("#take-over");
      await other.waitForFunction(() => document.body.dataset.editorTab === "editing");
    } else {
      await other.reload();
    }
    model ??= await historyOf(tabs[await settle(tabs)]);
  }
  const editing = await settle(tabs);
  assert.deepEqual(await historyOf(tabs[editing]), model);
  assert.ok(model.states.length > 20, `the history grew: ${model.states.length} states (${JSON.stringify(counts)})`);
  const shownPages = new Set(model.states.map((state) => state.split(":")[0]));
  assert.ok(shownPages.size >= 2, `code pages switched in the history kept: ${[...shownPages]} (${JSON.stringify(counts)})`);
  // A step in the 8x14 or the 8x8: its sum changed while the 8x16 and the code page shown stayed.
  const sizesOf = (state) => state.split("/")[0].split(/[:,]/);
  const smallerStep = model.states.some((state, i) => {
    const [page, cells, ega, small] = sizesOf(state);
    const [pageBefore, cellsBefore, egaBefore, smallBefore] = i ? sizesOf(model.states[i - 1]) : [];
    return i && page === pageBefore && cells === cellsBefore && (ega !== egaBefore || small !== smallBefore);
  });
  assert.ok(smallerStep, "a step in the 8x14 or the 8x8 is kept too");
  await context.close();
});
