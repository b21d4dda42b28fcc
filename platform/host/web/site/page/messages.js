// Every text of the page's own, in one table, so that a translation replaces it whole (the
// board's squares, the score and the levels are named in the game's words, which come with the
// game's state): a text with
// {name} in it is a template (fillText), **words** in the help's items are shown bold (help.js),
// and an element with a fixed text names its key (data-text="undo"). And the page's messages: why
// it cannot run the program, that the program stopped or ended; and the page's state, which says
// which of them shows.
//
// The table holds the English texts, each marked N_() for the catalogues of po/ (xgettext reads
// the marks); MESSAGES is the same table in the page's language (language.js), English where the
// language's catalogue has no text yet.

import { access, body, messageAdvice, messageBox, messageText, playAgain, soundSwitch } from './elements.js';
import { stopListening } from './input.js';
import { Module } from './program.js';

// Marks a text for the catalogues; it stays English here.
export function N_(english) {
  return english;
}

export const ENGLISH = {
  noWasm: [N_('This browser cannot run Korvalo: it has no WebAssembly.'),
    N_('Open the page in an up-to-date browser.')],
  noSimd: [N_('This browser cannot run Korvalo: its WebAssembly has no SIMD instructions.'),
    N_('Korvalo runs in Chrome and Edge 91 or later, Firefox 89 or later and Safari 16.4 or later.')],
  noThreads: [N_('This browser cannot run Korvalo: it does not let WebAssembly use threads.'),
    N_('Open the page in an up-to-date browser. Some browsers turn threads off in private ' +
    'windows or by policy.')],
  notIsolated: [N_('Korvalo cannot start here: the page is not cross-origin isolated, and no ' +
    'service worker is available to make it so.'),
    N_('Open the page over https or from localhost in a normal window, or serve it with the ' +
    'headers "Cross-Origin-Opener-Policy: same-origin" and ' +
    '"Cross-Origin-Embedder-Policy: require-corp".')],
  loading: N_('Loading Korvalo...'),
  failed: [N_('Korvalo stopped because of an error.'), N_('Reload the page to start it again.')],
  ended: [N_('Korvalo has ended.'), ''],
  // The ended page's button: the game comes back where this page kept it, else a new one starts.
  playOn: N_('Play on'),
  playAgain: N_('Play again'),

  // Beside the screen: the page's buttons (and with them the sound switch and About Korvalo of
  // the unseen controls), the notes.
  undo: N_('Undo'),
  redo: N_('Redo'),
  help: N_('Help'),
  paused: N_('Paused. Tap, click or press a key to play on.'),
  notKeeping: N_('This page does not keep its game: another tab of Korvalo keeps its own, or the ' +
    "browser does not let the site store it. Closing the page loses this game."),

  // The help panel: how to play (the same items as the README's "How to play"), and where the
  // game is kept.
  helpTitle: N_('How to play'),
  // TRANSLATORS: the help's items; the words between ** and ** are shown in bold (keys and
  // buttons). Keep the key names as the keyboard has them; quoted texts are the game's status
  // line, as your catalogue words them.
  helpItems: [
    N_('**Move**: tap or click a square with a dot. Your disc is placed, the discs it closes in ' +
      'turn over, and the status line reads "Thinking..." until the computer has replied.'),
    N_('**Arrow keys** show a cursor on the first square with a dot (reading row by row from the ' +
      "top) and then move it; **Enter** or **Space** plays on the cursor's square. A tap or a " +
      'click hides the cursor.'),
    N_('**NEW** or **N** opens the level menu: tap a digit, or press **1** to **6**, from 6 ' +
      '(strongest) to 1 to start a new game at that level. A tap anywhere else or any other key ' +
      'closes the menu.'),
    N_('**PASS** or **P** lets the computer move now. Use it when the status line says "You have ' +
      'to pass". When the computer cannot move after your move, the status line says ' +
      '"Passed." and you move again.'),
    N_('**Undo**, **Ctrl+Z** or **Backspace** (also Alt+Backspace) takes back your last move or ' +
      'PASS together with all the computer did after it; press it again to go further back, up ' +
      'to the start of the game. **Redo**, **Ctrl+Y** or **Ctrl+Shift+Z** plays the taken-back ' +
      'turns again, just as they went. Neither does anything while the computer is thinking; a ' +
      'new move forgets what was taken back, and a new game forgets both.'),
    N_('The **X** button or **Escape** ends the program.'),
    N_('**F1**, or **About Korvalo** in the page\'s help, shows the About box; Enter, Escape or ' +
      'its OK button closes it. While the game does not have the focus, it stands still.'),
    N_('The game ends when neither side can move: "You won.", "Sorry. You lost." or "Game over. ' +
      'Tie.".'),
    N_('The letter keys reach the game while the focus is on its screen or on the board beside ' +
      'it; on the page\'s buttons a screen reader may take them for its own. After **Pass** or a ' +
      'new game the focus goes back to the board.'),
    N_('**Review** or **R** reviews the game so far, and every game is reviewed when it ends: ' +
      'how it ended, the move where it turned, your biggest mistakes, then every move with its ' +
      'mark: best, an inaccuracy (1 to 4 discs lost against the best move), a mistake (5 to 10) ' +
      'or a blunder (11 or more), its value exact or estimated. Choose a move, or press **J** ' +
      'and **K**, to see its position with the best move marked; **Escape** goes back to the ' +
      'game.'),
    N_('**Hint** or **B** marks the best move for you now and says what it is worth. **T** says ' +
      'your statistics per level; **Delete** asks to reset them (**Y** for yes). A game with a ' +
      'hint or an undo counts apart, as helped. On the desktop **F2** hides the panel beside the ' +
      'screen and shows it again.'),
  ],
  // The same on a phone, which has taps and no keys.
  helpItemsTouch: [
    N_('**Move**: tap or click a square with a dot. Your disc is placed, the discs it closes in ' +
      'turn over, and the status line reads "Thinking..." until the computer has replied.'),
    N_('**NEW** opens the level menu: tap a digit, from 6 (strongest) to 1, to start a new game ' +
      'at that level. A tap anywhere else closes the menu.'),
    N_('**PASS** lets the computer move now. Use it when the status line says "You have to ' +
      'pass".'),
    N_('**Undo** takes back your last move or PASS together with all the computer did after it; ' +
      '**Redo** plays it again. Neither does anything while the computer is thinking.'),
    N_('The **X** button ends the program. **About Korvalo** below shows the About box; its OK ' +
      'button closes it.'),
    N_('The game ends when neither side can move: "You won.", "Sorry. You lost." or "Game over. ' +
      'Tie.".'),
  ],
  keptTitle: N_('Your game is kept'),
  kept: N_('The game in progress is kept in this browser, in the storage of this site, after ' +
    'every move, PASS, undo, redo and new game, and comes back when the page is opened again, ' +
    'exactly as you left it, however the page was left, your own quit included; only a new game ' +
    'replaces it. One tab at a time keeps its game.'),
  close: N_('Close'),

  // Beside the screen, for screen readers: the board (its squares are named in the game's words),
  // the controls that stand for the screen's buttons, the level menu (its levels in the game's
  // words), the About box, the region where the game's messages are read, and the sound switch.
  board: N_('Board'),
  // TRANSLATORS: the name of a row of the board beside the screen; {row} is 1 to 8, from the top.
  rowName: N_('Row {row}'),
  controls: N_('Game'),
  newGame: N_('New game'),
  levels: N_('Levels'),
  pass: N_('Pass'),
  exit: N_('Quit'),
  about: N_('About Korvalo'),
  said: N_('Game messages'),
  sound: N_('Sound'),
};

export let MESSAGES = ENGLISH;

// The page's language (language.js) puts the table of its texts in place.
export function useMessages(table) {
  MESSAGES = table;
}

// A text of the table with its {name}s filled in.
export function fillText(text, values) {
  return text.replace(/\{(\w+)\}/g, (whole, name) => (name in values ? values[name] : whole));
}

// A text of the table by its name: "undo", or "levelNames.2" for an item of a list.
export function textNamed(name) {
  const [key, item] = name.split('.');
  return item === undefined ? MESSAGES[key] : MESSAGES[key][Number(item)];
}

// The fixed texts of the page's elements: each names its text with data-text="key", or its
// accessible name with data-label="key".
export function fillTexts() {
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = textNamed(element.dataset.text);
  }
  for (const element of document.querySelectorAll('[data-label]')) {
    element.setAttribute('aria-label', textNamed(element.dataset.label));
  }
}

let shownMessage = null;  // the message of the table that the page shows, if any

// The key of the message the page shows, if any, to show it again in another language.
export function shownMessageKey() {
  return Object.keys(MESSAGES).find((key) => MESSAGES[key] === shownMessage);
}

export function show(state, message) {
  body.dataset.state = state;
  shownMessage = message;
  messageBox.hidden = message === null;
  if (message !== null) {
    messageText.textContent = message[0];
    messageAdvice.textContent = message[1];
    messageAdvice.hidden = message[1] === '';
  }
  playAgain.hidden = state !== 'ended';
  if (state === 'ended') playAgain.textContent = keptHere() ? MESSAGES.playOn : MESSAGES.playAgain;
  // What stands beside the screen goes with the program (its window opened it: calls.js).
  if (state === 'ended' || state === 'error') access.hidden = soundSwitch.hidden = true;
}

export function fail(message, detail) {
  if (body.dataset.state === 'ended') return;
  if (detail) console.error('korvalo:', detail);
  stopListening();
  show('error', message);
}

// Whether this page kept its game (site/keep.js), so that loading it again brings the game back.
function keptHere() {
  return Boolean(Module.korvalo_web_keep_kept && Module.korvalo_web_keep_kept());
}

playAgain.addEventListener('click', () => location.reload());
