// Stylus input of the game screen: the board, the level menu and the three buttons. Points come
// in the window's device coordinates and are mapped to the 240 x 320 screen first.
#include "app/game.h"
#include "gfx/assets.h"
#include "platform/screen.h"

namespace {
// The menu takes taps inside its image but for the image's first column and row.
const int kMenuLeft = kMenuX + 1;
const int kMenuRight = 59;
const int kMenuTop = kMenuY + 1;
const int kMenuBottom = 274;
const int kMenuLastBandRow = 272;  // rows 273 and 274, below the sixth band, count for level 1

// The stylus can come down beside the handheld's screen (the bands of a letterboxed window, the
// page around the game): there it touches nothing, though the buttons' hit areas reach below
// the screen's bottom edge.
bool OnScreen(POINT point) {
  return point.x >= 0 && point.x < kScreenWidth && point.y >= 0 && point.y < kScreenHeight;
}
}  // namespace

void CGame::OnPointerDown(POINT point) {
  if (!m_ready.load()) return;
  m_display.DeviceToLogical(&point);
  if (!OnScreen(point)) return;
  const int x = point.x;
  const int y = point.y;

  if (m_menuOpen.load()) {
    // Any tap closes the menu; only a tap on a level starts a game.
    m_menuOpen.store(0);
    m_newButton.Release();
    if (x >= kMenuLeft && x <= kMenuRight && y >= kMenuTop && y <= kMenuBottom) {
      const int level = y <= kMenuLastBandRow ? 6 - (y - kMenuY) / kMenuBand : 1;
      NewGame(level);
    }
    return;
  }

  int column = 0;
  int row = 0;
  if (TapToSquare(x, y, &column, &row)) UserMove(column, row);

  // NEW opens the menu at once; PASS and X only show pressed and act when the stylus comes up.
  if (m_newButton.HitTest(x, y)) {
    m_newButton.Press();
    m_menuOpen.store(1);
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
  m_passButton.Release();
  m_exitButton.Release();
}

int CGame::HitsExitButton(POINT point) {
  if (!m_ready.load()) return 0;
  m_display.DeviceToLogical(&point);
  return OnScreen(point) && m_exitButton.HitTest(point.x, point.y) && m_exitButton.IsPressed()
             ? 1
             : 0;
}

// Rows reach 5 pixels above the board's top edge (their quotient truncates to row 0) and stop
// at y 229; columns cover x 10 to 233.
int CGame::TapToSquare(int x, int y, int* column, int* row) {
  if (x < 10 || x > 234 || y < 5 || y > 229) return 0;
  *column = (x - kBoardOrigin) / kSquarePitch;
  *row = (y - kBoardOrigin) / kSquarePitch;
  return *column >= 0 && *column <= 7 && *row >= 0 ? 1 : 0;
}
