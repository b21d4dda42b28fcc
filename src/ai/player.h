// CPlayer: one side of the game, with its colour and the move interface.
#pragma once

#include "rules/colour.h"

class CBoard;

class CPlayer {
 public:
  CPlayer();
  virtual ~CPlayer();
  // 1 with the chosen square in the outputs, or 0 with the outputs untouched. A plain player
  // never has a move; the computer player chooses one.
  virtual int ChooseMove(const CBoard& board, int* column, int* row);

  // How the game asks for a move.
  int GetMove(const CBoard& board, int* column, int* row);
  int GetColour() const { return m_colour; }
  void SetColour(int colour) { m_colour = colour; }
  // Any colour but black faces black.
  int OpponentColour() const { return m_colour == kBlack ? kWhite : kBlack; }

 private:
  int m_colour;
};
