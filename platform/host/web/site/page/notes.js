// The notes around the screen, never drawn into it. That the game stands still shows over the
// page while the page does not have the focus (a tap or a key gives it back, and the game goes
// on); the About box stands the game still too, but shows itself. That this page does not keep
// its game shows beside the buttons for as long as it holds.

import { keepingNote, pausedNote } from './elements.js';
import { kWebStateNotKeeping, kWebStatePaused } from './generated.js';
import { pageHasFocus } from './input.js';
import { layout } from './layout.js';

let gamePaused = false;

export function showNotes(flags) {
  gamePaused = (flags & kWebStatePaused) !== 0;
  showPausedNote();
  const notKeeping = (flags & kWebStateNotKeeping) !== 0;
  if (keepingNote.hidden === notKeeping) {
    keepingNote.hidden = !notKeeping;
    layout();  // the note takes room beside the screen
  }
}

export function showPausedNote() {
  pausedNote.hidden = !(gamePaused && !pageHasFocus());
}
