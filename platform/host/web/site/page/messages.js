// The page's messages: why it cannot run the program, that the program stopped or ended; and the
// page's state, which says which of them shows.

const MESSAGES = {
  noWasm: ['This browser cannot run Korvalo: it has no WebAssembly.',
    'Open the page in an up-to-date browser.'],
  noSimd: ['This browser cannot run Korvalo: its WebAssembly has no SIMD instructions.',
    'Korvalo runs in Chrome and Edge 91 or later, Firefox 89 or later and Safari 16.4 or later.'],
  noThreads: ['This browser cannot run Korvalo: it does not let WebAssembly use threads.',
    'Open the page in an up-to-date browser. Some browsers turn threads off in private ' +
    'windows or by policy.'],
  notIsolated: ['Korvalo cannot start here: the page is not cross-origin isolated, and no ' +
    'service worker is available to make it so.',
    'Open the page over https or from localhost in a normal window, or serve it with the ' +
    'headers "Cross-Origin-Opener-Policy: same-origin" and ' +
    '"Cross-Origin-Embedder-Policy: require-corp".'],
  failed: ['Korvalo stopped because of an error.', 'Reload the page to start it again.'],
  ended: ['Korvalo has ended.', ''],
  // The ended page's button: the game comes back where this page kept it, else a new one starts.
  playOn: 'Play on',
  playAgain: 'Play again',

  // Beside the screen, for screen readers: the board's squares ({square} is a square's name as
  // players write it, A1 to H8, columns from the left and rows from the top), the controls that
  // stand for the screen's buttons, the level menu, the About box, the region where the game's
  // messages are read, and the sound switch.
  board: 'Board',
  squareEmpty: '{square}, empty',
  squareHint: '{square}, empty, you may move here',
  squareBlack: '{square}, black',
  squareWhite: '{square}, white',
  squareYourLast: '{square}, black, your last move',
  squareComputerLast: '{square}, white, the computer\'s last move',
  controls: 'Game',
  newGame: 'New game',
  levels: 'Levels',
  levelNames: ['Level 1, the easiest', 'Level 2', 'Level 3', 'Level 4', 'Level 5',
    'Level 6, the strongest'],
  pass: 'Pass',
  exit: 'Quit',
  about: 'About Korvalo',
  aboutText: 'About Korvalo: Korvalo Version {version}. One-player Reversi. Escape closes it.',
  said: 'Game messages',
  sound: 'Sound',
};

// A text of the table with its {name}s filled in.
function fillText(text, values) {
  return text.replace(/\{(\w+)\}/g, (whole, name) => (name in values ? values[name] : whole));
}

function show(state, message) {
  body.dataset.state = state;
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

function fail(message, detail) {
  if (body.dataset.state === 'ended') return;
  if (detail) console.error('korvalo:', detail);
  stopListening();
  show('error', message);
}

// Whether this page kept its game (site/keep.js), so that loading it again brings the game back.
function keptHere() {
  return Boolean(window.Module.korvalo_web_keep_kept && window.Module.korvalo_web_keep_kept());
}

playAgain.addEventListener('click', () => location.reload());
