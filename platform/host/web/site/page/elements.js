// The page's elements that its script works with. The state of the page is
// document.body.dataset.state: loading, running, ended or error.

export const body = document.body;
export const canvas = document.getElementById('screen');
// The page's messages (messages.js).
export const messageBox = document.getElementById('message');
export const messageText = document.getElementById('message-text');
export const messageAdvice = document.getElementById('message-advice');
export const playAgain = document.getElementById('play-again');
// Beside the screen (buttons.js, notes.js): the level and the score, the page's buttons (the
// sound switch at their end), the note that this page does not keep its game; over the page, the
// note that the game stands still.
export const side = document.getElementById('side');
export const scoreShown = document.getElementById('score-shown');
export const scoreSpoken = document.getElementById('score-spoken');
export const undoButton = document.getElementById('undo');
export const redoButton = document.getElementById('redo');
export const helpButton = document.getElementById('help-button');
export const keepingNote = document.getElementById('note');
export const pausedNote = document.getElementById('paused');
// The help panel (help.js).
export const helpPanel = document.getElementById('help');
export const helpItems = document.getElementById('help-items');
export const aboutButton = document.getElementById('about');
export const helpClose = document.getElementById('help-close');
// Beside the screen, for screen readers (board_access.js, controls_access.js, said.js) and the
// sound switch (sound.js).
export const access = document.getElementById('access');
export const boardGrid = document.getElementById('board');
export const gameControls = document.getElementById('game-controls');
export const saidRegion = document.getElementById('said');
export const soundSwitch = document.getElementById('sound-switch');
// Over the screen, the sign of which unseen control has the focus (focus_mark.js).
export const focusMark = document.getElementById('focus-mark');

// The page's own controls (class page-controls: the buttons beside the screen, the help panel,
// the messages) take the pointers aimed at them: these are never the game's stylus.
export const onPageControls = (target) => target instanceof Element &&
  target.closest('.page-controls') !== null;

// The start-up's steps, on the page's performance timeline (bench/web_figures.mjs reads them).
export const mark = (step) => performance.mark(`korvalo: ${step}`);
