// The score bar: the user's share of the discs, drawn as the left part of a red-to-green ramp.
#include "view/score_bar.h"

#include <cstdlib>

#include "platform/core/resources.h"

CScoreBar::CScoreBar() : m_x(0), m_y(0), m_share(0.0) {}

CScoreBar::~CScoreBar() {}

void CScoreBar::Load(DWORD bitmap, int x, int y) {
  m_image.CreateSurface(AfxGetInstanceHandle(), bitmap, nullptr);
  m_x = x;
  m_y = y;
}

// Counts are taken by their size: a count above the total is cut to it, and no discs at all
// leave no bar.
void CScoreBar::SetCounts(int total, int count) {
  const long long t = std::llabs(static_cast<long long>(total));
  long long c = std::llabs(static_cast<long long>(count));
  if (c > t) c = t;
  m_share.store(t == 0 ? 0.0 : static_cast<double>(c) / static_cast<double>(t));
}

void CScoreBar::Draw(CGapiSurface* target) {
  const LONG width = static_cast<LONG>(m_share.load() * static_cast<double>(m_image.GetWidth()));
  const RECT source = {0, 0, width, static_cast<LONG>(m_image.GetHeight())};
  GDBLTFASTFX fx = {};
  fx.dwOpacity = 255;
  target->BltFast(m_x, m_y, &m_image, &source, GDBLTFAST_KEYSRC, &fx);
}
