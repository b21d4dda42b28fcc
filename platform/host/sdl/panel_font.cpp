// The panel's TrueType text through stb_truetype (Debian's libstb-dev), its code compiled into
// this file alone.
#include "platform/host/sdl/panel_font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/core/translate.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace {
// Turns text into pixels with stb_truetype. Load reads the font files into memory, SetPixelHeight
// gives each face its scale, and TextWidth and Draw both run the text through SetLine, so a
// measured width is the width drawn. SetLine asks Find for the face of each character, and Draw
// fetches the bitmaps from Rasterise, which keeps them in m_glyphs. That cache is keyed by face
// and glyph but not by size, so it has to be emptied whenever the faces or the height change.
constexpr std::streamoff kMaxFontFileBytes = 64 * 1024 * 1024;
}  // namespace

// info keeps pointers into data, so the bytes must stay in place as long as the face is used.
// Faces are held by unique_ptr, which keeps their addresses steady for the cache's keys.
struct CPanelFont::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 0;  // font units to pixels at m_pixelHeight
  int ascent = 0, descent = 0, lineGap = 0;
};

CPanelFont::CPanelFont() = default;
CPanelFont::~CPanelFont() = default;

bool CPanelFont::Load(const std::vector<FontFace>& faces, std::string* why) {
  m_faces.clear();
  // The keys are addresses of the faces just freed, and a new face could be given one of them
  // again.
  m_glyphs.clear();
  std::string first;
  for (const FontFace& wanted : faces) {
    std::string problem;
    auto face = std::make_unique<Face>();
    std::ifstream file(wanted.path, std::ios::binary | std::ios::ate);
    // The file was opened at its end, so the position is its size; -1 for a failed open is caught
    // below together with an empty file.
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size <= 0 || size > kMaxFontFileBytes) {
      problem = "cannot read " + wanted.path;
    } else {
      face->data.resize(static_cast<size_t>(size));
      file.seekg(0);
      if (!file.read(reinterpret_cast<char*>(face->data.data()), size)) {
        problem = "cannot read " + wanted.path;
      } else {
        // Negative when the file holds no face of that index.
        const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), wanted.index);
        if (offset < 0 || stbtt_InitFont(&face->info, face->data.data(), offset) == 0) {
          problem = "no font in " + wanted.path;
        }
      }
    }
    // A bad face is skipped, not fatal; its reason reaches the caller only when no face loads at
    // all.
    if (!problem.empty()) {
      if (first.empty()) first = problem;
      continue;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    m_faces.push_back(std::move(face));
  }
  if (m_faces.empty()) {
    if (why != nullptr) *why = first.empty() ? std::string("no font was found") : first;
    return false;
  }
  // New faces have a scale of 0 until this call.
  SetPixelHeight(m_pixelHeight);
  return true;
}

void CPanelFont::SetPixelHeight(int pixels) {
  pixels = std::max(1, pixels);
  if (pixels != m_pixelHeight) m_glyphs.clear();
  m_pixelHeight = pixels;
  // Done even for an unchanged height, since Load counts on it.
  for (auto& face : m_faces) {
    face->scale = stbtt_ScaleForPixelHeight(&face->info, static_cast<float>(pixels));
  }
}

int CPanelFont::Ascent() const {
  if (m_faces.empty()) return 0;
  const Face& f = *m_faces.front();
  return static_cast<int>(std::lround(f.ascent * f.scale));
}

int CPanelFont::LineHeight() const {
  if (m_faces.empty()) return m_pixelHeight;
  const Face& f = *m_faces.front();
  return std::max(m_pixelHeight,
                  static_cast<int>(std::lround((f.ascent - f.descent + f.lineGap) * f.scale)));
}

std::pair<const CPanelFont::Face*, int> CPanelFont::Find(wchar_t code) const {
  for (const auto& face : m_faces) {
    const int glyph = stbtt_FindGlyphIndex(&face->info, static_cast<int>(code));
    if (glyph != 0) return {face.get(), glyph};
  }
  // Needs at least one face, which SetLine makes sure of.
  return {m_faces.front().get(), 0};
}

float CPanelFont::Advance(const Face& face, int glyph) const {
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&face.info, glyph, &advance, &bearing);
  return advance * face.scale;
}

const CPanelFont::Glyph& CPanelFont::Rasterise(const Face& face, int glyph) const {
  const auto key = std::make_pair(&face, glyph);
  auto found = m_glyphs.find(key);
  if (found != m_glyphs.end()) return found->second;
  Glyph g;
  int x1 = 0;
  int y1 = 0;
  // y0 is negative for what rises above the baseline. A space has an empty box, and is cached with
  // no coverage.
  stbtt_GetGlyphBitmapBox(&face.info, glyph, face.scale, face.scale, &g.x0, &g.y0, &x1, &y1);
  g.width = std::max(0, x1 - g.x0);
  g.height = std::max(0, y1 - g.y0);
  g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
  if (g.width > 0 && g.height > 0) {
    stbtt_MakeGlyphBitmap(&face.info, g.coverage.data(), g.width, g.height, g.width, face.scale,
                          face.scale, glyph);
  }
  // A map's entries do not move, so the reference holds until the cache is cleared.
  return m_glyphs.emplace(key, std::move(g)).first->second;
}

// Sets each glyph of the text on the line, kerned against the one before it in the same face:
// place(face, glyph, pen) for each, pen from the line's start; returns the line's width.
template <typename Place>
int CPanelFont::SetLine(const std::string& utf8, Place place) const {
  if (m_faces.empty()) return 0;
  float pen = 0;
  const Face* before = nullptr;
  int beforeGlyph = 0;
  for (wchar_t code : Widen(utf8.c_str())) {
    const auto [face, glyph] = Find(code);
    // Glyph numbers mean nothing across faces, so a change of face is not kerned.
    if (face == before) {
      pen += stbtt_GetGlyphKernAdvance(&face->info, beforeGlyph, glyph) * face->scale;
    }
    place(*face, glyph, pen);
    pen += Advance(*face, glyph);
    before = face;
    beforeGlyph = glyph;
  }
  return static_cast<int>(std::ceil(pen));
}

int CPanelFont::TextWidth(const std::string& utf8) const {
  return SetLine(utf8, [](const Face&, int, float) {});
}

int CPanelFont::Draw(CPanelImage* image, const std::string& utf8, int x, int baseline,
                     uint32_t colour) const {
  return SetLine(utf8, [&](const Face& face, int glyph, float pen) {
    const Glyph& g = Rasterise(face, glyph);
    // The pen is rounded for each glyph but never itself, so errors do not add up: advances of 6.4
    // put three glyphs at 0, 6 and 13.
    const int left = x + static_cast<int>(std::lround(pen)) + g.x0;
    const int top = baseline + g.y0;
    for (int row = 0; row < g.height; ++row) {
      for (int column = 0; column < g.width; ++column) {
        image->Blend(left + column, top + row, colour,
                     g.coverage[static_cast<size_t>(row) * g.width + column]);
      }
    }
  });
}
