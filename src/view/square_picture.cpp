// The request a square's sprite gets from the board.
#include "view/square_picture.h"

#include "rules/colour.h"
#include "view/disc_sprite.h"

// Chooses a square's sprite request by its disc first: the last-move coordinates only pick the
// tint, and legality for hintColour is asked only when no disc lies there.
int SquareRequest(const CBoard& board, int column, int row, int lastColumn, int lastRow,
                  int hintColour) {
  const bool last = column == lastColumn && row == lastRow;
  switch (board.GetDisc(column, row)) {
    case kBlack:
      return last ? ShowLastBlack : ShowBlack;
    case kWhite:
      return last ? ShowLastWhite : ShowWhite;
    default:
      return board.IsLegalMove(column, row, hintColour) ? ShowHint : ShowEmpty;
  }
}
