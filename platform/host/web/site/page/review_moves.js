// The reviewed game's moves as a list of buttons, one a move, each named by the game's words for
// it (the move, what it cost against the best, its mark, exact or estimated); the chosen one is
// the current one. A click chooses a move, and so do Up and Down (Home, End) from move to move; N
// and P choose the next and the previous mistake, Escape goes back to the game. These keys are the
// list's own: the game does not get them.

import { HostIntent } from './generated.js';
import { tellIntent } from './input.js';

let shownMoves = '';  // the rows' words as the list shows them, to rebuild it only when they change

function rowButton(list, row, index) {
  const item = document.createElement('li');
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = row.text;
  button.dataset.mark = row.mark;
  button.dataset.exact = String(row.exact);
  button.dataset.row = String(index);
  button.tabIndex = -1;
  button.addEventListener('click', () => tellIntent(HostIntent.ChooseReviewMove, index));
  item.appendChild(button);
  list.appendChild(item);
}

export function showMoves(list, moves, chosen) {
  const words = JSON.stringify(moves.map((row) => [row.text, row.mark, row.exact]));
  if (words !== shownMoves) {
    shownMoves = words;
    list.replaceChildren();
    moves.forEach((row, index) => rowButton(list, row, index));
  }
  const buttons = [...list.querySelectorAll('button')];
  const hadFocus = list.contains(document.activeElement);
  // One row takes the Tab key: the chosen one, else the first.
  const current = chosen >= 0 && chosen < buttons.length ? chosen : 0;
  buttons.forEach((button, index) => {
    button.tabIndex = index === current ? 0 : -1;
    if (index === chosen) {
      button.setAttribute('aria-current', 'true');
    } else {
      button.removeAttribute('aria-current');
    }
  });
  if (buttons.length > 0 && chosen >= 0) {
    if (hadFocus) buttons[current].focus({ preventScroll: true });
    keepInSight(list, buttons[current]);
  }
}

// Scrolls the list, and only the list, to show the button whole: the page around it stays put,
// with the game's screen where it was.
function keepInSight(list, button) {
  const shown = list.getBoundingClientRect();
  const row = button.getBoundingClientRect();
  if (row.top < shown.top) list.scrollTop -= shown.top - row.top;
  else if (row.bottom > shown.bottom) list.scrollTop += row.bottom - shown.bottom;
}

const LIST_KEYS = new Set(['ArrowUp', 'ArrowDown', 'Home', 'End', 'Escape', 'n', 'N', 'p', 'P']);

export function listenToMoves(list) {
  list.addEventListener('keydown', (event) => {
    if (!LIST_KEYS.has(event.key) || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    event.stopPropagation();
    const buttons = [...list.querySelectorAll('button')];
    const at = buttons.indexOf(document.activeElement);
    const last = buttons.length - 1;
    const to = { ArrowDown: Math.min(at + 1, last), ArrowUp: Math.max(at - 1, 0), Home: 0, End: last }[event.key];
    if (to !== undefined) {
      buttons[to]?.focus({ preventScroll: true });
      tellIntent(HostIntent.ChooseReviewMove, to);
    } else if (event.key === 'Escape') {
      tellIntent(HostIntent.LeaveReview);
    } else {
      tellIntent(event.key.toLowerCase() === 'n' ? HostIntent.NextMistake : HostIntent.PreviousMistake);
    }
  });
  // The releases of the list's own keys stay with it too.
  list.addEventListener('keyup', (event) => {
    if (LIST_KEYS.has(event.key)) event.stopPropagation();
  });
}
