// CComputerPlayer: construction, level, search settings and the choice of the computer's move.
#include "ai/computer_player.h"

#include <climits>

#include "rules/board.h"

CComputerPlayer::CComputerPlayer()
    : m_level(1),
      m_maximisingColour(0),
      m_minimisingColour(0),
      m_depthLimit(-1),
      m_searchCount(0),
      m_evaluationCount(0) {}

CComputerPlayer::~CComputerPlayer() {}

void CComputerPlayer::SetLevel(int level) {
  if (level >= 1 && level <= 6) m_level = level;
}

void CComputerPlayer::Configure(int depthLimit, int colour) {
  m_depthLimit = depthLimit;
  if (colour == kWhite) {
    m_maximisingColour = kWhite;
    m_minimisingColour = kBlack;
  } else {
    m_maximisingColour = kBlack;
    m_minimisingColour = kWhite;
  }
}

int CComputerPlayer::ChooseMove(const CBoard& board, int* column, int* row) {
  m_searchCount = 0;
  m_evaluationCount = 0;
  // A corner can never be flipped back, so a legal corner is taken without looking further.
  static const int kCorners[4][2] = {{0, 0}, {7, 0}, {0, 7}, {7, 7}};
  for (const auto& corner : kCorners) {
    if (board.IsLegalMove(corner[0], corner[1], GetColour())) {
      *column = corner[0];
      *row = corner[1];
      return 1;
    }
  }

  Configure(m_level, GetColour());
  int bestColumn = 0;
  int bestRow = 0;
  if (Search(board, INT_MIN, INT_MAX, &bestColumn, &bestRow, 0) == INT_MIN) {
    // Every move lets the user shut the computer out within the horizon, so the search kept
    // none. A side that can move must move: take the first legal square.
    const SquareSet moves = board.LegalMoves(GetColour());
    if (moves == 0) return 0;
    bestColumn = squares::Lowest(moves) / 8;
    bestRow = squares::Lowest(moves) % 8;
  }
  *column = bestColumn;
  *row = bestRow;
  return 1;
}
