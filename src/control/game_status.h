// The codes of the status line and their messages.
#pragma once

enum GameStatus {
  StatusYouWon = 0,
  StatusYouLost = 1,
  StatusTie = 2,
  StatusThinking = 3,
  StatusPassed = 4,
  StatusYourTurn = 5,
  // There is no code 6.
  StatusYouMustPass = 7,
  StatusLevel = 8,  // shows the level text
};

// The fixed message of a code; null for StatusLevel (its text is the level text) and for any code
// that has no message.
const wchar_t* StatusMessage(int status);
