// What the game says (korvalo_web_say): each text goes into a polite status region, which screen
// readers read when they are done with what they are reading. The region keeps the last few, so
// that a text said just before another is still there to be read.

const SAID_KEPT = 4;

function say(text) {
  const line = document.createElement('p');
  line.textContent = String(text);
  saidRegion.appendChild(line);
  while (saidRegion.childElementCount > SAID_KEPT) saidRegion.firstElementChild.remove();
}
