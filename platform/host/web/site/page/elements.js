// The page's elements that its script works with. The state of the page is
// document.body.dataset.state: loading, running, ended or error.

const body = document.body;
const canvas = document.getElementById('screen');
// The page's messages (messages.js).
const messageBox = document.getElementById('message');
const messageText = document.getElementById('message-text');
const messageAdvice = document.getElementById('message-advice');
const playAgain = document.getElementById('play-again');
// Beside the screen (buttons.js, notes.js): the level and the score, the page's buttons (the
// sound switch at their end), the note that this page does not keep its game; over the page, the
// note that the game stands still.
const side = document.getElementById('side');
const scoreShown = document.getElementById('score-shown');
const scoreSpoken = document.getElementById('score-spoken');
const undoButton = document.getElementById('undo');
const redoButton = document.getElementById('redo');
const helpButton = document.getElementById('help-button');
const keepingNote = document.getElementById('note');
const pausedNote = document.getElementById('paused');
// The help panel (help.js).
const helpPanel = document.getElementById('help');
const helpItems = document.getElementById('help-items');
const aboutButton = document.getElementById('about');
const helpClose = document.getElementById('help-close');
// Beside the screen, for screen readers (board_access.js, controls_access.js, said.js) and the
// sound switch (sound.js).
const access = document.getElementById('access');
const boardGrid = document.getElementById('board');
const gameControls = document.getElementById('game-controls');
const saidRegion = document.getElementById('said');
const soundSwitch = document.getElementById('sound-switch');

// The page's own controls (class page-controls: the buttons beside the screen, the help panel,
// the messages) take the pointers aimed at them: these are never the game's stylus.
const onPageControls = (target) => target instanceof Element &&
  target.closest('.page-controls') !== null;

// The start-up's steps, on the page's performance timeline (bench/web_figures.mjs reads them).
const mark = (step) => performance.mark(`korvalo: ${step}`);
