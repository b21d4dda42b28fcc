// CBoard: one Reversi position (64 disc values) and the rules of a move on it.
// Disc values: kBlack (the user), kEmpty, kWhite (the computer); a colour is kBlack or kWhite.
#pragma once

#include <cassert>
#include <cstring>

#include "rules/colour.h"
#include "rules/square_set.h"

class CBoard {
 public:
  CBoard() { std::memset(m_squares, 0, sizeof m_squares); }
  virtual ~CBoard() {}

  // The starting position: white on (3, 3) and (4, 4), black on (4, 3) and (3, 4).
  void Reset();
  // A board is its 64 values and nothing else, so one block copies it whole.
  void CopyTo(CBoard& destination) const {
    std::memcpy(destination.m_squares, m_squares, sizeof m_squares);
  }

  static int InBounds(int column, int row) {
    return column >= 0 && column < 8 && row >= 0 && row < 8;
  }
  // Legality test for `colour` at (column, row); with flip set, also turns every closed line
  // of opposing discs to the colour. The played square itself is never written. The game and
  // the search call the two halves below directly; this is the one operation they share.
  int ScanMove(int column, int row, int colour, int flip);
  int IsLegalMove(int column, int row, int colour) const;
  int ApplyFlips(int column, int row, int colour);
  static int Opponent(int colour);
  // Plays a move: turns the discs it closes, then places the disc (in that order, since a placed
  // disc makes the square taken and the scan would see nothing). The caller knows the move is
  // legal. Returns the discs it turned; off the board it changes nothing and returns none.
  SquareSet PlayMove(int column, int row, int colour);
  // Stores the value on an on-board square, whatever it held; flips nothing.
  int PlaceDisc(int column, int row, int value) {
    if (!InBounds(column, row)) return 0;
    m_squares[column][row] = value;
    return 1;
  }
  // No bounds test in release builds: it is read 64 times a frame and by the search.
  int GetDisc(int column, int row) const {
    assert(InBounds(column, row));
    return m_squares[column][row];
  }
  int HasLegalMove(int colour) const;
  int CountDiscs(int value) const;

  // Bit views of the position for the search and the evaluation: the squares holding -1 and
  // those holding +1, bit column * 8 + row.
  void GetColourSets(SquareSet* black, SquareSet* white) const;
  // Every square where IsLegalMove holds for the colour, at once.
  SquareSet LegalMoves(int colour) const;

 private:
  // The discs a move turns; empty when the move is not legal. Boards hold only -1, 0 and +1,
  // so only those two colours have moves: any other has the opponent 0, and no run of empty
  // squares can end on a disc of that colour.
  SquareSet FlipsOf(int column, int row, int colour) const;

  int m_squares[8][8];  // [column][row]
};
