// The page's elements that its script works with. The state of the page is
// document.body.dataset.state: loading, running, ended or error.

const body = document.body;
const canvas = document.getElementById('screen');
// The page's messages (messages.js).
const messageBox = document.getElementById('message');
const messageText = document.getElementById('message-text');
const messageAdvice = document.getElementById('message-advice');
const playAgain = document.getElementById('play-again');
// Beside the screen, for screen readers (board_access.js, controls_access.js, said.js) and the
// sound switch (sound.js).
const access = document.getElementById('access');
const boardGrid = document.getElementById('board');
const gameControls = document.getElementById('game-controls');
const saidRegion = document.getElementById('said');
const soundSwitch = document.getElementById('sound-switch');

// The start-up's steps, on the page's performance timeline (bench/web_figures.mjs reads them).
const mark = (step) => performance.mark(`korvalo: ${step}`);
