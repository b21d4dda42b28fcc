// The plain engine, one rule after the other as the game defines them.
#include "baseline.h"

#include <climits>

namespace baseline {

// Plays the game on an 8 by 8 array where 1 and -1 are the two colours and 0 is an empty square.
// Move testing and flipping share one scan, so a caller applies the flips first and places the
// disc afterwards. The computer player takes a legal corner at once; otherwise it runs a
// depth-limited alpha-beta search that copies the board for each move tried and scores the boards
// at the depth limit. The depth limit and the two side colours must be configured before a search,
// which the move chooser does itself.
Board::Board() {
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) m_squares[column][row] = 0;
  }
}

void Board::Reset() {
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) m_squares[column][row] = 0;
  }
  m_squares[3][3] = 1;
  m_squares[4][4] = 1;
  m_squares[4][3] = -1;
  m_squares[3][4] = -1;
}

void Board::CopyTo(Board& destination) const {
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) destination.m_squares[column][row] = m_squares[column][row];
  }
}

int Board::InBounds(int column, int row) {
  return column >= 0 && column <= 7 && row >= 0 && row <= 7 ? 1 : 0;
}

// Walks outwards from the square in eight directions, over a run of opposing discs that must end
// on a disc of the mover's colour. The square itself is never written; PlaceDisc does that.
int Board::ScanMove(int column, int row, int colour, int flip) {
  if (!InBounds(column, row)) return 0;
  const int opp = Opponent(colour);
  // An occupied square is never a move, so placing the disc before the flips would make this scan
  // flip nothing.
  if (m_squares[column][row] == colour || m_squares[column][row] == opp) return 0;
  int result = 0;
  for (int columnStep = -1; columnStep <= 1; ++columnStep) {
    for (int rowStep = -1; rowStep <= 1; ++rowStep) {
      if (columnStep == 0 && rowStep == 0) continue;
      int c = column + columnStep;
      int r = row + rowStep;
      int count = 0;
      while (InBounds(c, r) && m_squares[c][r] == opp) {
        ++count;
        c += columnStep;
        r += rowStep;
      }
      // From the start position, -1 at (2,3) steps right over the 1 at (3,3) and stops on the -1
      // at (4,3): count is 1, so the move is legal. Leaving the board, or stopping on an empty
      // square, rejects the direction.
      if (!InBounds(c, r) || m_squares[c][r] != colour || count < 1) continue;
      if (!flip) return 1;
      c = column + columnStep;
      r = row + rowStep;
      while (InBounds(c, r) && m_squares[c][r] == opp) {
        m_squares[c][r] = colour;
        c += columnStep;
        r += rowStep;
      }
      result = 1;
    }
  }
  return result;
}

int Board::IsLegalMove(int column, int row, int colour) const {
  // A scan without flipping writes nothing.
  return const_cast<Board*>(this)->ScanMove(column, row, colour, 0);
}

int Board::ApplyFlips(int column, int row, int colour) { return ScanMove(column, row, colour, 1); }

int Board::Opponent(int colour) {
  if (colour == -1) return 1;
  if (colour == 1) return -1;
  return 0;
}

// Overwrites whatever the square holds, with no check of the rules and no flips.
int Board::PlaceDisc(int column, int row, int value) {
  if (!InBounds(column, row)) return 0;
  m_squares[column][row] = value;
  return 1;
}

int Board::HasLegalMove(int colour) const {
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      if (IsLegalMove(column, row, colour)) return 1;
    }
  }
  return 0;
}

int Board::CountDiscs(int value) const {
  int count = 0;
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      if (m_squares[column][row] == value) ++count;
    }
  }
  return count;
}

void ComputerPlayer::Configure(int depthLimit, int colour) {
  m_depthLimit = depthLimit;
  m_maximisingColour = colour == 1 ? 1 : -1;
  m_minimisingColour = colour == 1 ? -1 : 1;
}

// Returns 1 with a move stored, or 0 with both outputs untouched when the colour cannot move. The
// counters restart here, so after a corner move both read zero.
int ComputerPlayer::ChooseMove(const Board& board, int* column, int* row) {
  m_searchCount = 0;
  m_evaluationCount = 0;
  const int corners[4][2] = {{0, 0}, {7, 0}, {0, 7}, {7, 7}};
  for (int i = 0; i < 4; ++i) {
    if (board.IsLegalMove(corners[i][0], corners[i][1], m_colour)) {
      *column = corners[i][0];
      *row = corners[i][1];
      return 1;
    }
  }
  Configure(m_level, m_colour);
  int bestColumn;
  int bestRow;
  // INT_MIN means no root move improved on the starting value, so bestColumn and bestRow were
  // never written. That happens without a legal move, but also when each move leads to a line
  // where the computer gets stuck.
  if (Search(board, INT_MIN, INT_MAX, &bestColumn, &bestRow, 0) == INT_MIN) {
    // No move recorded: the first legal square, if any.
    for (int c = 0; c < 8; ++c) {
      for (int r = 0; r < 8; ++r) {
        if (board.IsLegalMove(c, r, m_colour)) {
          *column = c;
          *row = r;
          return 1;
        }
      }
    }
    return 0;
  }
  *column = bestColumn;
  *row = bestRow;
  return 1;
}

// Even depths maximise for the computer and odd depths minimise for its opponent. A side without a
// move does not pass: the node returns its starting value, INT_MIN or INT_MAX.
int ComputerPlayer::Search(const Board& board, int alpha, int beta, int* column, int* row,
                           int depth) {
  ++m_searchCount;
  if (depth >= m_depthLimit) {
    ++m_evaluationCount;
    return Evaluate(board, m_maximisingColour);
  }
  const int minimising = depth % 2 == 1;
  const int side = minimising ? m_minimisingColour : m_maximisingColour;
  int best = minimising ? INT_MAX : INT_MIN;
  Board scratch;
  int scratchColumn;
  int scratchRow;
  for (int c = 0; c < 8; ++c) {
    for (int r = 0; r < 8; ++r) {
      if (!board.IsLegalMove(c, r, side)) continue;
      board.CopyTo(scratch);
      scratch.ApplyFlips(c, r, side);
      scratch.PlaceDisc(c, r, side);
      if (minimising) {
        const int value = Search(scratch, alpha, beta < best ? beta : best, &scratchColumn,
                                 &scratchRow, depth + 1);
        // The strict comparison keeps the first of equal moves, in column then row order; changing
        // the loop order could change the chosen square.
        if (value < best) {
          best = value;
          *column = c;
          *row = r;
        }
        // The maximiser above already has alpha, and further replies can only lower best: with
        // alpha 12 and best 9, the rest cannot matter.
        if (alpha >= best) return best;
      } else {
        const int value = Search(scratch, alpha > best ? alpha : best, beta, &scratchColumn,
                                 &scratchRow, depth + 1);
        if (value > best) {
          best = value;
          *column = c;
          *row = r;
        }
        if (best >= beta) return best;
      }
    }
  }
  return best;
}

int ComputerPlayer::Evaluate(const Board& board, int colour) const {
  static const int kBase[8][8] = {
      {11, 2, 6, 6, 6, 6, 2, 11}, {2, 1, 4, 4, 4, 4, 1, 2},   {6, 4, 5, 3, 3, 5, 4, 6},
      {6, 4, 3, 1, 1, 3, 4, 6},   {6, 4, 3, 1, 1, 3, 4, 6},   {6, 4, 5, 3, 3, 5, 4, 6},
      {2, 1, 4, 4, 4, 4, 1, 2},   {11, 2, 6, 6, 6, 6, 2, 11},
  };
  // corner, edge neighbour, edge neighbour, diagonal neighbour; (column, row)
  static const int kZones[4][4][2] = {
      {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
      {{7, 0}, {7, 1}, {6, 0}, {6, 1}},
      {{0, 7}, {1, 7}, {0, 6}, {1, 6}},
      {{7, 7}, {6, 7}, {7, 6}, {6, 6}},
  };
  const int a = colour;
  const int o = a == -1 ? 1 : -1;
  const int p = m_colour;

  int cornerMobility = 0;
  for (int i = 0; i < 4; ++i) {
    // Tests the player's own colour, not the colour argument; two open corners add 80.
    if (board.IsLegalMove(kZones[i][0][0], kZones[i][0][1], p)) cornerMobility += 40;
  }

  int weights[8][8];
  for (int c = 0; c < 8; ++c) {
    for (int r = 0; r < 8; ++r) weights[c][r] = kBase[c][r];
  }
  // A taken corner changes the worth of its three neighbours: edge squares go from 2 to 7 or -7,
  // the diagonal from 1 to 6 or -6. An empty corner leaves the base weights.
  for (int i = 0; i < 4; ++i) {
    const int corner = board.GetDisc(kZones[i][0][0], kZones[i][0][1]);
    int edge;
    int diagonal;
    if (corner == a) {
      edge = 7;
      diagonal = 6;
    } else if (corner == o) {
      edge = -7;
      diagonal = -6;
    } else {
      continue;
    }
    weights[kZones[i][1][0]][kZones[i][1][1]] = edge;
    weights[kZones[i][2][0]][kZones[i][2][1]] = edge;
    weights[kZones[i][3][0]][kZones[i][3][1]] = diagonal;
  }

  int weightSum = 0;
  int frontierOther = 0;
  int frontierOwn = 0;
  int quadrant[4] = {0, 0, 0, 0};
  for (int c = 0; c < 8; ++c) {
    for (int r = 0; r < 8; ++r) {
      const int value = board.GetDisc(c, r);
      // An empty square counts at most once per colour, so one touching three own discs and one
      // opposing disc adds 1 to each count and cancels out.
      if (value == 0) {
        int besideOther = 0;
        int besideOwn = 0;
        for (int dc = -1; dc <= 1; ++dc) {
          for (int dr = -1; dr <= 1; ++dr) {
            if (dc == 0 && dr == 0) continue;
            if (!Board::InBounds(c + dc, r + dr)) continue;
            const int neighbour = board.GetDisc(c + dc, r + dr);
            if (neighbour == o) besideOther = 1;
            if (neighbour == a) besideOwn = 1;
          }
        }
        frontierOther += besideOther;
        frontierOwn += besideOwn;
      } else if (value == a) {
        weightSum += weights[c][r];
        // Column 5, row 2 falls in quadrant 1; column 2, row 6 in quadrant 2.
        quadrant[(r >= 4 ? 2 : 0) + (c >= 4 ? 1 : 0)] += 1;
      }
    }
  }

  const int total = quadrant[0] + quadrant[1] + quadrant[2] + quadrant[3];
  int bonuses = 0;
  for (int i = 0; i < 4; ++i) {
    const int n = quadrant[i];
    const int m = total - n;
    // A quadrant earns the bonus when it holds more than twice the discs of the other three: 7
    // against 3 does, 6 against 3 does not. Dividing by 0.1 covers an empty remainder, where a
    // single disc gives 10.
    const float ratio =
        m == 0 ? static_cast<float>(n) / 0.1f : static_cast<float>(n) / static_cast<float>(m);
    if (ratio > 2.0f) bonuses += 15;
  }
  return cornerMobility + weightSum + bonuses + frontierOther - frontierOwn;
}

}  // namespace baseline
