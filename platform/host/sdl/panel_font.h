// The panel's text: TrueType faces rasterised at the window's own pixel size, so the panel's
// words are sharp at every scale. The first face that has a letter draws it (the language's own
// face first, a Latin one after it).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/sdl/panel_image.h"

// A face of a font file: a collection (.ttc) holds several, by index.
struct FontFace {
  std::string path;
  int index = 0;
};

// What laying text out needs to know of a font; the tests' layouts use a fixed-width stand-in.
class IPanelTextMeasure {
 public:
  virtual ~IPanelTextMeasure() = default;
  virtual int TextWidth(const std::string& utf8) const = 0;
  virtual int LineHeight() const = 0;
};

class CPanelFont : public IPanelTextMeasure {
 public:
  CPanelFont();
  ~CPanelFont() override;
  CPanelFont(const CPanelFont&) = delete;
  CPanelFont& operator=(const CPanelFont&) = delete;

  // Reads the faces that can be read, in order; false when none could (why says of the first).
  // Files larger than 64 MB are not read.
  bool Load(const std::vector<FontFace>& faces, std::string* why);
  bool IsLoaded() const { return !m_faces.empty(); }
  // The height from the lowest descender to the highest ascender, in pixels.
  void SetPixelHeight(int pixels);
  int PixelHeight() const { return m_pixelHeight; }
  int Ascent() const;

  int TextWidth(const std::string& utf8) const override;
  int LineHeight() const override;
  // Draws the text with its baseline at y, from x, blended over the image; returns the width.
  int Draw(CPanelImage* image, const std::string& utf8, int x, int baseline, uint32_t colour) const;

 private:
  struct Face;
  struct Glyph {
    int x0 = 0, y0 = 0;  // the bitmap's offset from the pen on the baseline
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;
  };
  // The face that draws a code point and its glyph there (the first face's missing-glyph box
  // when none has it).
  std::pair<const Face*, int> Find(wchar_t code) const;
  float Advance(const Face& face, int glyph) const;
  template <typename Place>
  int SetLine(const std::string& utf8, Place place) const;
  const Glyph& Rasterise(const Face& face, int glyph) const;

  std::vector<std::unique_ptr<Face>> m_faces;
  int m_pixelHeight = 12;
  mutable std::map<std::pair<const Face*, int>, Glyph> m_glyphs;  // at m_pixelHeight
};
