// The page's help: how to play, the keys and where the game is kept, in a panel over the page
// that the Help button opens. While it is open every key is its own (Escape closes it); it closes
// giving the keys back to the game when a finger or the mouse opened it, to the Help button when
// the keyboard did.

import { aboutButton, canvas, helpClose, helpItems, helpPanel } from './elements.js';
import { HostIntent } from './generated.js';
import { tellIntent } from './input.js';
import { MESSAGES } from './messages.js';

let helpByPointer = false;

// The help's items, each with its **words** in bold.
export function fillHelp() {
  helpItems.replaceChildren(...MESSAGES.helpItems.map((text) => {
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
  helpPanel.showModal();
}

// Closed, the help gives the keys back: to the game's screen when a finger or the mouse opened it.
// At once when the page closes it; the dialog's close event (Escape) comes a moment later.
function giveKeysBack() {
  if (helpByPointer) canvas.focus({ preventScroll: true });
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
// The About box is the game's, on its screen, as F1 opens it.
aboutButton.addEventListener('click', () => {
  helpByPointer = true;
  closeHelp();
  tellIntent(HostIntent.About);
});
