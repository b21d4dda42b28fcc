// The best move's corners, in a sky blue that neither the discs, the board nor the cursor use.
#include "view/best_move_mark.h"

#include "gfx/assets.h"

void DrawBestMoveMark(CGapiSurface* target, int x, int y) {
  const LONG a = kBestMarkArm, w = kBestMarkWidth, s = kSquareSize;
  const LONG left = x, top = y, right = x + s, bottom = y + s;
  // Right and bottom edges are outside each rectangle.
  const RECT arms[] = {
      {left, top, left + a, top + w},         {left, top, left + w, top + a},
      {right - a, top, right, top + w},       {right - w, top, right, top + a},
      {left, bottom - w, left + a, bottom},   {left, bottom - a, left + w, bottom},
      {right - a, bottom - w, right, bottom}, {right - w, bottom - a, right, bottom},
  };
  for (const RECT& arm : arms) target->FillRect(&arm, kBestMarkColour, 0, nullptr);
}
