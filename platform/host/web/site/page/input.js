// The page's events to the program: the pointer as the stylus, the page's focus, what the player
// means through the board and the controls beside the screen, and when the page listens.

import { canvas, onPageControls } from './elements.js';
import { showFrame } from './frames.js';
import { kWebFocusGained, kWebFocusLost, kWebStylusDown, kWebStylusMove, kWebStylusUp } from './generated.js';
import { onKey } from './keys.js';
import { devicePoint, layout, unwatchRatio, watchRatio } from './layout.js';
import { showPausedNote } from './notes.js';
import { Module } from './program.js';

let listening = false;  // from the moment the program opens its screen

export function send(kind, x, y, key, mods) {
  if (listening) {
    Module._korvalo_web_event(kind, x | 0, y | 0, key | 0, mods | 0);
  }
}

// What the player means (HostIntent), with its square (row * 8 + column) or its level: the game
// decides what it means in its state, and says so.
export function tellIntent(intent, value = 0) {
  if (listening) Module._korvalo_web_intent(intent, value | 0);
}

// One finger is the stylus: a second touch while one is down is ignored.
let activePointer = null;

function onPointerDown(event) {
  if (event.pointerType === 'mouse' && event.button !== 0) return;
  if (onPageControls(event.target)) return;
  event.preventDefault();
  canvas.focus({ preventScroll: true });
  if (activePointer !== null) return;
  activePointer = event.pointerId;
  // The release comes to the page even where the pointer leaves the window.
  try {
    canvas.setPointerCapture(event.pointerId);
  } catch (e) {
    // a pointer that is already gone: its release follows at once
  }
  const [x, y] = devicePoint(event);
  send(kWebStylusDown, x, y);
}

function onPointerMove(event) {
  if (event.pointerId !== activePointer) return;
  const [x, y] = devicePoint(event);
  send(kWebStylusMove, x, y);
}

function onPointerUp(event) {
  if (event.pointerId !== activePointer) return;
  if (event.type === 'pointercancel') return releasePointer();
  activePointer = null;
  const [x, y] = devicePoint(event);
  send(kWebStylusUp, x, y);
}

// A release the page will never see (the browser took the touch, the window lost the focus or
// the page was hidden with the pointer down) is a stylus lifted beside the screen: it presses
// nothing, and the next touch is the stylus again.
function releasePointer() {
  if (activePointer === null) return;
  activePointer = null;
  send(kWebStylusUp, -1, -1);
}

// The page hidden or the window without the focus is the game's window losing the focus. The
// program starts focused; a page opened in the background or without the focus tells it at
// once.
let focused = true;
let blurred = false;
let frozen = false;  // the browser froze the page (its lifecycle's freeze, until resume)

export const pageHasFocus = () => focused;

function updateFocus() {
  if (document.hidden || blurred || frozen) releasePointer();
  const now = !document.hidden && !blurred && !frozen;
  if (now === focused) return;
  focused = now;
  showPausedNote();
  send(now ? kWebFocusGained : kWebFocusLost, 0, 0);
}
function onBlur() { blurred = true; updateFocus(); }
function onFocus() { blurred = false; updateFocus(); }
function onVisibility() {
  updateFocus();
  showFrame();
}
// A page the browser freezes stands still as a hidden one does: the game is told before the page
// stops, so that its workers rest too; it plays on when the page resumes.
function onFreeze() { frozen = true; updateFocus(); }
function onResume() { frozen = false; updateFocus(); }
function onContextMenu(event) { event.preventDefault(); }

const listeners = [
  [document, 'pointerdown', onPointerDown], [document, 'pointermove', onPointerMove],
  [document, 'pointerup', onPointerUp], [document, 'pointercancel', onPointerUp],
  [window, 'keydown', onKey], [window, 'keyup', onKey],
  [document, 'visibilitychange', onVisibility], [window, 'blur', onBlur],
  [window, 'focus', onFocus], [document, 'freeze', onFreeze], [document, 'resume', onResume],
  [document, 'contextmenu', onContextMenu],
  [window, 'resize', layout], [canvas, 'contextrestored', showFrame],
];

export function startListening() {
  if (listening) return;
  listening = true;
  for (const [target, type, handler] of listeners) target.addEventListener(type, handler);
  watchRatio();
  focused = true;
  blurred = !document.hasFocus();
  updateFocus();
}

export function stopListening() {
  if (!listening) return;
  listening = false;
  for (const [target, type, handler] of listeners) target.removeEventListener(type, handler);
  unwatchRatio();
}
