// The keyboard's cursor: a ring around one square of the board.
#pragma once

#include "platform/gapi/gapi.h"

// Draws a two-pixel ring just outside the 25 x 25 sprite whose top-left corner is (x, y); the
// sprite itself stays uncovered.
void DrawSquareCursor(CGapiSurface* target, int x, int y);
