// CPlayer: the colour of a side and the forwarding of move requests to its move choice.
#include "ai/player.h"

CPlayer::CPlayer() : m_colour(kBlack) {}

CPlayer::~CPlayer() {}

int CPlayer::ChooseMove(const CBoard&, int*, int*) { return 0; }

int CPlayer::GetMove(const CBoard& board, int* column, int* row) {
  return ChooseMove(board, column, row);
}
