// The status line's fixed messages.
#include "control/game_status.h"

const wchar_t* StatusMessage(int status) {
  switch (status) {
    case StatusYouWon:
      return L"You won.";
    case StatusYouLost:
      return L"Sorry. You lost.";
    case StatusTie:
      return L"Game over. Tie.";
    case StatusThinking:
      return L"Thinking...";
    case StatusPassed:
      return L"Passed.";
    case StatusYourTurn:
      return L"It's your turn.";
    case StatusYouMustPass:
      return L"You have to pass";
    default:
      return nullptr;
  }
}
