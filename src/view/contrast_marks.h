// The high-contrast look: over a square whose sprite shows the hint dot or the last move's disc,
// a mark that stands out by brightness and by shape (an outlined dot, a ring), for players who
// cannot tell the marks' colours from the board's. The specified look is the default; this one
// is the player's choice.
#pragma once

#include "platform/gapi/gapi.h"

class CContrastMarks {
 public:
  // Loads the three marks; on the first frame.
  void LoadImages();
  // The mark for a sprite in `spriteState` (a SpriteState) drawn at its square; nothing for a
  // sprite that shows no hint and no last move.
  void Draw(CGapiSurface* target, int x, int y, int spriteState);

 private:
  CGapiSurface m_hintRing;
  CGapiSurface m_lastBlackRing;
  CGapiSurface m_lastWhiteRing;
};
