// The status line's fixed messages, in the player's language.
#include "control/game_status.h"

#include <cstdio>

#include "platform/core/translate.h"
#include "rules/board.h"

// The status line is drawn on a wooden strip under the board, 193 pixels wide; a test draws every
// status line of every language on it.
const wchar_t* StatusMessage(int status) {
  switch (status) {
    case StatusYouWon:
      // TRANSLATORS: the status line under the board: room for 193 pixels, about 18 letters.
      return TrW(L"You won.");
    case StatusYouLost:
      // TRANSLATORS: the status line under the board: room for 193 pixels, about 18 letters.
      return TrW(L"Sorry. You lost.");
    case StatusTie:
      // TRANSLATORS: the status line under the board: room for 193 pixels, about 18 letters.
      return TrW(L"Game over. Tie.");
    case StatusThinking:
      // TRANSLATORS: the status line under the board: room for 193 pixels, about 18 letters.
      return TrW(L"Thinking...");
    case StatusPassed:
      // TRANSLATORS: the status line under the board: room for 193 pixels, about 18 letters.
      return TrW(L"Passed.");
    case StatusYourTurn:
      // TRANSLATORS: the status line under the board: room for 193 pixels, about 18 letters.
      return TrW(L"It's your turn.");
    case StatusYouMustPass:
      // TRANSLATORS: the status line under the board: room for 193 pixels, about 18 letters.
      return TrW(L"You have to pass");
    default:
      return nullptr;
  }
}

// Formatted in UTF-8 and widened after: a wide format with letters beyond ASCII ("レベル %d")
// comes out empty from the browser's C library, whose wide printf takes only the C locale's.
std::wstring LevelMessage(int level) {
  char text[64];
  // TRANSLATORS: the status line at the start of a game; %d is the level, 1 to 6. The strip
  // under the board has room for 193 pixels, about 18 letters.
  std::snprintf(text, sizeof text, Tr("Level %d"), level);
  return Widen(text);
}

// The result is an int so that -1 can mean "not over": StatusYouWon is 0, which is why
// DecideGameEnd tests for >= 0 and not for non-zero.
int FinishedGameStatus(const CBoard& board, Colour userColour) {
  const int computerColour = CBoard::Opponent(userColour);
  if (board.HasLegalMove(computerColour) || board.HasLegalMove(userColour)) return -1;
  const int computer = board.CountDiscs(computerColour);
  const int user = board.CountDiscs(userColour);
  // With 30 discs to the computer's 34 the user has lost; 32 each is a tie.
  if (user < computer) return StatusYouLost;
  return user == computer ? StatusTie : StatusYouWon;
}

// This looks only at the user's moves, so it gives StatusYouMustPass even when neither side can
// move; DecideGameEnd, run later in the same step, replaces that with the result.
GameStatus StatusAfterComputerMove(const CBoard& board, Colour userColour) {
  return board.HasLegalMove(userColour) ? StatusYourTurn : StatusYouMustPass;
}
