// CComputerPlayer: the computer's side, with its level, its search settings and its move choice.
#pragma once

#include "ai/player.h"

class CComputerPlayer : public CPlayer {
 public:
  CComputerPlayer();
  ~CComputerPlayer() override;

  // Corner first; otherwise an alpha-beta search as many plies deep as the level.
  int ChooseMove(const CBoard& board, int* column, int* row) override;

  // Levels 1 to 6; any other value leaves the level as it was.
  void SetLevel(int level);
  int GetLevel() const { return m_level; }
  // Sets the depth limit and which colour the search maximises: white when the colour is
  // white, black otherwise.
  void Configure(int depthLimit, int colour);
  int GetDepthLimit() const { return m_depthLimit; }
  int GetMaximisingColour() const { return m_maximisingColour; }
  int GetMinimisingColour() const { return m_minimisingColour; }

  // The value of the position for the maximising colour, searched from `depth` down to the
  // depth limit; writes the best square of this node to the outputs as it improves.
  int Search(const CBoard& board, int alpha, int beta, int* column, int* row, int depth);
  // The static score of the position for `colour`: larger is better for that colour.
  int Evaluate(const CBoard& board, int colour) const;

  // What the last ChooseMove cost: its calls of Search and of Evaluate (0 and 0 when a corner
  // answered).
  int GetSearchCount() const { return m_searchCount; }
  int GetEvaluationCount() const { return m_evaluationCount; }

 private:
  int m_level;
  int m_maximisingColour;
  int m_minimisingColour;
  int m_depthLimit;
  int m_searchCount;
  int m_evaluationCount;
};
