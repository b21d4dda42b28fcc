// The screen's tap areas, from the layout the background and the menu are painted with.
#include "control/hit_tests.h"

#include "gfx/assets.h"
#include "platform/core/screen_size.h"

namespace {
const int kMenuLeft = kMenuX + 1;
const int kMenuRight = kMenuX + kMenuWidth - 1;
const int kMenuTop = kMenuY + 1;
const int kMenuBottom = kMenuY + kMenuHeight - 1;
// The image's rows below the last band are its frame; a tap there counts for the lowest level.
const int kMenuLastBandRow = kMenuY + kMenuLevels * kMenuBand - 1;

// The board's right and bottom edges: the end of the eighth square's pitch.
const int kBoardEnd = kBoardOrigin + 8 * kSquarePitch;
// The rows' tap area lies this many pixels higher than the board; the columns' lies where the
// board does.
const int kRowTapRise = 5;
}  // namespace

bool OnScreen(POINT point) {
  return point.x >= 0 && point.x < kScreenWidth && point.y >= 0 && point.y < kScreenHeight;
}

// Rows reach 5 pixels above the board's top edge (their quotient truncates to row 0) and stop
// 5 short of its bottom edge, at y 229; columns cover x 10 to 233 (x 234 gives column 8).
int SquareAt(int x, int y, int* column, int* row) {
  if (x < kBoardOrigin || x > kBoardEnd || y < kBoardOrigin - kRowTapRise ||
      y > kBoardEnd - kRowTapRise) {
    return 0;
  }
  *column = (x - kBoardOrigin) / kSquarePitch;
  *row = (y - kBoardOrigin) / kSquarePitch;
  return *column >= 0 && *column <= 7 && *row >= 0 ? 1 : 0;
}

bool OnLevelMenu(int x, int y) {
  return x >= kMenuLeft && x <= kMenuRight && y >= kMenuTop && y <= kMenuBottom;
}

int MenuLevelAt(int y) {
  return y <= kMenuLastBandRow ? kMenuLevels - (y - kMenuY) / kMenuBand : 1;
}
