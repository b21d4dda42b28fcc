// Stylus input of the game screen: the board, the level menu and the three buttons. Each handler
// takes its point as the message gives it, through the display's DeviceToLogical, onto the
// 240 x 320 screen.
#include "control/hit_tests.h"
#include "game/game.h"

void CGame::OnPointerDown(POINT point) {
  if (!m_ready.load()) return;
  m_display.DeviceToLogical(&point);
  if (!OnScreen(point)) return;
  HideCursor();  // the stylus is in use: the keyboard's cursor would only be in the way
  const int x = point.x;
  const int y = point.y;

  // Any tap closes the open menu; only a tap on a level starts a game.
  if (IsMenuOpen()) {
    if (OnLevelMenu(x, y)) {
      CloseMenu();
      NewGame(MenuLevelAt(y));
    } else {
      CloseMenuUnchosen();
    }
    return;
  }

  int column = 0;
  int row = 0;
  if (TapToSquare(x, y, &column, &row)) UserMove(column, row);

  // NEW opens the menu at once; PASS and X only show pressed and act when the stylus comes up.
  if (m_newButton.HitTest(x, y)) {
    OpenMenu();
  } else if (m_passButton.HitTest(x, y)) {
    m_passButton.Press();
  } else if (m_exitButton.HitTest(x, y)) {
    m_exitButton.Press();
  }
}

// A button acts only when the stylus went down on it and comes up on it; lifted beside the
// screen, it was lifted elsewhere.
void CGame::OnPointerUp(POINT point) {
  if (!m_ready.load()) return;
  m_display.DeviceToLogical(&point);
  if (OnScreen(point) && m_passButton.HitTest(point.x, point.y) && m_passButton.IsPressed()) {
    PassTurn();
  }
  ReleasePassAndExit();
}

int CGame::HitsExitButton(POINT point) {
  if (!m_ready.load()) return 0;
  m_display.DeviceToLogical(&point);
  return OnScreen(point) && m_exitButton.HitTest(point.x, point.y) && m_exitButton.IsPressed();
}

int CGame::TapToSquare(int x, int y, int* column, int* row) { return SquareAt(x, y, column, row); }

// NEW stays pressed while its menu is open; the other two come up with the stylus.
void CGame::ReleasePassAndExit() {
  m_passButton.Release();
  m_exitButton.Release();
}
