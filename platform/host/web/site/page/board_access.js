// The board beside the screen, for screen readers: 64 buttons in 8 rows, each named by its square
// and what is on it, in the grid pattern (one tab stop, the arrows move, Enter or Space plays).
// Its focus and the game's keyboard cursor are one cursor: the keys go to the game as the game's
// own, the focus follows the cursor the game reports, and a square focused some other way (a
// screen reader's own navigation) first brings the game's cursor to it.

import { boardGrid } from './elements.js';
import { VK_DOWN, VK_LEFT, VK_RETURN, VK_RIGHT, VK_SPACE, VK_UP } from './generated.js';
import { pressKey, virtualKey } from './keys.js';
import { fillText, MESSAGES } from './messages.js';

const squareButtons = [];
let boardNow = '';  // reading order: 'b' black, 'w' white, '+' empty where the player may move, '.'
let lastMove = -1;
let gameCursor = -1;  // as the game last reported it; -1 while hidden
let tabStop = -1;
// Keys on their way that bring the game's cursor to a square: the squares it passes on the way
// are not followed.
let cursorBound = null;

const CURSOR_STEPS = new Map([[VK_LEFT, [-1, 0]], [VK_RIGHT, [1, 0]], [VK_UP, [0, -1]],
  [VK_DOWN, [0, 1]]]);

// As players write it: A to H from the left, 1 to 8 from the top.
const squareName = (square) => String.fromCharCode(65 + (square % 8)) + (Math.floor(square / 8) + 1);

function squareText(square) {
  const content = boardNow[square];
  const last = square === lastMove;
  const key = content === 'b' ? (last ? 'squareYourLast' : 'squareBlack') :
    content === 'w' ? (last ? 'squareComputerLast' : 'squareWhite') :
      content === '+' ? 'squareHint' : 'squareEmpty';
  return fillText(MESSAGES[key], { square: squareName(square) });
}

function makeBoard() {
  boardGrid.dataset.label = 'board';
  boardGrid.setAttribute('aria-label', MESSAGES.board);
  for (let row = 0; row < 8; ++row) {
    const line = document.createElement('div');
    line.setAttribute('role', 'row');
    for (let column = 0; column < 8; ++column) {
      const cell = document.createElement('div');
      cell.setAttribute('role', 'gridcell');
      const button = document.createElement('button');
      button.type = 'button';
      button.tabIndex = -1;
      button.dataset.square = String(row * 8 + column);
      cell.appendChild(button);
      line.appendChild(cell);
      squareButtons.push(button);
    }
    boardGrid.appendChild(line);
  }
  boardGrid.addEventListener('keydown', onBoardKey);
  boardGrid.addEventListener('keyup', onBoardKeyUp);
  boardGrid.addEventListener('click', onBoardClick);
  boardGrid.addEventListener('focusin', onBoardFocus);
}

// Each square's name and what is on it, as the board last came.
export function nameSquares() {
  squareButtons.forEach((button, square) => {
    const text = squareText(square);
    if (button.textContent !== text) button.textContent = text;
  });
}

// The program's board after each completed change and each move of the cursor.
export function showBoard(board, last, cursor) {
  if (typeof board !== 'string' || !/^[bw+.]{64}$/.test(board)) return;
  if (squareButtons.length === 0) makeBoard();
  boardNow = board;
  lastMove = last;
  nameSquares();
  boardGrid.hidden = false;
  if (cursorBound !== null && cursor !== cursorBound.square && performance.now() < cursorBound.until) {
    return;  // on its way to the focused square
  }
  cursorBound = null;
  gameCursor = cursor;
  if (cursor >= 0) {
    setTabStop(cursor);
    if (boardGrid.contains(document.activeElement)) squareButtons[cursor].focus({ preventScroll: true });
  } else if (!boardGrid.contains(document.activeElement)) {
    setTabStop(firstHint());  // where the game's cursor will show
  }
}

function setTabStop(square) {
  if (square === tabStop) return;
  if (tabStop >= 0) squareButtons[tabStop].tabIndex = -1;
  tabStop = square;
  squareButtons[square].tabIndex = 0;
}

// Where the game shows its cursor when it was hidden: the first square with a dot in reading
// order, or the top-left one.
function firstHint() {
  return Math.max(0, boardNow.indexOf('+'));
}

// Sends the arrows that take the game's cursor to `square`: the first shows the cursor if it is
// hidden, the others step.
function bringCursorTo(square) {
  let at = gameCursor;
  if (at === square) return;
  if (at < 0) {
    pressKey(VK_DOWN);
    at = firstHint();
  }
  const dx = (square % 8) - (at % 8);
  const dy = Math.floor(square / 8) - Math.floor(at / 8);
  for (let i = 0; i < Math.abs(dx); ++i) pressKey(dx < 0 ? VK_LEFT : VK_RIGHT);
  for (let i = 0; i < Math.abs(dy); ++i) pressKey(dy < 0 ? VK_UP : VK_DOWN);
  gameCursor = square;
  cursorBound = { square, until: performance.now() + 2000 };
}

function playAt(square) {
  bringCursorTo(square);
  pressKey(VK_RETURN);
}

const squareOf = (target) => (target instanceof HTMLElement && target.dataset.square !== undefined ?
  Number(target.dataset.square) : -1);
const plainKey = (event) => !event.ctrlKey && !event.altKey && !event.metaKey;

function onBoardKey(event) {
  const square = squareOf(event.target);
  if (square < 0 || !plainKey(event)) return;
  const vk = virtualKey(event);
  if (vk === VK_RETURN || vk === VK_SPACE) {
    event.preventDefault();
    event.stopPropagation();
    if (!event.repeat) playAt(square);
  } else if (CURSOR_STEPS.has(vk) && gameCursor !== square) {
    // From the focused square: the game's cursor goes there first, then steps as asked.
    event.preventDefault();
    event.stopPropagation();
    bringCursorTo(square);
    const [dx, dy] = CURSOR_STEPS.get(vk);
    const column = Math.min(7, Math.max(0, (square % 8) + dx));
    const row = Math.min(7, Math.max(0, Math.floor(square / 8) + dy));
    pressKey(vk);
    gameCursor = row * 8 + column;
    cursorBound = { square: gameCursor, until: performance.now() + 2000 };
  }
}

// Enter and Space were the game's: the button they would press on coming up is not pressed.
function onBoardKeyUp(event) {
  const vk = virtualKey(event);
  if (squareOf(event.target) >= 0 && (vk === VK_RETURN || vk === VK_SPACE)) {
    event.preventDefault();
    event.stopPropagation();
  }
}

// A screen reader presses a square without keys (a double tap, its own Enter): a move there.
function onBoardClick(event) {
  const square = squareOf(event.target);
  if (square >= 0) playAt(square);
}

function onBoardFocus(event) {
  const square = squareOf(event.target);
  if (square < 0) return;
  setTabStop(square);
  bringCursorTo(square);
}

// The focus on one of the board's squares: the focus follows the game's cursor there, so the
// screen reader reads the cursor's square from the focused button.
export function boardHasFocus() {
  return boardGrid.contains(document.activeElement) && squareOf(document.activeElement) >= 0;
}
