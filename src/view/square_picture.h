// What a square's sprite is asked to show for the board as it stands.
#pragma once

#include "rules/board.h"

// The square's disc, tinted where it is the last move (lastColumn, lastRow); on an empty square
// a hint dot where the user (hintColour) may move; otherwise nothing. A SpriteRequest.
int SquareRequest(const CBoard& board, int column, int row, int lastColumn, int lastRow,
                  int hintColour);
