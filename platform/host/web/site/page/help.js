// The page's help: how to play, the keys and where the game is kept, in a panel over the page
// that the Help button opens. While it is open every key is its own (Escape closes it); it closes
// giving the keys back to the game when a finger or the mouse opened it, to where the focus was
// (the Help button) when the keyboard did. It opens with the focus on the panel itself, which a
// screen reader announces by its title; what the game said before is taken from the status region
// then, so that the region, live again when the panel closes, has nothing to be read as new.

import { aboutButton, canvas, helpClose, helpItems, helpPanel, saidRegion } from './elements.js';
import { HostIntent } from './generated.js';
import { tellIntent } from './input.js';
import { MESSAGES } from './messages.js';

let helpByPointer = false;
let focusBefore = null;  // where the focus was when the help opened

// A phone (a touch screen without a mouse) gets the help of what it has: taps, no keys.
const onPhone = () => window.matchMedia('(pointer: coarse)').matches &&
  !window.matchMedia('(any-pointer: fine)').matches;

// The help's items, each with its **words** in bold.
export function fillHelp() {
  const items = onPhone() ? MESSAGES.helpItemsTouch : MESSAGES.helpItems;
  helpItems.replaceChildren(...items.map((text) => {
    const item = document.createElement('li');
    text.split('**').forEach((part, i) => {
      if (i % 2 === 0) {
        item.append(part);
      } else {
        const bold = document.createElement('strong');
        bold.textContent = part;
        item.append(bold);
      }
    });
    return item;
  }));
}

export function openHelp(byPointer) {
  if (helpPanel.open) return;
  helpByPointer = byPointer;
  focusBefore = document.activeElement;
  saidRegion.replaceChildren();
  helpPanel.showModal();
  helpPanel.focus();
}

// Closed, the help gives the keys back: to the game's screen when a finger or the mouse opened it,
// else to where the focus was. At once when the page closes it; the dialog's close event (Escape)
// comes a moment later.
function giveKeysBack() {
  const to = helpByPointer || !(focusBefore instanceof HTMLElement) || !focusBefore.isConnected ?
    canvas : focusBefore;
  if (document.activeElement !== to) to.focus({ preventScroll: true });
}

export function closeHelp() {
  if (!helpPanel.open) return;
  helpPanel.close();
  giveKeysBack();
}

helpPanel.addEventListener('close', giveKeysBack);
// A tap beside the panel (on its backdrop) closes it.
helpPanel.addEventListener('click', (event) => {
  const box = helpPanel.getBoundingClientRect();
  if (event.target === helpPanel && (event.clientX < box.left || event.clientX >= box.right ||
      event.clientY < box.top || event.clientY >= box.bottom)) closeHelp();
});
helpClose.addEventListener('click', closeHelp);
// The About box is the game's, on its screen, as F1 opens it. The game reads it out; the focus
// goes back where it was before the help, and stays there when the box closes.
aboutButton.addEventListener('click', (event) => {
  if (event.detail > 0) helpByPointer = true;
  closeHelp();
  tellIntent(HostIntent.About);
});
