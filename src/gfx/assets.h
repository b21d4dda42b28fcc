// The game's images and font: resource numbers, colour keys and where each one is drawn.
#pragma once

#include "platform/core/win_types.h"

enum : DWORD {
  IDB_DISC_SHEET = 130,   // 4 flip styles x 9 frames of 25 x 25
  IDB_HINT = 131,         // the dot on a square where the user may move
  IDB_BACKGROUND = 132,   // the whole screen: wood, board, status strip, score trough
  IDR_FONT = 133,         // the font strip, of resource type "PNG"
  IDB_PASS_BUTTON = 134,  // two states stacked, 35 rows each
  IDB_NEW_BUTTON = 135,
  IDB_EXIT_BUTTON = 136,
  IDB_SCORE_RAMP = 137,  // red to green, 200 x 10
  IDB_LAST_BLACK = 138,  // black's last move, tinted
  IDB_LAST_WHITE = 139,  // white's last move, tinted
  IDB_LEVEL_MENU = 141,  // digits 6 to 1 in bands of 33 rows
  // The high-contrast look's marks, drawn over the hint dot and the last move's discs.
  IDB_HINT_RING = 142,        // an outlined dot: light, ringed in dark
  IDB_LAST_BLACK_RING = 143,  // a light ring for black's dark disc (a BITMAP; the PNG 143 is
                              // the font's extra letters)
  IDB_LAST_WHITE_RING = 144,  // a dark ring for white's light disc
  IDR_FONT_MORE = 143,        // the letters of the translations beyond the font strip's: a strip
                              // of type "PNG" and its characters, a "TEXT" of the same number
  IDR_MAINFRAME = 128,        // icon, menu, accelerators and title of the frame
  IDD_ABOUTBOX = 100,
};

// The font's resource type.
#define KORVALO_FONT_TYPE L"PNG"

// Colour keys, 0x00BBGGRR: the flat green around discs, dot and markers; magenta behind glyphs.
enum : COLORREF {
  kDiscKey = 0x2DC000,         // (0, 192, 45)
  kFontKey = 0xFF00FF,         // (255, 0, 255)
  kCursorColour = 0x60E8FF,    // (255, 232, 96): the light yellow of the buttons' letters
  kBestMarkColour = 0xFFE040,  // (64, 224, 255): the sky blue of the best move's corners
};

// The screen layout (logical pixels of the 240 x 320 screen). The input's hit tests derive from
// these numbers, and the asset generator (tools/assets) reads them from this file to paint the
// background and the menu: change them here and nowhere else.
enum : int {
  kBoardOrigin = 10,        // top-left of square (0, 0)
  kSquarePitch = 28,        // distance between neighbouring squares
  kSquareSize = 25,         // a sprite's width and height
  kCursorWidth = 2,         // the keyboard cursor's ring around a sprite
  kBestMarkArm = 7,         // the best move's mark: an L of this length in each corner of the
  kBestMarkWidth = 2,       // sprite, this thick, inside the cursor's ring
  kStatusTop = 236,         // top of the status line, centred on half the screen width
  kStatusStripLeft = 24,    // the raised wooden strip the status line is drawn on, its first
  kStatusStripRight = 216,  // and last columns: every status line of every language fits
  kMenuX = 10,              // the level menu, drawn while open
  kMenuY = 75,
  kMenuWidth = 50,  // the level menu image's size
  kMenuHeight = 200,
  kMenuBand = 33,  // rows per level in the menu, level 6 at the top
  kMenuLevels = 6,
  kScoreBarX = 20,
  kScoreBarY = 263,
  kButtonY = 275,
  kNewButtonX = 10,
  kPassButtonX = 91,
  kExitButtonX = 200,
};
