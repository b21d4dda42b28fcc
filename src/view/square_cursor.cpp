// The cursor's ring, in the yellow of the buttons' letters so it reads as part of the controls.
#include "view/square_cursor.h"

#include "gfx/assets.h"

void DrawSquareCursor(CGapiSurface* target, int x, int y) {
  const int w = kCursorWidth;
  const LONG left = x - w, top = y - w, right = x + kSquareSize + w, bottom = y + kSquareSize + w;
  // Right and bottom edges are outside each rectangle.
  const RECT sides[] = {
      {left, top, right, y},                         // above
      {left, y + kSquareSize, right, bottom},        // below
      {left, y, x, y + kSquareSize},                 // left
      {x + kSquareSize, y, right, y + kSquareSize},  // right
  };
  for (const RECT& side : sides) target->FillRect(&side, kCursorColour, 0, nullptr);
}
