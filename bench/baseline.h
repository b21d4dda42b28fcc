// The plain engine: board, evaluation and search written out step by step, with no tables and no
// bit tricks. It is the reference the fast engine is measured and checked against.
#pragma once

namespace baseline {

class Board {
 public:
  Board();
  void Reset();
  void CopyTo(Board& destination) const;
  static int InBounds(int column, int row);
  int ScanMove(int column, int row, int colour, int flip);
  int IsLegalMove(int column, int row, int colour) const;
  int ApplyFlips(int column, int row, int colour);
  static int Opponent(int colour);
  int PlaceDisc(int column, int row, int value);
  int GetDisc(int column, int row) const { return m_squares[column][row]; }
  int HasLegalMove(int colour) const;
  int CountDiscs(int value) const;

 private:
  int m_squares[8][8];  // [column][row]
};

class ComputerPlayer {
 public:
  explicit ComputerPlayer(int colour = 1, int level = 1) : m_colour(colour), m_level(level) {}
  int GetColour() const { return m_colour; }
  void SetLevel(int level) { m_level = level; }
  void Configure(int depthLimit, int colour);
  int ChooseMove(const Board& board, int* column, int* row);
  int Search(const Board& board, int alpha, int beta, int* column, int* row, int depth);
  int Evaluate(const Board& board, int colour) const;
  int GetSearchCount() const { return m_searchCount; }
  int GetEvaluationCount() const { return m_evaluationCount; }

 private:
  int m_colour;
  int m_level;
  int m_maximisingColour = 0;
  int m_minimisingColour = 0;
  int m_depthLimit = -1;
  int m_searchCount = 0;
  int m_evaluationCount = 0;
};

}  // namespace baseline
