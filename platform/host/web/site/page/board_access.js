// The board beside the screen, for screen readers: 64 buttons in 8 rows, each named in the game's
// words for its square and what is on it, in the grid pattern (one tab stop, the arrows move,
// Enter or Space plays). Its focus and the game's keyboard cursor are one cursor: the arrows are
// the game's own keys and the focus follows the cursor the game reports, while a square focused
// some other way (Tab, a screen reader's own navigation) tells the game to put its cursor there.
// A pressed square asks the game for a move there: the game plays that square or none.

import { boardGrid } from './elements.js';
import { HostIntent, VK_DOWN, VK_LEFT, VK_RETURN, VK_RIGHT, VK_SPACE, VK_UP } from './generated.js';
import { tellIntent } from './input.js';
import { virtualKey } from './keys.js';
import { fillText, MESSAGES } from './messages.js';

const squareButtons = [];
let boardNow = '';  // reading order: 'b' black, 'w' white, '+' empty where the player may move, '.'
let gameCursor = -1;  // as the game last reported it; -1 while hidden
let tabStop = -1;

const ARROWS = new Set([VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN]);

// Each square is a button in the role of the grid's cell: a screen reader says its name alone on
// each step ("D4, white"), not "push button" after it. A row is named by its number: named by its
// squares, it would be read as all eight of them.
function makeBoard() {
  boardGrid.dataset.label = 'board';
  boardGrid.setAttribute('aria-label', MESSAGES.board);
  for (let row = 0; row < 8; ++row) {
    const line = document.createElement('div');
    line.setAttribute('role', 'row');
    for (let column = 0; column < 8; ++column) {
      const button = document.createElement('button');
      button.type = 'button';
      button.setAttribute('role', 'gridcell');
      button.tabIndex = -1;
      button.dataset.square = String(row * 8 + column);
      line.appendChild(button);
      squareButtons.push(button);
    }
    boardGrid.appendChild(line);
  }
  boardGrid.addEventListener('keydown', onBoardKey);
  boardGrid.addEventListener('keyup', onBoardKeyUp);
  boardGrid.addEventListener('click', onBoardClick);
  boardGrid.addEventListener('focusin', onBoardFocus);
}

// Each row's number, in the page's language (worded again with each board, which a change of
// language brings too).
function nameRows() {
  [...boardGrid.children].forEach((line, row) => {
    const name = fillText(MESSAGES.rowName, { row: row + 1 });
    if (line.getAttribute('aria-label') !== name) line.setAttribute('aria-label', name);
  });
}

// The focus to the board's square under the game's cursor (its tab stop), where the game's letter
// keys reach the game.
export function focusBoard() {
  if (tabStop >= 0 && !boardGrid.hidden) squareButtons[tabStop].focus({ preventScroll: true });
}

// The program's board after each completed change and each move of the cursor, with its words
// for each square. The focus follows the cursor when the cursor moved: a report of another
// change, sent before the game heard of a square focused since, leaves the focus where it is.
export function showBoard(board, last, cursor, words) {
  if (typeof board !== 'string' || !/^[bw+.]{64}$/.test(board) || !Array.isArray(words) ||
      words.length !== 64) return;
  if (squareButtons.length === 0) makeBoard();
  boardNow = board;
  squareButtons.forEach((button, square) => {
    const text = String(words[square]);
    if (button.textContent !== text) button.textContent = text;
  });
  nameRows();
  boardGrid.hidden = false;
  const moved = cursor !== gameCursor;
  gameCursor = cursor;
  if (cursor >= 0 && cursor < 64) {
    if (!moved) return;
    setTabStop(cursor);
    if (boardHasFocus()) squareButtons[cursor].focus({ preventScroll: true });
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

const squareOf = (target) => (target instanceof HTMLElement && target.dataset.square !== undefined ?
  Number(target.dataset.square) : -1);
const plainKey = (event) => !event.ctrlKey && !event.altKey && !event.metaKey;

// Enter and Space press the focused square's button (its click plays there): the game does not
// hear them as its own key, which would play the cursor's square a second time. An arrow is the
// game's own key; from a square that is not yet the game's cursor, the cursor goes there first.
function onBoardKey(event) {
  const square = squareOf(event.target);
  if (square < 0 || !plainKey(event)) return;
  const vk = virtualKey(event);
  if (vk === VK_RETURN || vk === VK_SPACE) {
    event.stopPropagation();
    if (event.repeat) event.preventDefault();  // one press, one move
  } else if (ARROWS.has(vk) && square !== gameCursor) {
    tellIntent(HostIntent.CursorTo, square);
  }
}

function onBoardKeyUp(event) {
  const vk = virtualKey(event);
  if (squareOf(event.target) >= 0 && (vk === VK_RETURN || vk === VK_SPACE)) event.stopPropagation();
}

// A square pressed: by Enter or Space, or by a screen reader without keys (a double tap, its
// own Enter).
function onBoardClick(event) {
  const square = squareOf(event.target);
  if (square >= 0) tellIntent(HostIntent.PlaySquare, square);
}

function onBoardFocus(event) {
  const square = squareOf(event.target);
  if (square < 0) return;
  setTabStop(square);
  if (square !== gameCursor) tellIntent(HostIntent.CursorTo, square);
}

// The focus on one of the board's squares: the focus follows the game's cursor there, so the
// screen reader reads the cursor's square from the focused button.
export function boardHasFocus() {
  return boardGrid.contains(document.activeElement) && squareOf(document.activeElement) >= 0;
}
