// The keys: the browser's key events as the desktop's virtual keys, and which of them the page
// keeps from the browser.

import { helpPanel } from './elements.js';
import { HostEvent, kWebKeyDown, kWebKeyUp, VK_BACK, VK_DELETE, VK_DOWN, VK_ESCAPE, VK_F1, VK_INSERT, VK_LEFT,
  VK_RETURN, VK_RIGHT, VK_SPACE, VK_TAB, VK_UP } from './generated.js';
import { send } from './input.js';

const NAMED_KEYS = {
  Escape: VK_ESCAPE, Enter: VK_RETURN, NumpadEnter: VK_RETURN, ArrowLeft: VK_LEFT,
  ArrowUp: VK_UP, ArrowRight: VK_RIGHT, ArrowDown: VK_DOWN, Backspace: VK_BACK,
  Delete: VK_DELETE, Insert: VK_INSERT, Tab: VK_TAB, Space: VK_SPACE,
};

// The desktop's keys, with the same virtual-key codes: letters, digits, F1 to F12 and the named
// ones; 0 for any other.
export function virtualKey(event) {
  if (event.key && event.key.length === 1) {
    const upper = event.key.toUpperCase();
    if (upper >= 'A' && upper <= 'Z') return upper.charCodeAt(0);
  }
  const code = event.code || '';
  // A letter on a layout whose key gives no Latin letter, and the digits whatever Shift does.
  if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
  if (/^Digit[0-9]$/.test(code)) return code.charCodeAt(5);
  const f = /^F([1-9]|1[0-2])$/.exec(event.key || '');
  if (f) return VK_F1 + Number(f[1]) - 1;
  return NAMED_KEYS[code] || NAMED_KEYS[event.key] || 0;
}

// The keys the game acts on, whose browser meaning (scrolling, going back, the help page) the
// page stops: the plain keys, with or without Shift (the cursor, playing, NEW, PASS, the
// levels, undo, the close key, the About box, the questions and the settings, the review, the
// hint, the statistics and the panel), and the
// accelerators the game answers (undo and redo). Any other key, and any key held with Ctrl, Alt or the system key that is not
// listed, keeps its meaning in the browser (printing, reloading, closing the tab...).
const vkOf = (k) => (typeof k === 'string' ? k.charCodeAt(0) : k);
const PLAIN_KEYS = new Set([VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN, VK_SPACE, VK_BACK,
  VK_ESCAPE, VK_F1, 'N', 'P', '1', '2', '3', '4', '5', '6', 'S', 'L', 'G', 'I', 'W', 'M', 'V', 'H',
  'R', 'J', 'K', 'B', 'T', 'Y', VK_DELETE, VK_F1 + 1].map(vkOf));
const ACCELERATORS = new Set([[HostEvent.Ctrl, 'Z'], [HostEvent.Ctrl, 'Y'],
  [HostEvent.Ctrl | HostEvent.Shift, 'Z'], [HostEvent.Alt, VK_BACK]]
  .map(([mods, k]) => mods * 256 + vkOf(k)));

function isGameKey(vk, mods) {
  return (mods & ~HostEvent.Shift) === 0 ? PLAIN_KEYS.has(vk) : ACCELERATORS.has(mods * 256 + vk);
}

// The open help panel takes every key (Escape closes it), and with them their releases.
const helpKeys = new Set();
function isHelpKey(event) {
  if (event.type === 'keyup') return helpKeys.delete(event.code || event.key);
  if (helpPanel.open) helpKeys.add(event.code || event.key);
  return helpPanel.open;
}

export function onKey(event) {
  if (isHelpKey(event)) return;
  const vk = virtualKey(event);
  if (vk === 0) return;
  const mods = (event.ctrlKey ? HostEvent.Ctrl : 0) | (event.shiftKey ? HostEvent.Shift : 0) |
    (event.altKey ? HostEvent.Alt : 0) | (event.metaKey ? HostEvent.System : 0);
  if (isGameKey(vk, mods)) event.preventDefault();
  send(event.type === 'keydown' ? kWebKeyDown : kWebKeyUp, 0, 0, vk, mods);
}

// A page control of its own (a button beside the screen) takes Enter and Space itself: they
// press it, and the game does not get them.
export function keepActivationKeys(element) {
  const own = (event) => {
    if (event.key === 'Enter' || event.key === ' ') event.stopPropagation();
  };
  element.addEventListener('keydown', own);
  element.addEventListener('keyup', own);
}
