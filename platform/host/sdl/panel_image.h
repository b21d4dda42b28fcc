// The picture the desktop's panel is painted into before it goes to the window: pixels of
// 0x00BBGGRR, as the screen's, row after row, with the few shapes the panel is drawn with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct PanelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
  bool operator==(const PanelRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

class CPanelImage {
 public:
  void Resize(int width, int height);
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  const uint32_t* Pixels() const { return m_pixels.data(); }
  uint32_t At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

  // Everything drawn stays inside the clip (and the image); an empty clip is the whole image.
  void SetClip(const PanelRect& clip);
  void Fill(const PanelRect& rect, uint32_t colour);
  void Frame(const PanelRect& rect, int thickness, uint32_t colour);
  // colour over the pixel, weighted by coverage 0..255 (a glyph's, a line's edge).
  void Blend(int x, int y, uint32_t colour, int coverage);
  // A line of the given thickness, its ends included; dashed when dash > 0 (dash pixels drawn,
  // dash left out, along the longer axis).
  void Line(int x0, int y0, int x1, int y1, int thickness, uint32_t colour, int dash = 0);

 private:
  bool InClip(int x, int y) const {
    return x >= m_clip.x && y >= m_clip.y && x < m_clip.x + m_clip.width &&
           y < m_clip.y + m_clip.height;
  }

  int m_width = 0;
  int m_height = 0;
  std::vector<uint32_t> m_pixels;
  PanelRect m_clip;
};
