// One square's picture: nothing, a hint dot, a disc at rest, the tinted disc of the last move,
// or a disc turning over in one of four flip styles. Drawing a sprite also advances its flip.
#pragma once

#include "platform/gapi/gapi.h"

enum SpriteState {
  SpriteBlack = 0,
  SpriteWhite = 1,
  SpriteTurningWhite = 2,
  SpriteTurningBlack = 3,
  SpriteHint = 4,
  SpriteLastBlack = 5,
  SpriteLastWhite = 6,
  SpriteEmpty = 7,
};

enum SpriteRequest {
  ShowBlack = 0,
  ShowWhite = 1,
  ShowLastBlack = 2,
  ShowLastWhite = 3,
  ShowHint = 4,
  // No 5: the request numbers are fixed and 5 was never given a meaning, so a sprite ignores it
  // as it ignores any value not listed here.
  ShowEmpty = 6,
};

class CDiscSprite {
 public:
  CDiscSprite();
  virtual ~CDiscSprite();

  void Reset();
  // A disc that is turning finishes its flip first, never cut short, and then takes the newest
  // request it met meanwhile: so a disc at rest always shows what its square holds.
  void SetFromBoard(int request);
  // Shows the request's picture at once, whatever the sprite showed or was turning to; a disc
  // keeps the style of its last flip.
  void ShowAtRest(int request);
  void Draw(CGapiSurface* target, int x, int y);
  int IsAnimating() const;

  int GetState() const { return m_state; }
  int GetFrame() const { return m_frame; }
  int GetStyle() const { return m_style; }
  // A kept game's disc comes back in the style it last turned in (0 to 3).
  void SetStyle(int style) { m_style = style & 3; }

  // Loads the four images that every sprite shares; once, on the first frame.
  static void LoadImages();

  static CGapiSurface s_discSheet;
  static CGapiSurface s_hintImage;
  static CGapiSurface s_lastBlackImage;
  static CGapiSurface s_lastWhiteImage;

 private:
  void StartFlip(int state, int frame);
  void Advance();
  void EndFlip(int state, int frame);

  int m_frame;
  int m_style;
  int m_state;
  // Kept as designed, to slow a flip; they never act: m_reload is 0, so every draw steps a frame.
  int m_countdown;
  int m_reload;
  // Held for the end of the flip, never cut short, so the disc rests on its square (-1: none).
  int m_pending;
};
