// The status line's fixed messages, in the player's language.
#include "control/game_status.h"

#include <cstdio>

#include "platform/core/translate.h"
#include "rules/board.h"

const wchar_t* StatusMessage(int status) {
  switch (status) {
    case StatusYouWon:
      return TrW(L"You won.");
    case StatusYouLost:
      return TrW(L"Sorry. You lost.");
    case StatusTie:
      return TrW(L"Game over. Tie.");
    case StatusThinking:
      return TrW(L"Thinking...");
    case StatusPassed:
      return TrW(L"Passed.");
    case StatusYourTurn:
      return TrW(L"It's your turn.");
    case StatusYouMustPass:
      return TrW(L"You have to pass");
    default:
      return nullptr;
  }
}

// Formatted in UTF-8 and widened after: a wide format with letters beyond ASCII ("レベル %d")
// comes out empty from the browser's C library, whose wide printf takes only the C locale's.
std::wstring LevelMessage(int level) {
  char text[64];
  // TRANSLATORS: the status line at the start of a game; %d is the level, 1 to 6.
  std::snprintf(text, sizeof text, Tr("Level %d"), level);
  return Widen(text);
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
