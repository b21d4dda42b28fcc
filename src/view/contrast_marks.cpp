// The high-contrast marks: keyed images drawn over the sprite, which stays as it is under them.
#include "view/contrast_marks.h"

#include "gfx/assets.h"
#include "platform/core/resources.h"
#include "view/disc_sprite.h"

void CContrastMarks::LoadImages() {
  struct Image {
    CGapiSurface* surface;
    DWORD id;
  };
  const Image images[] = {{&m_hintRing, IDB_HINT_RING},
                          {&m_lastBlackRing, IDB_LAST_BLACK_RING},
                          {&m_lastWhiteRing, IDB_LAST_WHITE_RING}};
  for (const Image& image : images) {
    image.surface->CreateSurface(AfxGetInstanceHandle(), image.id, nullptr);
    // The key is set on each surface once its image is there; Draw relies on it to leave the
    // sprite visible around the mark.
    image.surface->SetColorKey(kDiscKey);
  }
}

void CContrastMarks::Draw(CGapiSurface* target, int x, int y, int spriteState) {
  CGapiSurface* mark = nullptr;
  switch (spriteState) {
    case SpriteHint:
      mark = &m_hintRing;
      break;
    case SpriteLastBlack:
      mark = &m_lastBlackRing;
      break;
    case SpriteLastWhite:
      mark = &m_lastWhiteRing;
      break;
    // Plain discs, turning discs and empty squares leave here, so the blit below always has a
    // mark.
    default:
      return;
  }
  // No source rectangle is given, since each mark is an image of its own and not a cell of a
  // sheet.
  target->BltFast(x, y, mark, nullptr, GDBLTFAST_KEYSRC, nullptr);
}
