// The panel's picture and its shapes, in plain memory: the host uploads it whole.
#include "platform/host/sdl/panel_image.h"

#include <algorithm>
#include <cstdlib>

// Holds the picture as one vector, pixel (x, y) at y * width + x, and paints shapes into it. Frame
// and Line are made of Fill calls, which overwrite, while Blend mixes a single pixel; both Fill
// and Blend take their limits from m_clip. Resize comes before any drawing: it makes the pixels,
// sets them to 0 and puts the clip back to the whole image.
void CPanelImage::Resize(int width, int height) {
  m_width = std::max(0, width);
  m_height = std::max(0, height);
  m_pixels.assign(static_cast<size_t>(m_width) * m_height, 0);
  SetClip(PanelRect{});
}

void CPanelImage::SetClip(const PanelRect& clip) {
  const PanelRect whole{0, 0, m_width, m_height};
  if (clip.width <= 0 || clip.height <= 0) {
    m_clip = whole;
    return;
  }
  const int x0 = std::max(clip.x, 0);
  const int y0 = std::max(clip.y, 0);
  const int x1 = std::min(clip.x + clip.width, m_width);
  const int y1 = std::min(clip.y + clip.height, m_height);
  // A clip beside the image ends with no width or height, and Blend then paints nothing; only a
  // clip given empty means the whole image.
  m_clip = PanelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void CPanelImage::Fill(const PanelRect& rect, uint32_t colour) {
  const int x0 = std::max(rect.x, m_clip.x);
  const int y0 = std::max(rect.y, m_clip.y);
  const int x1 = std::min(rect.x + rect.width, m_clip.x + m_clip.width);
  const int y1 = std::min(rect.y + rect.height, m_clip.y + m_clip.height);
  for (int y = y0; y < y1; ++y) {
    std::fill(m_pixels.begin() + static_cast<long>(y) * m_width + x0,
              m_pixels.begin() + static_cast<long>(y) * m_width + x1, colour);
  }
}

void CPanelImage::Frame(const PanelRect& rect, int thickness, uint32_t colour) {
  const int t = std::max(1, thickness);
  Fill(PanelRect{rect.x, rect.y, rect.width, t}, colour);
  Fill(PanelRect{rect.x, rect.y + rect.height - t, rect.width, t}, colour);
  Fill(PanelRect{rect.x, rect.y, t, rect.height}, colour);
  Fill(PanelRect{rect.x + rect.width - t, rect.y, t, rect.height}, colour);
}

void CPanelImage::Blend(int x, int y, uint32_t colour, int coverage) {
  if (coverage <= 0 || !InClip(x, y)) return;
  uint32_t& pixel = m_pixels[static_cast<size_t>(y) * m_width + x];
  if (coverage >= 255) {
    pixel = colour;
    return;
  }
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int under = static_cast<int>((pixel >> shift) & 0xFF);
    const int over = static_cast<int>((colour >> shift) & 0xFF);
    // The 127 rounds: 200 over 0 at coverage 128 is 25727 / 255, so 100.
    const int mixed = under + ((over - under) * coverage + 127) / 255;
    out |= static_cast<uint32_t>(mixed) << shift;
  }
  pixel = out;
}

void CPanelImage::Line(int x0, int y0, int x1, int y1, int thickness, uint32_t colour, int dash) {
  const int dx = std::abs(x1 - x0);
  const int dy = std::abs(y1 - y0);
  const int steps = std::max(dx, dy);
  const int t = std::max(1, thickness);
  // A thickness of 3 puts one pixel on each side, 4 puts one before and two after.
  const int before = (t - 1) / 2;  // the pen's pixels above or left of the line
  for (int i = 0; i <= steps; ++i) {
    // With dash 3, steps 0 to 2 are drawn and 3 to 5 left out.
    if (dash > 0 && (i / dash) % 2 == 1) continue;
    // Half a step is added in the line's own direction, because division cuts toward zero; lines
    // going up and down then round alike.
    const int x =
        steps == 0 ? x0 : x0 + ((x1 - x0) * i + (x1 > x0 ? steps / 2 : -steps / 2)) / steps;
    const int y =
        steps == 0 ? y0 : y0 + ((y1 - y0) * i + (y1 > y0 ? steps / 2 : -steps / 2)) / steps;
    Fill(PanelRect{x - before, y - before, t, t}, colour);
  }
}
