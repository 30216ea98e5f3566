// Runs as soon as the emulator's and the converter's loaders have: DOSBox's
// WebAssembly compiles and the converter's starts, in the background, while
// the page is still being laid out and its modules load. page_load.js takes
// the same promises (the emulator keeps its compiled module; the
// converter's is kept here).
"use strict";
if (typeof emulators === "object") {
  emulators.pathPrefix = "emulators/";
  emulators.wasmModules().then((modules) => modules.dosbox()).catch(() => {}); // told by page_load.js
}
if (typeof createFontConverter === "function") {
  window.fontConverterLoading = createFontConverter({ locateFile: (file) => `converter/${file}` });
  window.fontConverterLoading.catch(() => {});
}
