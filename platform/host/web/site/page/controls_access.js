// The screen's buttons as named controls for screen readers, unseen beside the board: New game
// with its menu of the six levels, Pass, Quit, and About. Each tells the game what the player means
// (a new game at a level, PASS, ...), and the game does it as the screen's button does, so the
// screen shows it, and says it (the About box's text too). After Pass or a new game the focus goes
// back to the board, where the game's letter keys reach the game rather than the screen reader.

import { focusBoard } from './board_access.js';
import { gameControls } from './elements.js';
import './focus_mark.js';
import { HostIntent } from './generated.js';
import { tellIntent } from './input.js';
import { keepActivationKeys } from './keys.js';
import { MESSAGES, textNamed } from './messages.js';

let newGameButton = null;
let levelMenu = null;

// Each control names its text (data-text), so that a new language renames it (fillTexts).
function controlButton(key, act) {
  const button = document.createElement('button');
  button.type = 'button';
  button.dataset.text = key;
  button.textContent = textNamed(key);
  button.addEventListener('click', act);
  gameControls.appendChild(button);
  return button;
}

export function makeControls() {
  if (newGameButton !== null) return;
  gameControls.dataset.label = 'controls';
  gameControls.setAttribute('aria-label', MESSAGES.controls);
  keepActivationKeys(gameControls);
  newGameButton = controlButton('newGame', openLevels);
  newGameButton.setAttribute('aria-haspopup', 'menu');
  newGameButton.setAttribute('aria-expanded', 'false');
  newGameButton.setAttribute('aria-controls', 'levels');
  levelMenu = document.createElement('div');
  levelMenu.id = 'levels';
  levelMenu.setAttribute('role', 'menu');
  levelMenu.dataset.label = 'levels';
  levelMenu.setAttribute('aria-label', MESSAGES.levels);
  levelMenu.hidden = true;
  // The levels are named in the game's words, which come with its state (showLevelNames).
  for (let level = 1; level <= 6; ++level) {
    const item = document.createElement('button');
    item.type = 'button';
    item.setAttribute('role', 'menuitem');
    item.tabIndex = -1;
    item.dataset.level = String(level);
    item.addEventListener('click', () => chooseLevel(level));
    levelMenu.appendChild(item);
  }
  levelMenu.addEventListener('keydown', onMenuKey);
  levelMenu.addEventListener('focusout', (event) => {
    if (!levelMenu.contains(event.relatedTarget)) closeLevels(false);
  });
  gameControls.appendChild(levelMenu);
  controlButton('pass', () => {
    tellIntent(HostIntent.Pass);
    focusBoard();
  });
  controlButton('exit', () => tellIntent(HostIntent.Quit));
  controlButton('about', () => tellIntent(HostIntent.About));
}

// The six levels' names in the game's words ("Level 1, the easiest", "Level 2", ...), sent with
// each state of the game and again in a new language.
export function showLevelNames(names) {
  if (levelMenu === null || !Array.isArray(names) || names.length !== 6) return;
  [...levelMenu.children].forEach((item, i) => {
    const name = String(names[i]);
    if (item.textContent !== name) item.textContent = name;
  });
}

// The page's menu of the levels; the game starts a new game once one is chosen.
function openLevels() {
  levelMenu.hidden = false;
  newGameButton.setAttribute('aria-expanded', 'true');
  levelMenu.firstElementChild.focus();
}

function closeLevels(refocus) {
  if (levelMenu.hidden) return;
  levelMenu.hidden = true;
  newGameButton.setAttribute('aria-expanded', 'false');
  if (refocus) newGameButton.focus();
}

// The new game is played on the board.
function chooseLevel(level) {
  tellIntent(HostIntent.NewGame, level);
  closeLevels(false);
  focusBoard();
}

// Up, Down, Home and End move in the menu; Enter and Space choose (the button's click), and so
// does a digit, as in the game's own menu; Escape closes it. Every key of the menu is its own:
// the game does not hear it. Any other key closes the menu too.
function onMenuKey(event) {
  const items = [...levelMenu.children];
  const at = items.indexOf(document.activeElement);
  const to = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: items.length - 1 }[event.key];
  event.stopPropagation();
  if (to !== undefined) {
    event.preventDefault();
    items[(to + items.length) % items.length].focus();
  } else if (/^[1-6]$/.test(event.key)) {
    event.preventDefault();
    chooseLevel(Number(event.key));
  } else if (event.key !== 'Enter' && event.key !== ' ') {
    event.preventDefault();
    closeLevels(true);
  }
}
