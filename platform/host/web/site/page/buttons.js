// The row of the page's buttons beside the screen, with the level and the score above it: what
// only keys reach on a desktop, a tap away. Undo and Redo tell the game what the player means,
// as its keys Ctrl+Z and Ctrl+Y do; Help opens the page's help (help.js); the sound switch
// (sound.js) ends the row. Enter and Space on them press them, never the game's.

import { showLevelNames } from './controls_access.js';
import { canvas, helpButton, helpPanel, redoButton, scoreShown, scoreSpoken, side, undoButton } from './elements.js';
import { HostIntent, kWebStateCanRedo, kWebStateCanUndo, kWebStateThinking } from './generated.js';
import { openHelp } from './help.js';
import { tellIntent } from './input.js';
import { keepActivationKeys } from './keys.js';
import { showNotes } from './notes.js';

// A disabled button keeps the keyboard's focus (aria-disabled, not disabled): taking the last
// move back leaves the focus where it was.
function enable(button, on) {
  button.setAttribute('aria-disabled', on ? 'false' : 'true');
}

// What the button does. Undo and Redo look disabled when they cannot act, but a press still goes
// to the game, which answers it ("Nothing to take back.", "The computer is thinking."): a player
// who does not see the faded look hears why nothing happened. Pressed by a finger or the mouse,
// the button hands the keys back to the game (Enter then plays the cursor's square instead of
// pressing the button again); pressed from the keyboard, it keeps them.
function onPress(button, act) {
  button.addEventListener('click', (event) => {
    const byPointer = event.detail > 0;
    act(byPointer);
    if (byPointer && !helpPanel.open) canvas.focus({ preventScroll: true });
  });
}

keepActivationKeys(side);
onPress(undoButton, () => tellIntent(HostIntent.Undo));
onPress(redoButton, () => tellIntent(HostIntent.Redo));
onPress(helpButton, (byPointer) => openHelp(byPointer));

// The game's state after each change (korvalo_web_state): the level and the discs in the game's
// words, shown ("Level 2 · 2 – 2") and said ("Level 2. Black 2, white 2."), which screen readers
// read in place of the shown line; the levels' names for the menu of a new game; and whether there
// is a turn to take back or to play again; while the computer thinks, neither.
export function showGameState(flags, spoken, shown, levelNames) {
  scoreShown.textContent = String(shown ?? '');
  scoreSpoken.textContent = String(spoken ?? '');
  showLevelNames(levelNames);
  const thinking = (flags & kWebStateThinking) !== 0;
  enable(undoButton, !thinking && (flags & kWebStateCanUndo) !== 0);
  enable(redoButton, !thinking && (flags & kWebStateCanRedo) !== 0);
  showNotes(flags);
}
