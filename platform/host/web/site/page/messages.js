// The page's messages: why it cannot run the program, that the program stopped or ended; and the
// page's state, which says which of them shows.

const MESSAGES = {
  noWasm: ['This browser cannot run Korvalo: it has no WebAssembly.',
    'Open the page in an up-to-date browser.'],
  noSimd: ['This browser cannot run Korvalo: its WebAssembly has no SIMD instructions.',
    'Korvalo runs in Chrome and Edge 91 or later, Firefox 89 or later and Safari 16.4 or later.'],
  noThreads: ['This browser cannot run Korvalo: it does not let WebAssembly use threads.',
    'Open the page in an up-to-date browser. Some browsers turn threads off in private ' +
    'windows or by policy.'],
  notIsolated: ['Korvalo cannot start here: the page is not cross-origin isolated, and no ' +
    'service worker is available to make it so.',
    'Open the page over https or from localhost in a normal window, or serve it with the ' +
    'headers "Cross-Origin-Opener-Policy: same-origin" and ' +
    '"Cross-Origin-Embedder-Policy: require-corp".'],
  failed: ['Korvalo stopped because of an error.', 'Reload the page to start it again.'],
  ended: ['Korvalo has ended.', ''],
};

function show(state, message) {
  body.dataset.state = state;
  messageBox.hidden = message === null;
  if (message !== null) {
    messageText.textContent = message[0];
    messageAdvice.textContent = message[1];
    messageAdvice.hidden = message[1] === '';
  }
  playAgain.hidden = state !== 'ended';
}

function fail(message, detail) {
  if (body.dataset.state === 'ended') return;
  if (detail) console.error('korvalo:', detail);
  stopListening();
  show('error', message);
}

playAgain.addEventListener('click', () => location.reload());
