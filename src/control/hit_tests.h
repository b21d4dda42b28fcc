// Where a point of the 240 x 320 screen lands: off the screen, on a square of the board, or on a
// level of the open menu. Plain functions of the point and the screen's layout.
#pragma once

#include "platform/core/win_types.h"

// The stylus can come down beside the handheld's screen (the bands of a letterboxed window, the
// page around the game): there it touches nothing, though the buttons' hit areas reach below
// the screen's bottom edge.
bool OnScreen(POINT point);
// The square under (x, y): 1 with its column and row, 0 off the board's tap area.
int SquareAt(int x, int y, int* column, int* row);
// Whether (x, y) is on the open level menu, which takes taps inside its image but for the
// image's first column and row.
bool OnLevelMenu(int x, int y);
// The level of the menu's band at row y of the screen (1 to 6), for a point on the menu.
int MenuLevelAt(int y);
