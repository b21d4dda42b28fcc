// What the game says (korvalo_web_say): each text goes into a polite status region, which screen
// readers read when they are done with what they are reading. The region keeps the last few, so
// that a text said just before another is still there to be read. The game also names the square
// under its cursor as the cursor moves (aboutCursor); with the focus on the board the screen
// reader reads that square's button already, and the same words from here would be heard twice.

import { boardHasFocus } from './board_access.js';
import { saidRegion } from './elements.js';

const SAID_KEPT = 4;

export function say(text, aboutCursor) {
  if (aboutCursor && boardHasFocus()) return;
  const line = document.createElement('p');
  line.textContent = String(text);
  saidRegion.appendChild(line);
  while (saidRegion.childElementCount > SAID_KEPT) saidRegion.firstElementChild.remove();
}
