// The web page in Debian's Chromium, driven by playwright-core, served by
// ./try --web. The checks read the emulated screen's pixels on the page and
// the text the page shows; the glyphs expected come from the font files,
// read here on their own.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const zlib = require("node:zlib");
const { BUILD, SOURCE, startServer, launchBrowser, waitForRuns } = require("./browser.js");

const PSF_GZ = "/usr/share/consolefonts/Lat2-Terminus16.psf.gz";
// The bundled fonts as the build lists them; the first is the page's default.
const BUNDLED = JSON.parse(fs.readFileSync(path.join(BUILD, "web/fonts/bundled.json"), "utf8"));

// Where SAMPLE.COM puts code C: row 4 + C/16, column 25 + 2*(C%16); its
// frame's top left corner (C9h) is at row 2, column 21.
function codeCell(code) {
  return { row: 4 + (code >> 4), col: 25 + 2 * (code & 15) };
}
const FRAME_CORNER = { row: 2, col: 21, code: 0xc9 };
const CHOSEN_CODES = [0x00, 0x01, 0x20, 0x41, 0x7f, 0xb3, 0xc9, 0xdb, 0xe1, 0xff];
const MACHINES = [
  { machine: "vga", cellWidth: 9, cellHeight: 16, width: 720, height: 400 },
  { machine: "ega", cellWidth: 8, cellHeight: 14, width: 640, height: 350 },
];

let server;
let baseUrl;
let browser;
let page;
const requests = [];

async function runs() {
  return Number(await page.evaluate(() => document.body.dataset.runs || 0));
}

// Does `action`, then waits until the page has finished `count` more runs.
async function afterRuns(count, action) {
  const start = await runs();
  await action();
  await waitForRuns(page, start + count);
  return {
    state: await page.evaluate(() => document.body.dataset.state),
    output: await page.textContent("#output"),
    status: await page.textContent("#status"),
    note: await page.textContent("#note"),
    command: (await page.isVisible("#command")) ? await page.textContent("#command") : "",
    summary: await page.textContent("#summary"),
  };
}

function giveFile(name, buffer) {
  return afterRuns(1, () => page.setInputFiles("#file", { name, mimeType: "application/octet-stream", buffer }));
}

async function chooseMachine(machine) {
  const checked = await page.isChecked(`input[name="machine"][value="${machine}"]`);
  if (!checked) await afterRuns(1, () => page.check(`input[name="machine"][value="${machine}"]`));
}

// The ink of one character cell's 8 glyph columns, as one byte a line.
async function cellLines({ row, col }, { cellWidth, cellHeight }) {
  return page.evaluate(
    ({ x, y, w, h }) => {
      const data = document.getElementById("screen").getContext("2d").getImageData(x, y, w, h).data;
      const lines = [];
      for (let line = 0; line < h; line++) {
        let byte = 0;
        for (let bit = 0; bit < 8; bit++) {
          const i = (line * w + bit) * 4;
          if (data[i] + data[i + 1] + data[i + 2] > 96) byte |= 0x80 >> bit;
        }
        lines.push(byte);
      }
      return lines;
    },
    { x: col * cellWidth, y: row * cellHeight, w: cellWidth, h: cellHeight },
  );
}

function glyph(font, code, lines) {
  return Array.from(font.subarray(code * 16, code * 16 + lines));
}

// PSF1 read here on its own: the glyph whose Unicode list holds `char`.
function psf1Glyph(psf, char) {
  assert.equal(psf.readUInt16LE(0), 0x0436, "a PSF1 file");
  const count = psf[2] & 1 ? 512 : 256;
  const height = psf[3];
  let at = 4 + count * height;
  for (let index = 0; index < count; index++) {
    let inSequence = false;
    for (;;) {
      const value = psf.readUInt16LE(at);
      at += 2;
      if (value === 0xffff) break;
      if (value === 0xfffe) inSequence = true;
      else if (!inSequence && value === char) return Array.from(psf.subarray(4 + index * height, 4 + (index + 1) * height));
    }
  }
  throw new Error(`no glyph for U+${char.toString(16)}`);
}

before(async () => {
  ({ server, url: baseUrl } = await startServer());
  browser = await launchBrowser();
  const context = await browser.newContext({ acceptDownloads: true });
  context.on("request", (request) => requests.push(request.url()));
  page = await context.newPage();
});

after(async () => {
  await browser?.close();
  server?.kill("SIGINT");
});

test("the page starts with the first bundled font on a VGA", async (t) => {
  await page.goto(baseUrl);
  await waitForRuns(page, 1);
  assert.equal(await page.evaluate(() => document.body.dataset.state), "done");
  assert.equal(await page.textContent("#status"), "0");
  assert.ok((await page.textContent("#output")).includes(`EGA font "${BUNDLED[0]}" loaded & activated.`));
  const ms = await page.evaluate(() => window.glyphsetPage.firstScreenMs);
  t.diagnostic(`page load to first screen: ${ms} ms`);
  // docs/WEB.md's picture: the run panel, the screen and its outcome beside it.
  await page.screenshot({ path: path.join(BUILD, "web-page.png"), clip: await page.locator("#run-panel").boundingBox() });
});

test("the hint names the formats of the converter's own table, those it converts and those it leaves to the tool", async () => {
  const here = (await page.textContent("#formats-here")).split(", ");
  const host = (await page.textContent("#formats-host")).split(", ");
  for (const name of ["PSF1", "PSF2", "Unifont hex", "CPI"]) assert.ok(here.includes(name), `${name} in ${here}`);
  for (const name of ["BDF", "PCF", "OpenType", "xz", "bzip2"]) assert.ok(host.includes(name), `${name} in ${host}`);
  assert.deepEqual([...here, ...host].filter((name) => name === "raw" || name === "gzip"), [], "the page's own two are told in words");
});

for (const screen of MACHINES) {
  test(`a known font shows in the chosen cells on the ${screen.machine.toUpperCase()}`, async () => {
    const font = execFileSync("python3", ["-c",
      `import sys; sys.path.insert(0, "${SOURCE}/test_support"); from make_test_font import test_font; sys.stdout.buffer.write(test_font())`]);
    assert.equal(font.length, 4096);
    await chooseMachine(screen.machine);
    const result = await giveFile("TEST.FNT", font);
    assert.equal(result.state, "done");
    assert.equal(result.status, "0");
    assert.match(result.output, /EGA font "TEST\.FNT" loaded & activated\./);
    const size = await page.evaluate(() => {
      const canvas = document.getElementById("screen");
      return `${canvas.width}x${canvas.height}`;
    });
    assert.equal(size, `${screen.width}x${screen.height}`);
    for (const code of CHOSEN_CODES) {
      assert.deepEqual(await cellLines(codeCell(code), screen), glyph(font, code, screen.cellHeight), `code ${code}`);
    }
    assert.deepEqual(await cellLines(FRAME_CORNER, screen), glyph(font, FRAME_CORNER.code, screen.cellHeight));
  });
}

test("each bundled font runs from the list and shows its own glyphs", async () => {
  await chooseMachine("vga");
  const names = await page.$$eval("#bundled option", (options) => options.map((option) => option.value));
  assert.deepEqual(names, BUNDLED);
  for (const name of names) {
    const font = fs.readFileSync(path.join(BUILD, "fonts", name));
    await page.selectOption("#bundled", name);
    const result = await afterRuns(1, () => page.click("#run-bundled"));
    assert.equal(result.status, "0", name);
    assert.ok(result.output.includes(`EGA font "${name}" loaded & activated.`), result.output);
    for (const code of [0x41, 0x9b, 0xe0]) {
      assert.deepEqual(await cellLines(codeCell(code), MACHINES[0]), glyph(font, code, 16), `${name} code ${code}`);
    }
  }
});

test("a dropped file runs as a chosen one does", async () => {
  const font = Buffer.alloc(4096, 0x3c);
  const result = await afterRuns(1, async () => {
    const dataTransfer = await page.evaluateHandle((bytes) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], "DROPPED.FNT"));
      return transfer;
    }, [...font]);
    await page.dispatchEvent("#drop", "drop", { dataTransfer });
  });
  assert.equal(result.status, "0");
  assert.ok(result.output.includes('EGA font "DROPPED.FNT" loaded & activated.'), result.output);
  assert.deepEqual(await cellLines(codeCell(0x41), MACHINES[0]), glyph(font, 0x41, 16));
});

test("a file of 4,095 bytes gets GLYPHSET's status 5 and its message", async () => {
  await chooseMachine("vga");
  const result = await giveFile("SHORT.FNT", Buffer.alloc(4095, 0x55));
  assert.equal(result.state, "done");
  assert.equal(result.status, "5");
  assert.match(result.output, /"SHORT\.FNT" doesn't appear to be a font file !/);
  // The outcome is told in a live region, beside the screen.
  assert.equal(await page.getAttribute("#summary", "aria-live"), "polite");
  assert.match(result.summary, /refused the font \(status 5\)/);
});

// The name on drive C: is the file's own when GLYPHSET, the batch file and
// DOSBox take it; otherwise it is FONT.FNT, and the note says why, as ./try
// renames it. [given, typed, the note or null]
const NAMES = [
  ["DOSNAME.FNT", "DOSNAME.FNT", null],
  ["lower.fnt", "LOWER.FNT", null],
  ["a.fnt", "FONT.FNT", /^GLYPHSET would not take the name "a\.fnt": a dot may not be a name's first or second character; it is FONT\.FNT on the DOS drive\.$/],
  ["Lat2-Terminus16.fnt", "FONT.FNT", /"Lat2-Terminus16\.fnt": a name with a dot may be at most 12 characters long, dots included/],
  ["my font.fnt", "FONT.FNT", /"my font\.fnt": a space may not stand in a name/],
  ["A%1B.FNT", "FONT.FNT", /^"A%1B\.FNT" holds %, which the batch file that runs GLYPHSET cannot pass/],
  ["con.fnt", "FONT.FNT", /"con\.fnt": CON is a DOS device, which DOS opens in place of a file/], // DOS would open the device
  ["lpt1", "FONT.FNT", /"lpt1": LPT1 is a DOS device/],
  ["sample.com", "FONT.FNT", /^"sample\.com" is the name of one of the run's own files; it is FONT\.FNT/],
  ["myfont", "MYFONT", /^GLYPHSET adds \.FNT to a name without a dot: myfont is MYFONT\.FNT on the DOS drive\.$/],
];
test("GLYPHSET gets each file under a name it takes, or FONT.FNT with the reason", async () => {
  for (const [given, typed, note] of NAMES) {
    const result = await giveFile(given, Buffer.alloc(4096, 0x18));
    assert.equal(result.status, "0", given);
    assert.ok(result.output.startsWith(`C:\\> GLYPHSET ${typed}\n`), `${given}: ${result.output}`);
    assert.match(result.output, /EGA font ".*" loaded & activated\./, given);
    if (note) assert.match(result.note, note, given);
    else assert.equal(result.note, "", given);
    assert.match(result.summary, /GLYPHSET loaded the font: .*EGA font ".*" loaded & activated\.$/, "the summary ends with GLYPHSET's message");
  }
});

// Files of exactly GLYPHSET's size are judged by their content too: the
// core's formats are converted, the host tool's get its command.
function paddedTo4096(bytes, fill) {
  assert.ok(bytes.length <= 4096);
  return Buffer.concat([bytes, Buffer.alloc(4096 - bytes.length, fill)]);
}
const SMALL_HEX_LINES = Array.from({ length: 95 }, (_, i) => `${(0x20 + i).toString(16).toUpperCase().padStart(4, "0")}:${"18".repeat(8)}${(0x20 + i).toString(16).padStart(2, "0").repeat(8)}\n`);
const SMALL_BDF = "STARTFONT 2.1\nFONT -misc-small\nSIZE 16 75 75\nFONTBOUNDINGBOX 8 16 0 -4\nCHARS 0\nENDFONT\n";
const FOUR_K_FONTS = [
  { name: "SMALL.HEX", bytes: () => paddedTo4096(Buffer.from(SMALL_HEX_LINES.join("")), 0x0a) },
  { name: "SMALL.BDF", bytes: () => paddedTo4096(Buffer.from(SMALL_BDF), 0x0a), command: "glyphset-font convert SMALL.BDF SMALL.FNT --codepage 437" },
  { name: "decsess.pcf", bytes: () => paddedTo4096(zlib.gunzipSync(fs.readFileSync("/usr/share/fonts/X11/misc/decsess.pcf.gz")), 0),
    command: "glyphset-font convert decsess.pcf DECSESS.FNT --codepage 437" },
];
for (const font of FOUR_K_FONTS) {
  test(`a 4,096-byte ${font.name} is ${font.command ? "named as needing the host tool" : "converted"}, not run as it is`, async () => {
    await chooseMachine("vga");
    const bytes = font.bytes();
    assert.equal(bytes.length, 4096);
    const result = await giveFile(font.name, bytes);
    if (font.command) {
      assert.equal(result.state, "refused");
      assert.equal(result.status, "not run");
      assert.equal(result.command, font.command);
      return;
    }
    assert.equal(result.state, "done");
    assert.equal(result.status, "0");
    assert.match(result.note, new RegExp(`^Converted ${font.name} in code page 437\\.`));
    // 41h as the hex line draws it: 8 lines of 18h, then 8 of 41h.
    assert.deepEqual(await cellLines(codeCell(0x41), MACHINES[0]), [...new Array(8).fill(0x18), ...new Array(8).fill(0x41)]);
  });
}

test("a gzipped PSF1 console font is converted and loaded", async () => {
  const psf = zlib.gunzipSync(fs.readFileSync(PSF_GZ));
  const result = await giveFile(path.basename(PSF_GZ), fs.readFileSync(PSF_GZ));
  assert.equal(result.state, "done");
  assert.equal(result.status, "0");
  assert.match(result.output, /EGA font "LAT2-TER\.FNT" loaded & activated\./);
  assert.match(result.note, /Converted Lat2-Terminus16\.psf\.gz in code page 437/);
  // Code page 437: 41h A, C9h box corner, E1h sharp s.
  for (const [code, char] of [[0x41, 0x41], [0xc9, 0x2554], [0xe1, 0xdf]]) {
    assert.deepEqual(await cellLines(codeCell(code), MACHINES[0]), psf1Glyph(psf, char), `code ${code}`);
  }
});

test("a Unifont hex file is converted; codes without a glyph are named and stay blank", async () => {
  const lines = { 0x41: "0000183C66C3C3FFC3C3C3C300000000", 0x2554: "00000000FFFFC0C0CFCFCCCCCCCCCCCC" };
  const hex = Object.entries(lines).map(([char, bits]) => `${Number(char).toString(16).toUpperCase().padStart(4, "0")}:${bits}\n`);
  const result = await giveFile("two.hex", Buffer.from(hex.join("")));
  assert.equal(result.state, "done");
  assert.equal(result.status, "0");
  assert.match(result.note, /codes have no glyph in this font and stay blank: 01h 02h 03h/);
  const bytes = (bits) => Array.from(Buffer.from(bits, "hex"));
  assert.deepEqual(await cellLines(codeCell(0x41), MACHINES[0]), bytes(lines[0x41]));
  assert.deepEqual(await cellLines(codeCell(0xc9), MACHINES[0]), bytes(lines[0x2554]));
  assert.deepEqual(await cellLines(codeCell(0x42), MACHINES[0]), new Array(16).fill(0));
});

const HOST_TOOL_FONTS = [
  { name: "tiny.bdf", bytes: () => Buffer.from("STARTFONT 2.1\nFONT -misc-tiny\nSIZE 16 75 75\nCHARS 0\nENDFONT\n"),
    out: "TINY.FNT" },
  { name: "8x13.pcf.gz", bytes: () => fs.readFileSync("/usr/share/fonts/X11/misc/8x13.pcf.gz"), out: "8X13.FNT" },
  { name: "vgafix.fon", bytes: () => fs.readFileSync("/usr/share/wine/fonts/vgafix.fon"), out: "VGAFIX.FNT" },
  // A Windows .FNT resource: it starts with its version word (3.00) and its
  // size, and is read by its content, not sent to GLYPHSET for its name.
  { name: "SYSTEM.FNT", bytes: () => Buffer.concat([Buffer.from([0x00, 0x03, 0xb0, 0x04, 0, 0]), Buffer.alloc(1194)]), out: "SYSTEM.FNT" },
  // A name with a space is quoted for the shell.
  { name: "my font.bdf", bytes: () => Buffer.from("STARTFONT 2.1\nFONT -misc-tiny\nSIZE 16 75 75\nCHARS 0\nENDFONT\n"),
    out: "MYFONT.FNT", command: "glyphset-font convert 'my font.bdf' MYFONT.FNT --codepage 437" },
  // A.FNT, made from its name, is one GLYPHSET refuses: the command names FONT.FNT.
  { name: "a.bdf", bytes: () => Buffer.from("STARTFONT 2.1\nFONT -misc-tiny\nSIZE 16 75 75\nCHARS 0\nENDFONT\n"), out: "FONT.FNT" },
];
for (const font of HOST_TOOL_FONTS) {
  test(`${font.name} gets the host tool's command, and GLYPHSET is not run`, async () => {
    const result = await giveFile(font.name, font.bytes());
    assert.equal(result.state, "refused");
    assert.equal(result.status, "not run");
    assert.equal(result.output, "");
    assert.equal(result.command, font.command || `glyphset-font convert ${font.name} ${font.out} --codepage 437`);
    assert.equal(await page.getAttribute("#copy-command", "aria-label"), "Copy the host tool's command");
    assert.deepEqual(await cellLines(codeCell(0x41), MACHINES[0]), new Array(16).fill(0), "no screen is left");
  });
}

test("a gzip file that unpacks past any font's size is refused, and GLYPHSET is not run", async () => {
  const bomb = zlib.gzipSync(Buffer.alloc(65 * 1024 * 1024), { level: 9 });
  const result = await giveFile("BOMB.PSF.GZ", bomb);
  assert.equal(result.state, "refused");
  assert.equal(result.status, "not run");
  assert.match(result.note, /unpacks to more than 64 MB/);
});

test("the screen downloads as a PNG of the emulated screen's size", async () => {
  await giveFile("TEST2.FNT", Buffer.alloc(4096, 0xaa));
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download")]);
  const png = fs.readFileSync(await download.path());
  assert.equal(png.subarray(1, 4).toString(), "PNG");
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [720, 400]);
  assert.equal(download.suggestedFilename(), "glyphset-test2-vga.png");
});

test("the page asks for nothing outside 127.0.0.1", () => {
  assert.ok(requests.length > 0);
  const outside = requests.filter((url) => !url.startsWith(baseUrl) && !/^(data|blob):/.test(url));
  assert.deepEqual(outside, []);
});

// A raw 8x14 font (3,584 bytes) named .fnt is converted, not sent as it is.
test("a raw 8x14 font named .fnt is converted and shown", async () => {
  await chooseMachine("vga");
  const font = Buffer.alloc(256 * 14);
  for (let i = 0; i < font.length; i++) font[i] = (i * 37) & 0xff;
  const result = await giveFile("ega14.fnt", font);
  assert.equal(result.state, "done");
  assert.equal(result.status, "0");
  assert.match(result.note, /Converted ega14\.fnt in code page 437/);
  const lines = await cellLines(codeCell(0x41), MACHINES[0]);
  const rows = Array.from(font.subarray(0x41 * 14, 0x42 * 14));
  assert.deepEqual(lines, [0, ...rows, 0], "14 lines centred in the 16-line cell");
});

test("a 4,096-byte file whose signature does not parse goes to GLYPHSET as it is", async () => {
  const font = Buffer.alloc(4096, 0x42);
  font.set([0x72, 0xb5, 0x4a, 0x86]); // PSF2's magic, nothing after it
  const result = await giveFile("ODD.BIN", font);
  assert.equal(result.status, "0");
  assert.match(result.output, /EGA font "ODD\.BIN" loaded & activated\./);
});

test("a file larger than any font is refused before it is read", async () => {
  const huge = path.join(fs.mkdtempSync(path.join(require("node:os").tmpdir(), "glyphset-")), "huge.psf");
  fs.writeFileSync(huge, "");
  fs.truncateSync(huge, 3 * 1024 ** 3); // sparse: 3 GB that take no disk
  try {
    const result = await afterRuns(1, () => page.setInputFiles("#file", huge));
    assert.equal(result.state, "refused");
    assert.equal(result.status, "not run");
    assert.match(result.note, /huge\.psf is 3072 MB: no font is larger than 64 MB, so it was not read/);
  } finally {
    fs.rmSync(path.dirname(huge), { recursive: true });
  }
});

test("a new code page or placement runs the font in hand again", async () => {
  await giveFile(path.basename(PSF_GZ), fs.readFileSync(PSF_GZ));
  const result = await afterRuns(1, () => page.selectOption("#codepage", "850"));
  assert.equal(result.status, "0");
  assert.match(result.note, /Converted Lat2-Terminus16\.psf\.gz in code page 850/);
  assert.equal(await page.textContent("#in-hand-name"), path.basename(PSF_GZ));
  assert.equal(await page.$eval("#file", (input) => input.files[0]?.name), path.basename(PSF_GZ), "the file box keeps it");
  const top = await afterRuns(1, () => page.selectOption("#place", "1"));
  assert.match(top.note, /in code page 850/);
  await afterRuns(1, () => page.selectOption("#place", "0"));
  await afterRuns(1, () => page.selectOption("#codepage", "437"));
});

test("the last request wins: an earlier run is stopped or dropped", async () => {
  const start = await runs();
  const cancelledBefore = Number(await page.evaluate(() => document.body.dataset.cancelled || 0));
  // Two requests of a bundled font that arrives slowly, then a file.
  const slow = (route) => setTimeout(() => route.continue().catch(() => {}), 1500);
  await page.route(/fonts\/[^/]+\.FNT$/, slow);
  await page.click("#run-bundled");
  await page.click("#run-bundled");
  await page.setInputFiles("#file", { name: "LAST.FNT", mimeType: "application/octet-stream", buffer: Buffer.alloc(4096, 0x66) });
  await waitForRuns(page, start + 1);
  await page.waitForFunction((n) => Number(document.body.dataset.cancelled || 0) >= n + 2, cancelledBefore);
  await new Promise((resolve) => setTimeout(resolve, 1500)); // time for a stray earlier run to land
  await page.unroute(/fonts\/[^/]+\.FNT$/, slow);
  assert.equal(await runs(), start + 1);
  assert.match(await page.textContent("#output"), /EGA font "LAST\.FNT" loaded & activated\./);
  assert.deepEqual(await cellLines(codeCell(0x41), MACHINES[0]), new Array(16).fill(0x66));
});

// The screen's pixels as the browser shows them, against the canvas's own.
async function shownMatchesCanvas(p, code) {
  const rect = await p.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return { x: r.x, y: r.y, scale: r.width / document.getElementById("screen").width };
  });
  const { row, col } = codeCell(code);
  const clip = { x: rect.x + col * 9 * rect.scale, y: rect.y + row * 16 * rect.scale, width: 9 * rect.scale, height: 16 * rect.scale };
  const shot = await p.screenshot({ clip });
  return p.evaluate(async ({ png, x, y, scale }) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const shown = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    shown.drawImage(bitmap, 0, 0);
    const canvas = document.getElementById("screen").getContext("2d").getImageData(x, y, 9, 16).data;
    const seen = shown.getImageData(0, 0, bitmap.width, bitmap.height).data;
    for (let py = 0; py < bitmap.height; py++) {
      for (let px = 0; px < bitmap.width; px++) {
        const a = (Math.floor(py / scale) * 9 + Math.floor(px / scale)) * 4;
        const b = (py * bitmap.width + px) * 4;
        if (Math.abs(canvas[a] - seen[b]) > 8 || Math.abs(canvas[a + 1] - seen[b + 1]) > 8) return false;
      }
    }
    return true;
  }, { png: shot.toString("base64"), x: col * 9, y: row * 16, scale: rect.scale });
}

const VIEWPORTS = [
  { width: 390, height: 844, factor: 1, scrolls: true },
  { width: 1280, height: 800, factor: 1, scrolls: false },
  { width: 1920, height: 1080, factor: 2, scrolls: false },
];
for (const viewport of VIEWPORTS) {
  test(`at ${viewport.width} px the screen is scaled by ${viewport.factor}, every pixel whole, the outcome at the top`, async () => {
    const context = await browser.newContext({ viewport });
    const p = await context.newPage();
    try {
      await p.goto(baseUrl);
      await waitForRuns(p, 1);
      const box = await p.evaluate(() => {
        const screen = document.getElementById("screen");
        const wrap = document.getElementById("screen-wrap");
        return { width: screen.getBoundingClientRect().width, scrolls: wrap.scrollWidth > wrap.clientWidth,
          page: document.documentElement.scrollWidth, status: document.getElementById("status").getBoundingClientRect().bottom };
      });
      assert.equal(box.width, 720 * viewport.factor);
      assert.equal(box.scrolls, viewport.scrolls);
      assert.ok(box.page <= viewport.width, `the page itself is ${box.page} px wide`);
      assert.ok(await shownMatchesCanvas(p, 0x41), "the shown pixels are the screen's");
      if (!viewport.scrolls) assert.ok(box.status < viewport.height, `the status is at y=${box.status}`);
    } finally {
      await context.close();
    }
  });
}

test("a script or a bundled font that does not load is named, and the rest still works", async () => {
  const context = await browser.newContext();
  await context.route(/converter\/glyphset_font\.js$/, (route) => route.fulfill({ status: 404, body: "" }));
  await context.route(/fonts\/[^/]+\.FNT$/, (route) => route.fulfill({ status: 404, body: "" }));
  const p = await context.newPage();
  try {
    await p.goto(baseUrl);
    await p.waitForFunction(() => document.body.dataset.state === "failed");
    assert.match(await p.textContent("#problems"), /converter\/glyphset_font\.js did not load/);
    await waitForRuns(p, 1); // the first bundled font, which did not come
    assert.match(await p.textContent("#summary"), /did not load/);
    await p.setInputFiles("#file", { name: "MINE.FNT", mimeType: "application/octet-stream", buffer: Buffer.alloc(4096, 0x3c) });
    await waitForRuns(p, 2);
    assert.equal(await p.textContent("#status"), "0");
  } finally {
    await context.close();
  }
});

// Row 23 of the sample screen, centred in 80 columns. In CP866:
// "The quick brown fox 0123456789 " and the first 32 letters above 7Fh of
// the code page, the first (code 80h) at column 39. In CP1125: its line of
// Ukrainian, 62 characters from column 9, Ч (97h) first, ґ (F3h) at 55.
for (const [name, cells] of [
  ["UNI866.FNT", [[39, 0x80], [8, 0x54]]],
  ["VGA1125.FNT", [[9, 0x97], [55, 0xf3]]],
]) {
  test(`the sample screen's text line is in ${name}'s own code page`, async () => {
    await chooseMachine("vga");
    assert.ok(BUNDLED.includes(name));
    await page.selectOption("#bundled", name);
    const result = await afterRuns(1, () => page.click("#run-bundled"));
    assert.equal(result.status, "0");
    const font = fs.readFileSync(path.join(BUILD, "fonts", name));
    for (const [col, code] of cells) {
      assert.deepEqual(await cellLines({ row: 23, col }, MACHINES[0]), glyph(font, code, 16), `column ${col}`);
    }
  });
}

// The files of the built page, the compressed copies aside.
function pageFiles(dir = path.join(BUILD, "web")) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) return pageFiles(file);
    return /\.(gz|br)$/.test(entry.name) ? [] : [file];
  });
}

test("every file of the page stands beside its gzip and brotli copies, which decode to it", () => {
  const files = pageFiles();
  assert.ok(files.some((file) => file.endsWith("wdosbox.wasm")) && files.some((file) => file.endsWith("bundled.json")));
  for (const file of files) {
    const bytes = fs.readFileSync(file);
    assert.ok(zlib.gunzipSync(fs.readFileSync(`${file}.gz`)).equals(bytes), `${file}.gz`);
    assert.ok(zlib.brotliDecompressSync(fs.readFileSync(`${file}.br`)).equals(bytes), `${file}.br`);
  }
});

function get(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === null ? {} : { "Accept-Encoding": acceptEncoding };
    http.get(url, { headers }, (response) => {
      const parts = [];
      response.on("data", (part) => parts.push(part));
      response.on("end", () => resolve({ headers: response.headers, body: Buffer.concat(parts) }));
    }).on("error", reject);
  });
}

// [Accept-Encoding, the coding sent]: the smallest the browser takes.
const CODINGS = [
  ["gzip, deflate, br", "br"],
  ["gzip", "gzip"],
  ["br;q=0, gzip;q=0.5", "gzip"],
  ["*", "br"],
  ["identity", undefined],
  ["br;q=0,gzip;q=0", undefined],
  [null, undefined],
];
const DECODE = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (body) => body };
for (const [accepted, coding] of CODINGS) {
  test(`serve.py answers Accept-Encoding ${accepted === null ? "(none)" : accepted} with ${coding || "the file as it is"}`, async () => {
    for (const [url, file, type] of [
      ["emulators/wdosbox.wasm", "emulators/wdosbox.wasm", "application/wasm"],
      ["", "index.html", "text/html"],
      ["fonts/bundled.json", "fonts/bundled.json", "application/json"],
    ]) {
      const { headers, body } = await get(baseUrl + url, accepted);
      assert.equal(headers["content-encoding"], coding, url);
      assert.equal(headers.vary, "Accept-Encoding", url);
      assert.equal(headers["content-type"], type, url);
      assert.equal(Number(headers["content-length"]), body.length, url);
      assert.ok(DECODE[coding](body).equals(fs.readFileSync(path.join(BUILD, "web", file))), url);
    }
  });
}

test("one load moves at most 700 KB, and DOSBox's download starts beside the converter's", async (t) => {
  const context = await browser.newContext();
  const p = await context.newPage();
  const cdp = await context.newCDPSession(p);
  await cdp.send("Network.enable");
  const urls = new Map(); // request id -> url
  const sent = new Map(); // url -> when asked
  const done = new Map(); // url -> when the last byte came
  let bytes = 0;
  cdp.on("Network.requestWillBeSent", (event) => {
    urls.set(event.requestId, event.request.url);
    sent.set(event.request.url, event.timestamp);
  });
  cdp.on("Network.responseReceived", (event) => {
    if (/\.wasm$/.test(event.response.url)) assert.match(event.response.headers["Content-Encoding"] || "", /^(br|gzip)$/, event.response.url);
  });
  cdp.on("Network.loadingFinished", (event) => {
    bytes += event.encodedDataLength;
    done.set(urls.get(event.requestId), event.timestamp);
  });
  try {
    await p.goto(baseUrl);
    await waitForRuns(p, 1);
    await p.waitForLoadState("networkidle");
    t.diagnostic(`one load moved ${bytes} bytes`);
    assert.ok(bytes <= 700_000, `${bytes} bytes`);
    assert.ok(sent.get(`${baseUrl}emulators/wdosbox.wasm`) < done.get(`${baseUrl}converter/glyphset_font.wasm`),
      "DOSBox's WebAssembly is asked for before the converter's has come");
  } finally {
    await context.close();
  }
});

// The editor's download name is the user's: one GLYPHSET refuses is refused
// with the rule's reason, or as a DOS device, never changed.
const DOWNLOAD_NAMES = [
  ["X.FNT", /^GLYPHSET would not take the name "X\.FNT": a dot may not be a name's first or second character\.$/],
  ["NUL.FNT", /^GLYPHSET would not take the name "NUL\.FNT": NUL is a DOS device, which DOS opens in place of a file\.$/],
  ["SEVEN.FNT.X", /^GLYPHSET would not take the name "SEVEN\.FNT\.X": at most 3 characters may follow a name's first dot\.$/],
];
test("the editor refuses a download name with the rule's reason, and keeps it", async () => {
  for (const [name, reason] of DOWNLOAD_NAMES) {
    await page.fill("#save-name", name);
    await page.click("#save-fnt");
    assert.match(await page.textContent("#save-message"), reason, name);
    assert.equal(await page.inputValue("#save-name"), name);
  }
});
