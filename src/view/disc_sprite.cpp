// The sprite state machine and its flip animation over the shared disc sheet.
#include "view/disc_sprite.h"

#include "gfx/assets.h"
#include "platform/core/resources.h"
#include "platform/threads/threads.h"

CGapiSurface CDiscSprite::s_discSheet;
CGapiSurface CDiscSprite::s_hintImage;
CGapiSurface CDiscSprite::s_lastBlackImage;
CGapiSurface CDiscSprite::s_lastWhiteImage;

namespace {
const int kFirstFrame = 0;  // the black face
const int kLastFrame = 8;   // the white face
const int kNoRequest = -1;

bool IsRequest(int request) {
  switch (request) {
    case ShowBlack:
    case ShowWhite:
    case ShowLastBlack:
    case ShowLastWhite:
    case ShowHint:
    case ShowEmpty:
      return true;
    default:
      return false;
  }
}
// The state that shows a request for no disc, or for the tinted disc of the last move, at once;
// -1 for the plain discs (they turn, or are set with their face) and for values that are no
// request.
int StillState(int request) {
  switch (request) {
    case ShowLastBlack:
      return SpriteLastBlack;
    case ShowLastWhite:
      return SpriteLastWhite;
    case ShowHint:
      return SpriteHint;
    case ShowEmpty:
      return SpriteEmpty;
    default:
      return -1;
  }
}
}  // namespace

CDiscSprite::CDiscSprite() { Reset(); }

CDiscSprite::~CDiscSprite() {}

void CDiscSprite::Reset() {
  m_state = SpriteEmpty;
  m_frame = 0;
  m_style = 0;
  m_countdown = 1;
  m_reload = 0;
  m_pending = kNoRequest;
}

// Every flip picks its style afresh from the low two bits of the random source.
void CDiscSprite::StartFlip(int state, int frame) {
  m_state = state;
  m_frame = frame;
  m_style = Random() & 3;
}

void CDiscSprite::SetFromBoard(int request) {
  switch (m_state) {
    case SpriteBlack:
      if (request == ShowWhite) StartFlip(SpriteTurningWhite, m_frame);
      break;
    case SpriteWhite:
      if (request == ShowBlack) StartFlip(SpriteTurningBlack, m_frame);
      break;
    case SpriteTurningWhite:
    case SpriteTurningBlack:
      // A running flip is never cut short; what the square holds now is shown once it ends.
      if (IsRequest(request)) m_pending = request;
      break;
    default:  // hint, last move or empty: a disc arrives by turning from the opposite face
      switch (request) {
        case ShowBlack:
          StartFlip(SpriteTurningBlack, kLastFrame);
          break;
        case ShowWhite:
          StartFlip(SpriteTurningWhite, kFirstFrame);
          break;
        default:
          if (StillState(request) >= 0) m_state = StillState(request);
          break;
      }
      break;
  }
}

void CDiscSprite::ShowAtRest(int request) {
  if (IsRequest(request)) m_pending = kNoRequest;  // this request is newer than any kept
  switch (request) {
    case ShowBlack:
      m_state = SpriteBlack;
      m_frame = kFirstFrame;
      break;
    case ShowWhite:
      m_state = SpriteWhite;
      m_frame = kLastFrame;
      break;
    default:
      if (StillState(request) >= 0) m_state = StillState(request);
      break;
  }
}

void CDiscSprite::Draw(CGapiSurface* target, int x, int y) {
  Advance();
  CGapiSurface* image = nullptr;
  switch (m_state) {
    case SpriteHint:
      image = &s_hintImage;
      break;
    case SpriteLastBlack:
      image = &s_lastBlackImage;
      break;
    case SpriteLastWhite:
      image = &s_lastWhiteImage;
      break;
    case SpriteBlack:
    case SpriteWhite:
    case SpriteTurningWhite:
    case SpriteTurningBlack:
      break;  // a cell of the sheet
    default:
      return;  // empty: nothing to draw
  }
  if (image != nullptr) {
    target->BltFast(x, y, image, nullptr, GDBLTFAST_KEYSRC, nullptr);
    return;
  }
  const RECT cell = {kSquareSize * m_style, kSquareSize * m_frame,
                     kSquareSize * m_style + kSquareSize, kSquareSize * m_frame + kSquareSize};
  target->BltFast(x, y, &s_discSheet, &cell, GDBLTFAST_KEYSRC, nullptr);
}

// One step of the animation per draw; a flip comes to rest in the draw after its last frame.
void CDiscSprite::Advance() {
  switch (m_state) {
    case SpriteBlack:
      m_frame = kFirstFrame;
      break;
    case SpriteWhite:
      m_frame = kLastFrame;
      break;
    case SpriteTurningWhite:
      if (--m_countdown <= 0) {
        m_countdown = m_reload;
        if (++m_frame > kLastFrame) EndFlip(SpriteWhite, kLastFrame);
      }
      break;
    case SpriteTurningBlack:
      if (--m_countdown <= 0) {
        m_countdown = m_reload;
        if (--m_frame < kFirstFrame) EndFlip(SpriteBlack, kFirstFrame);
      }
      break;
    default:
      break;
  }
}

// The disc rests on its new face, then takes the request it kept: the other face turns on as at
// rest; the last move's tint, a dot or nothing, which no flip turns into, it shows at once.
void CDiscSprite::EndFlip(int state, int frame) {
  m_state = state;
  m_frame = frame;
  const int request = m_pending;
  m_pending = kNoRequest;
  if (request == ShowBlack || request == ShowWhite) {
    SetFromBoard(request);
  } else if (request != kNoRequest) {
    ShowAtRest(request);
  }
}

int CDiscSprite::IsAnimating() const {
  return m_state == SpriteTurningWhite || m_state == SpriteTurningBlack ? 1 : 0;
}

void CDiscSprite::LoadImages() {
  struct Image {
    CGapiSurface* surface;
    DWORD id;
  };
  const Image images[] = {{&s_discSheet, IDB_DISC_SHEET},
                          {&s_hintImage, IDB_HINT},
                          {&s_lastBlackImage, IDB_LAST_BLACK},
                          {&s_lastWhiteImage, IDB_LAST_WHITE}};
  for (const Image& image : images) {
    image.surface->CreateSurface(AfxGetInstanceHandle(), image.id, nullptr);
    image.surface->SetColorKey(kDiscKey);
  }
}
