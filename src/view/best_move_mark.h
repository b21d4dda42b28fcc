// The best move's mark: a hint asked for, or the best move of a reviewed position, shown on the
// board as four corners inside its square, beside the cursor's ring and the high-contrast marks.
#pragma once

#include "platform/gapi/gapi.h"

// Draws the four corners inside the 25 x 25 sprite whose top-left corner is (x, y); the middle
// of the square (its disc or dot) stays uncovered.
void DrawBestMoveMark(CGapiSurface* target, int x, int y);
