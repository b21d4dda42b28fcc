// CComputerPlayer::Evaluate: the board read as bit sets and scored by the evaluation the search
// uses at its leaves.
#include "ai/computer_player.h"
#include "ai/evaluation.h"
#include "rules/board.h"

int CComputerPlayer::Evaluate(const CBoard& board, int colour) const {
  SquareSet black;
  SquareSet white;
  board.GetColourSets(&black, &white);
  const SquareSet empty = ~(black | white);

  // Corner mobility is the computer's own, whichever colour the score is taken for. Only
  // black and white have moves.
  const int mover = GetColour();
  const int legalCorners = mover == kBlack   ? squares::LegalCorners(black, white)
                           : mover == kWhite ? squares::LegalCorners(white, black)
                                             : 0;

  // The squares holding the colour and the other colour (white for any colour but black). A
  // colour of 0 holds the empty squares, so its frontier counts empty squares beside empty ones.
  const SquareSet other = colour == kBlack ? white : black;
  const SquareSet held = colour == kBlack   ? black
                         : colour == kWhite ? white
                         : colour == kEmpty ? empty
                                            : 0;
  // Only discs of the colour score; an empty square is never one of them.
  const SquareSet discs = held & ~empty;
  return evaluation::Score(discs, other, empty, held, legalCorners);
}
