// The page's messages (their texts are TEXTS' pairs): why it cannot run the program, that the
// program stopped or ended; and the page's state, which says which of them shows.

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
