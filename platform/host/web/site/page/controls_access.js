// The screen's buttons as named controls for screen readers, unseen beside the board: New game
// with its menu of the six levels, Pass, Quit, and About with the About box's text. Each sends
// the keys that do what the screen's button does, so the screen shows what they do.

import { gameControls } from './elements.js';
import { SITE_VERSION, VK_ESCAPE, VK_F1 } from './generated.js';
import { keepActivationKeys, pressKey, vkOf } from './keys.js';
import { fillText, MESSAGES, textNamed } from './messages.js';
import { say } from './said.js';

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
  MESSAGES.levelNames.forEach((name, i) => {
    const item = document.createElement('button');
    item.type = 'button';
    item.setAttribute('role', 'menuitem');
    item.tabIndex = -1;
    item.dataset.text = `levelNames.${i}`;
    item.textContent = name;
    item.addEventListener('click', () => chooseLevel(i + 1));
    levelMenu.appendChild(item);
  });
  levelMenu.addEventListener('keydown', onMenuKey);
  levelMenu.addEventListener('focusout', (event) => {
    if (!levelMenu.contains(event.relatedTarget)) closeLevels(false);
  });
  gameControls.appendChild(levelMenu);
  controlButton('pass', () => pressKey(vkOf('P')));
  controlButton('exit', () => pressKey(VK_ESCAPE));
  controlButton('about', () => {
    pressKey(VK_F1);
    say(fillText(MESSAGES.aboutText, { version: SITE_VERSION }));
  });
}

// As NEW on the screen: the game shows its level menu, and the page's menu opens with it.
function openLevels() {
  pressKey(vkOf('N'));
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

// The digit picks the level in the game's menu, as a tap on it does.
function chooseLevel(level) {
  pressKey(vkOf(String(level)));
  closeLevels(true);
}

// Up, Down, Home and End move in the menu; Enter and Space choose (the button's click). Any
// other key goes on to the game, where it closes the game's menu (a digit chooses its level,
// Escape only closes it), and closes the page's menu with it.
function onMenuKey(event) {
  const items = [...levelMenu.children];
  const at = items.indexOf(document.activeElement);
  const to = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: items.length - 1 }[event.key];
  if (to !== undefined) {
    event.preventDefault();
    event.stopPropagation();
    items[(to + items.length) % items.length].focus();
  } else if (event.key !== 'Enter' && event.key !== ' ') {
    closeLevels(true);
  }
}
