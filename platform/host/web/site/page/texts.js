// Every text the page shows, in one table, so that a translation replaces it whole. A text with
// {name} in it is a template (worded()); **words** in the help are shown bold (help.js). The
// page's elements that show a fixed text name it with data-text="key" and get it from here.

const TEXTS = {
  loading: 'Loading Korvalo...',
  playAgain: 'Play again',
  // Why the page cannot run the program, or that it stopped or ended: [what, advice].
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

  // Beside the screen: the page's buttons, the level and the score, the notes.
  controls: 'Game controls',
  undo: 'Undo',
  redo: 'Redo',
  help: 'Help',
  score: 'Level {level} · {black} – {white}',
  scoreSpoken: 'Level {level}. Black {black}, white {white}.',
  paused: 'Paused. Tap, click or press a key to play on.',
  notKeeping: 'This page does not keep its game: another tab of Korvalo keeps its own, or the ' +
    "browser does not let the site store it. Closing the page loses this game.",

  // The help panel: how to play (the same items as the README's "How to play"), and where the
  // game is kept.
  helpTitle: 'How to play',
  helpItems: [
    '**Move**: tap or click a square with a dot. Your disc is placed, the discs it closes in ' +
      'turn over, and the status line reads "Thinking..." until the computer has replied.',
    '**Arrow keys** show a cursor on the first square with a dot (reading row by row from the ' +
      "top) and then move it; **Enter** or **Space** plays on the cursor's square. A tap or a " +
      'click hides the cursor.',
    '**NEW** or **N** opens the level menu: tap a digit, or press **1** to **6**, from 6 ' +
      '(strongest) to 1 to start a new game at that level. A tap anywhere else or any other key ' +
      'closes the menu.',
    '**PASS** or **P** lets the computer move now. Use it when the status line says "You have ' +
      'to pass". When the computer cannot move after your move, the status line says ' +
      '"Passed." and you move again.',
    '**Undo**, **Ctrl+Z** or **Backspace** (also Alt+Backspace) takes back your last move or ' +
      'PASS together with all the computer did after it; press it again to go further back, up ' +
      'to the start of the game. **Redo**, **Ctrl+Y** or **Ctrl+Shift+Z** plays the taken-back ' +
      'turns again, just as they went. Neither does anything while the computer is thinking; a ' +
      'new move forgets what was taken back, and a new game forgets both.',
    'The **X** button or **Escape** ends the program.',
    '**F1**, or **About Korvalo** in the page\'s help, shows the About box; Enter, Escape or ' +
      'its OK button closes it. While the game does not have the focus, it stands still.',
    'The game ends when neither side can move: "You won.", "Sorry. You lost." or "Game over. ' +
      'Tie.".',
  ],
  keptTitle: 'Your game is kept',
  kept: 'The game in progress is kept in this browser, in the storage of this site, after ' +
    'every move, PASS, undo, redo and new game, and comes back when the page is opened again, ' +
    'exactly as you left it. Only your own quit (the X button or Escape) forgets it. One tab at ' +
    'a time keeps its game.',
  about: 'About Korvalo',
  close: 'Close',
};

// A template's text with its {names} replaced by the values.
function worded(template, values) {
  return template.replace(/\{(\w+)\}/g, (whole, name) => (name in values ? values[name] : whole));
}

// The fixed texts of the page's elements.
function fillTexts() {
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = TEXTS[element.dataset.text];
  }
  for (const element of document.querySelectorAll('[data-label]')) {
    element.setAttribute('aria-label', TEXTS[element.dataset.label]);
  }
}
