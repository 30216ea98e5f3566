// One boot of a DOSBox of the npm package `emulators` under Node: KIND
// "dosbox" is the DOSBox build that the web page runs (dosboxNode), KIND
// "dosbox-x" its DOSBox-X (dosboxXNode), with processor CPUTYPE. The files
// of folder DRIVE are drive C:, C:\T.BAT runs, and when it has created
// C:\DONE.TXT the files named after DRIVE are written back into it (those
// that exist).
//
// Usage: node node_boot.js EMULATORS_DIR KIND CPUTYPE DRIVE FILE...
// Exit status: 0 the batch ran to its end; 3 the emulator trapped (a
// WebAssembly RuntimeError) before it did, which says nothing about the
// program and is worth another boot; 4 the batch did not end in time; 1
// anything else; 2 usage.
"use strict";
const T0 = Date.now();
const fs = require("node:fs");
const path = require("node:path");

const DONE_FILE = "DONE.TXT";
const GIVE_UP_MS = 30000;
const TRAPPED = 3;
const TIMED_OUT = 4;
const BOOTS = { dosbox: "dosboxNode", "dosbox-x": "dosboxXNode" };

// The configuration that every run of the project boots with (dosbox.conf
// beside this file), less its comments, for a VGA and processor CPUTYPE,
// with the emulator's own file system as C:.
function dosboxConf(cputype) {
  const values = { "@MACHINE@": "vgaonly", "@CPUTYPE@": cputype, "@DRIVE@": "." };
  const lines = fs
    .readFileSync(path.join(__dirname, "dosbox.conf"), "ascii")
    .split("\n")
    .filter((line) => line.trim() && !line.startsWith("#"));
  return lines.join("\n").replace(/@[A-Z]+@/g, (key) => values[key]) + "\n";
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function main() {
  const [emulatorsArg, kind, cputype, drive, ...fetch] = process.argv.slice(2);
  if (!emulatorsArg || !BOOTS[kind] || !cputype || !drive) {
    console.error("usage: node node_boot.js EMULATORS_DIR dosbox|dosbox-x CPUTYPE DRIVE FILE...");
    process.exit(2);
  }
  // A trap surfaces as the WebAssembly's RuntimeError, outside any call of ours.
  const failed = (error) => {
    const trap = error instanceof WebAssembly.RuntimeError;
    console.log(`${trap ? "trapped" : "failed"} after ${Date.now() - T0} ms: ${error && error.stack ? error.stack : error}`);
    process.exit(trap ? TRAPPED : 1);
  };
  process.on("uncaughtException", failed);
  process.on("unhandledRejection", failed);

  const emulatorsDir = path.resolve(emulatorsArg);
  require(emulatorsDir); // sets globalThis.emulators
  const emulators = globalThis.emulators;
  emulators.pathPrefix = emulatorsDir.replace(/\/?$/, "/") + "dist/";
  const files = fs.readdirSync(drive).map((name) => ({
    path: name,
    contents: new Uint8Array(fs.readFileSync(path.join(drive, name))),
  }));
  const ci = await emulators[BOOTS[kind]]([dosboxConf(cputype), ...files]);
  ci.events().onStdout(() => {}); // the emulator's log says nothing the files do not
  const started = Date.now();
  for (;;) {
    const tree = await ci.fsTree();
    if (tree.nodes.some((node) => node.name === DONE_FILE)) break;
    if (Date.now() - started > GIVE_UP_MS) {
      console.log(`timed out: no ${DONE_FILE} after ${GIVE_UP_MS} ms`);
      process.exit(TIMED_OUT);
    }
    await sleep(50);
  }
  for (const name of fetch) {
    const bytes = await ci.fsReadFile(name).catch(() => null);
    if (bytes) fs.writeFileSync(path.join(drive, name), bytes);
  }
  await ci.exit().catch(() => {});
  process.exit(0);
}

main().catch((error) => {
  console.log(`failed: ${error && error.stack ? error.stack : error}`);
  process.exit(error instanceof WebAssembly.RuntimeError ? TRAPPED : 1);
});
