// The emulated PC's screen on the page: each frame drawn into the canvas at
// a whole number of device pixels a screen pixel, and, on a tap or a click,
// the screen shown across the whole width of the window (a phone's 360 px
// show it at a third of its pixels otherwise), and back again.

const $ = (id) => document.getElementById(id);

// The screen at the largest whole number of device pixels a screen pixel
// that fits its box (never below one: a phone of 3 device pixels a CSS
// pixel shows all 720 pixels in 240 CSS pixels; a narrow window of one
// device pixel a CSS pixel scrolls the screen instead of dropping pixels).
// Full width, it takes the window's width whatever the ratio, and no more
// than its height.
export function fitScreen() {
  const canvas = $("screen");
  if (document.body.classList.contains("screen-full")) {
    const scale = Math.min(window.innerWidth / canvas.width, window.innerHeight / canvas.height);
    canvas.style.width = `${canvas.width * scale}px`;
    canvas.style.height = `${canvas.height * scale}px`;
    return;
  }
  const ratio = window.devicePixelRatio || 1;
  const room = $("screen-wrap").clientWidth * ratio;
  const factor = Math.max(1, Math.floor(room / canvas.width));
  canvas.style.width = `${(canvas.width * factor) / ratio}px`;
  canvas.style.height = `${(canvas.height * factor) / ratio}px`;
}

export function showScreen(image) {
  const canvas = $("screen");
  if (canvas.width !== image.width || canvas.height !== image.height || !canvas.style.width) {
    canvas.width = image.width;
    canvas.height = image.height;
    fitScreen(); // with the first image: a layout before it would only delay the PC's boot
  }
  canvas.getContext("2d").putImageData(image, 0, 0);
}

// After a refusal or a failure no screen belongs to the font given.
export function blankScreen() {
  const canvas = $("screen");
  const context = canvas.getContext("2d");
  context.fillStyle = "#000";
  context.fillRect(0, 0, canvas.width, canvas.height);
}

// The button over the screen opens it full width and closes it again, as
// does Escape; its pressed state tells which.
function setFull(full) {
  document.body.classList.toggle("screen-full", full);
  $("screen-zoom").setAttribute("aria-pressed", String(full));
  fitScreen();
}

export function wireScreen() {
  $("screen-zoom").addEventListener("click", () => setFull($("screen-zoom").getAttribute("aria-pressed") !== "true"));
  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape" && document.body.classList.contains("screen-full")) setFull(false);
  });
  window.addEventListener("resize", fitScreen);
}
