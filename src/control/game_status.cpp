// The status line's fixed messages.
#include "control/game_status.h"

#include <cwchar>

#include "rules/board.h"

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

std::wstring LevelMessage(int level) {
  wchar_t text[32];
  std::swprintf(text, sizeof text / sizeof text[0], L"Level %d", level);
  return text;
}

int FinishedGameStatus(const CBoard& board, Colour userColour) {
  const int computerColour = CBoard::Opponent(userColour);
  if (board.HasLegalMove(computerColour) || board.HasLegalMove(userColour)) return -1;
  const int computer = board.CountDiscs(computerColour);
  const int user = board.CountDiscs(userColour);
  if (user < computer) return StatusYouLost;
  return user == computer ? StatusTie : StatusYouWon;
}

GameStatus StatusAfterComputerMove(const CBoard& board, Colour userColour) {
  return board.HasLegalMove(userColour) ? StatusYourTurn : StatusYouMustPass;
}
