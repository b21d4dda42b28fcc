// Where the screen goes on the page and how large it is shown, and a point of the page in the
// screen's device pixels. The screen is shown at the largest whole scale, in device pixels, that
// fits the page. A phone held upright gets the full width instead, which is rarely a whole
// multiple of 240 device pixels; the pixels stay unsmoothed and at three or more device pixels
// each the unevenness is not seen.

let screenWidth = 240;
let screenHeight = 320;
let scale = 1;  // whole device pixels per screen pixel, as the program maps the pointer

function layout() {
  const ratio = window.devicePixelRatio || 1;
  const width = document.documentElement.clientWidth * ratio;
  const height = document.documentElement.clientHeight * ratio;
  const fits = Math.min(width / screenWidth, height / screenHeight);
  scale = Math.max(1, Math.floor(fits));
  const phone = height > width && (navigator.maxTouchPoints > 0 ||
    window.matchMedia('(pointer: coarse)').matches);
  const shown = phone && fits > 1 ? fits : scale;
  canvas.style.width = (screenWidth * shown / ratio) + 'px';
  canvas.style.height = (screenHeight * shown / ratio) + 'px';
  send(kWebResized, screenWidth * scale, screenHeight * scale);
}

// The device pixel ratio changes without a resize when the window moves to another display.
let ratioQuery = null;
function watchRatio() {
  if (ratioQuery !== null) ratioQuery.removeEventListener('change', onRatioChange);
  ratioQuery = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  ratioQuery.addEventListener('change', onRatioChange);
}
function onRatioChange() {
  watchRatio();
  layout();
}

// A point of the page in the canvas's device pixels (at the whole scale); beside the canvas it
// falls outside the screen.
function devicePoint(event) {
  const box = canvas.getBoundingClientRect();
  if (box.width === 0 || box.height === 0) return [-1, -1];
  return [Math.floor((event.clientX - box.left) * screenWidth * scale / box.width),
    Math.floor((event.clientY - box.top) * screenHeight * scale / box.height)];
}
