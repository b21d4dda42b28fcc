// The codes of the status line and their messages.
#pragma once

#include <string>

#include "rules/colour.h"

class CBoard;

enum GameStatus : int {
  StatusYouWon = 0,
  StatusYouLost = 1,
  StatusTie = 2,
  StatusThinking = 3,
  StatusPassed = 4,
  StatusYourTurn = 5,
  // Code 6 has no message: the codes are fixed numbers, and 6 was left out when they were
  // given, so it draws nothing like any other code outside the table.
  StatusYouMustPass = 7,
  StatusLevel = 8,  // shows the level text
};

// The fixed message of a code; null for StatusLevel (its text is the level text) and for any code
// that has no message.
const wchar_t* StatusMessage(int status);

// The line StatusLevel shows: "Level 1" to "Level 6".
std::wstring LevelMessage(int level);
// How a game has ended for the user, who plays userColour: StatusYouWon, StatusYouLost or
// StatusTie by the discs on the board, empty squares counting for nobody. -1 while either side
// still has a move, whether or not the board is full.
int FinishedGameStatus(const CBoard& board, Colour userColour);
// The status once the computer has moved: the user's turn, or the user has to pass.
GameStatus StatusAfterComputerMove(const CBoard& board, Colour userColour);
