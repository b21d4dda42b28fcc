// The same position as a board of the plain reference engine (bench/baseline.h), and the check
// that two boards agree square by square.
#pragma once

#include "bench/baseline.h"
#include "rules/board.h"

inline baseline::Board ToBaseline(const CBoard& board) {
  baseline::Board plain;
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) plain.PlaceDisc(column, row, board.GetDisc(column, row));
  }
  return plain;
}

template <typename A, typename B>
bool SameSquares(const A& a, const B& b) {
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      if (a.GetDisc(column, row) != b.GetDisc(column, row)) return false;
    }
  }
  return true;
}
