// The unseen controls (the stand-ins for the screen's NEW, PASS and X, the menu of levels under
// New game, About) take the keyboard's focus with no look of their own: a sighted player who tabs
// to them sees the focus as a ring around what they stand for on the screen (NEW for its levels;
// About, which has no button there, rings the whole screen). The board's squares show the game's
// own cursor.

import { canvas, focusMark, gameControls } from './elements.js';
import { SCREEN_BUTTONS } from './generated.js';

const MARGIN = 3;  // screen pixels between the ring and what it rings
const SCREEN = [0, 0, 240, 320];

// What the control stands for on the screen: x, y, width, height in screen pixels.
function placeOf(control) {
  const text = control.dataset.text || '';
  if (text in SCREEN_BUTTONS) return SCREEN_BUTTONS[text];
  if (control.dataset.level !== undefined) return SCREEN_BUTTONS.newGame;
  return text === 'about' ? SCREEN : null;
}

let marked = null;

function place() {
  const at = marked === null ? null : placeOf(marked);
  const box = canvas.getBoundingClientRect();
  focusMark.hidden = at === null || box.width === 0;
  if (focusMark.hidden) return;
  const scale = box.width / SCREEN[2];
  const [x, y, width, height] = at;
  const margin = at === SCREEN ? 0 : MARGIN;
  Object.assign(focusMark.style, {
    left: `${box.left + (x - margin) * scale}px`,
    top: `${box.top + (y - margin) * scale}px`,
    width: `${(width + 2 * margin) * scale}px`,
    height: `${(height + 2 * margin) * scale}px`,
  });
}

gameControls.addEventListener('focusin', (event) => {
  marked = event.target instanceof HTMLElement ? event.target : null;
  place();
});
gameControls.addEventListener('focusout', () => {
  marked = null;
  place();
});
window.addEventListener('resize', place);
