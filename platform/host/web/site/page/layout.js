// Where the screen and the page's controls go on the page, how large the screen is shown, and a
// point of the page in the screen's device pixels. The controls go beside the screen or below it,
// whichever leaves the screen larger (beside on a phone held sideways, below held upright). The
// screen is shown at the largest whole scale, in device pixels, that fits the room left; a phone
// (a touch screen) gets all of that room instead, which is rarely a whole multiple of the
// screen's pixels: they stay unsmoothed, and at three or more device pixels each the unevenness
// is not seen.

import { body, canvas, side } from './elements.js';
import { kWebResized } from './generated.js';
import { send } from './input.js';

let screenWidth = 240;
let screenHeight = 320;
let scale = 1;  // whole device pixels per screen pixel, as the program maps the pointer

// The program's screen, as it opened it.
export function setScreenSize(width, height) {
  screenWidth = width;
  screenHeight = height;
}

const ARRANGEMENTS = ['below', 'beside'];

export function layout() {
  const ratio = window.devicePixelRatio || 1;
  const phone = navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
  const style = getComputedStyle(body);
  const room = [body.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
    body.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom)];
  let best = null;
  for (const arrangement of ARRANGEMENTS) {
    body.dataset.arrangement = arrangement;
    // The controls' own size in this arrangement (none while they are not shown).
    const controls = side.getBoundingClientRect();
    const gap = controls.width > 0 ? parseFloat(style.columnGap) || 0 : 0;
    const width = (room[0] - (arrangement === 'beside' ? controls.width + gap : 0)) * ratio;
    const height = (room[1] - (arrangement === 'below' ? controls.height + gap : 0)) * ratio;
    const fits = Math.min(width / screenWidth, height / screenHeight);
    const whole = Math.max(1, Math.floor(fits));
    const shown = phone && fits > 1 ? fits : whole;
    if (best === null || shown > best.shown || (shown === best.shown && fits > best.fits)) {
      best = { arrangement, fits, whole, shown };
    }
  }
  body.dataset.arrangement = best.arrangement;
  scale = best.whole;
  canvas.style.width = (screenWidth * best.shown / ratio) + 'px';
  canvas.style.height = (screenHeight * best.shown / ratio) + 'px';
  send(kWebResized, screenWidth * scale, screenHeight * scale);
}

// The device pixel ratio changes without a resize when the window moves to another display.
let ratioQuery = null;
export function watchRatio() {
  if (ratioQuery !== null) ratioQuery.removeEventListener('change', onRatioChange);
  ratioQuery = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  ratioQuery.addEventListener('change', onRatioChange);
}
export function unwatchRatio() {
  if (ratioQuery !== null) ratioQuery.removeEventListener('change', onRatioChange);
}
function onRatioChange() {
  watchRatio();
  layout();
}

// A point of the page in the canvas's device pixels (at the whole scale); beside the canvas it
// falls outside the screen.
export function devicePoint(event) {
  const box = canvas.getBoundingClientRect();
  if (box.width === 0 || box.height === 0) return [-1, -1];
  return [Math.floor((event.clientX - box.left) * screenWidth * scale / box.width),
    Math.floor((event.clientY - box.top) * screenHeight * scale / box.height)];
}
