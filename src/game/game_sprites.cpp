// Brings the 64 sprites and the score bar in line with the board after every change of it.
#include "game/game.h"
#include "view/square_picture.h"

void CGame::RefreshSprites(int lastColumn, int lastRow) {
  CCriticalSectionGuard sprites(m_spriteLock);
  RefreshSpritesLocked(lastColumn, lastRow);
}

// A new game's reset and the refresh after it happen under one hold of the sprite lock, so a
// flip that the render thread is advancing cannot come to rest on a square just emptied.
void CGame::ResetAndRefreshSprites() {
  CCriticalSectionGuard sprites(m_spriteLock);
  ResetSprites();
  RefreshSpritesLocked(-1, -1);  // a new game has no last move
  m_lastTurned = 0;
}

void CGame::RefreshSpritesLocked(int lastColumn, int lastRow, bool atRest) {
  m_lastColumn = lastColumn;
  m_lastRow = lastRow;
  const int user = UserColour();  // the hints are the user's
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      const int request = SquareRequest(m_board, column, row, lastColumn, lastRow, user);
      CDiscSprite& sprite = SpriteAt(column, row);
      atRest ? sprite.ShowAtRest(request) : sprite.SetFromBoard(request);
    }
  }
  const int userDiscs = m_board.CountDiscs(user);
  const int computerDiscs = m_board.CountDiscs(m_computer.GetColour());
  m_scoreBar.SetCounts(computerDiscs + userDiscs, userDiscs);
}

void CGame::ResetSprites() {
  for (CDiscSprite& sprite : m_sprites) sprite.Reset();
}

bool CGame::SpritesAnimating() {
  CCriticalSectionGuard sprites(m_spriteLock);
  for (const CDiscSprite& sprite : m_sprites) {
    if (sprite.IsAnimating()) return true;
  }
  return false;
}
