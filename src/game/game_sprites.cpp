// Brings the 64 sprites and the score bar in line with the board after every change of it.
#include "game/game.h"

void CGame::RefreshSprites(int lastColumn, int lastRow) {
  m_spriteLock.Lock();
  RefreshSpritesLocked(lastColumn, lastRow);
  m_spriteLock.Unlock();
}

// A new game's reset and the refresh after it happen under one hold of the sprite lock, so a
// flip that the render thread is advancing cannot come to rest on a square just emptied.
void CGame::ResetAndRefreshSprites() {
  m_spriteLock.Lock();
  ResetSprites();
  RefreshSpritesLocked(-1, -1);  // a new game has no last move
  m_spriteLock.Unlock();
}

void CGame::RefreshSpritesLocked(int lastColumn, int lastRow, bool atRest) {
  m_lastColumn = lastColumn;
  m_lastRow = lastRow;
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      const int value = m_board.GetDisc(column, row);
      const bool last = column == lastColumn && row == lastRow;
      int request = ShowEmpty;
      if (value == -1) {
        request = last ? ShowLastBlack : ShowBlack;
      } else if (value == 1) {
        request = last ? ShowLastWhite : ShowWhite;
      } else if (m_board.IsLegalMove(column, row, -1)) {
        request = ShowHint;  // the hints are for black, the user
      }
      CDiscSprite& sprite = m_sprites[column * 8 + row];
      atRest ? sprite.ShowAtRest(request) : sprite.SetFromBoard(request);
    }
  }
  const int user = m_board.CountDiscs(m_computer.OpponentColour());
  const int computer = m_board.CountDiscs(m_computer.GetColour());
  m_scoreBar.SetCounts(computer + user, user);
}

void CGame::ResetSprites() {
  for (CDiscSprite& sprite : m_sprites) sprite.Reset();
}

bool CGame::SpritesAnimating() {
  m_spriteLock.Lock();
  bool animating = false;
  for (const CDiscSprite& sprite : m_sprites) animating = animating || sprite.IsAnimating();
  m_spriteLock.Unlock();
  return animating;
}
