// The graphics library pixel by pixel on tiny surfaces, the display's flip path, the frame timer,
// the key list, and the capture host with the screen hand-off that the window system runs on.
#include "platform/gapi/gapi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/resources.h"
#include "platform/gapi/image_decode.h"
#include "platform/host/host.h"
#include "platform/host/screen.h"
#include "support/capture_host.h"
#include "support/test_kernel.h"

namespace {

constexpr uint32_t kKey = 0x2DC000;      // the discs' green
constexpr uint32_t kMagenta = 0xFF00FF;  // the font strip's background
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kPaper = 0xEEEEEE;  // what a target holds before a test draws on it

void MakeSurface(CGapiSurface* s, int w, int h, const std::vector<uint32_t>& pixels) {
  ASSERT_EQ(s->CreateSurface(w, h), GD_OK);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * h);
  std::copy(pixels.begin(), pixels.end(), s->GetPixels());
}

std::vector<uint32_t> PixelsOf(const CGapiSurface& s) {
  return std::vector<uint32_t>(s.GetPixels(), s.GetPixels() + s.GetWidth() * s.GetHeight());
}

// ----- Blits -----

// The blit as plainly as it can be said: every target pixel asks which source pixel lands on it.
std::vector<uint32_t> OracleBlit(const std::vector<uint32_t>& target, int tw, int th,
                                 const std::vector<uint32_t>& source, int sw, int sh, long long x,
                                 long long y, RECT r, bool keyed, uint32_t key) {
  std::vector<uint32_t> out = target;
  for (int ty = 0; ty < th; ++ty) {
    for (int tx = 0; tx < tw; ++tx) {
      const long long sx = tx - x + r.left;
      const long long sy = ty - y + r.top;
      if (sx < r.left || sx >= r.right || sy < r.top || sy >= r.bottom) continue;
      if (sx < 0 || sy < 0 || sx >= sw || sy >= sh) continue;
      const uint32_t p = source[sy * sw + sx];
      if (keyed && (p & 0xFFFFFF) == key) continue;
      out[ty * tw + tx] = p;
    }
  }
  return out;
}

TEST(GapiBlit, KeyAndFlagsDecideWhichPixelsArrive) {
  // One row: a plain pixel, the key, the key with a stray top byte, another plain pixel.
  const std::vector<uint32_t> row = {0x000001, kKey, 0xFF000000u | kKey, 0x0000FF};
  GDBLTFASTFX odd = {};
  odd.dwFlags = 0xFFFFFFFF;
  odd.dwOpacity = 0;  // would make everything invisible if the record counted
  GDBLTFASTFX usual = {};
  usual.dwOpacity = 255;
  struct Case {
    const char* what;
    bool setKey;
    DWORD flags;
    GDBLTFASTFX* fx;
    std::vector<uint32_t> expected;
  };
  const Case cases[] = {
      {"keyed: key pixels leave the target",
       true,
       GDBLTFAST_KEYSRC,
       nullptr,
       {0x000001, kPaper, kPaper, 0x0000FF}},
      {"keyed with a record", true, GDBLTFAST_KEYSRC, &odd, {0x000001, kPaper, kPaper, 0x0000FF}},
      {"opaque copies the key too", true, GDBLTFAST_OPAQUE, &usual, row},
      {"opaque with an odd record", true, GDBLTFAST_OPAQUE, &odd, row},
      {"keyed flag on a source without key", false, GDBLTFAST_KEYSRC, nullptr, row},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGapiSurface src;
    CGapiSurface dst;
    MakeSurface(&src, 4, 1, row);
    MakeSurface(&dst, 4, 1, std::vector<uint32_t>(4, kPaper));
    if (c.setKey) src.SetColorKey(kKey);
    EXPECT_EQ(dst.BltFast(0, 0, &src, nullptr, c.flags, c.fx), GD_OK);
    EXPECT_EQ(PixelsOf(dst), c.expected);
  }
}

TEST(GapiBlit, ClipsAtEveryEdgeOfTargetAndSource) {
  // A 3 x 3 source with one key pixel in the middle, onto a 4 x 4 target, from every side, with
  // rectangles inside, across and beyond the source.
  const int sw = 3, sh = 3, tw = 4, th = 4;
  std::vector<uint32_t> source(sw * sh);
  for (int i = 0; i < sw * sh; ++i) source[i] = 0x100 + i;
  source[4] = kKey;
  const std::vector<uint32_t> paper(tw * th, kPaper);
  const long long positions[][2] = {{0, 0},
                                    {1, 1},
                                    {-1, -1},
                                    {2, 2},
                                    {3, 3},
                                    {-2, 1},
                                    {1, -2},
                                    {3, 0},
                                    {0, 3},
                                    {4, 0},
                                    {0, 4},
                                    {-3, 0},
                                    {0, -3},
                                    {-1, 2},
                                    {2, -1},
                                    {INT32_MIN, 0},
                                    {INT32_MAX, INT32_MAX}};
  const RECT rects[] = {{0, 0, 3, 3}, {1, 1, 3, 3}, {0, 1, 2, 2},     {-1, -1, 5, 5},
                        {2, 0, 9, 1}, {1, 1, 1, 3}, {-5, -5, -1, -1}, {3, 3, 6, 6}};
  for (bool keyed : {false, true}) {
    for (const auto& pos : positions) {
      for (const RECT& r : rects) {
        SCOPED_TRACE(::testing::Message()
                     << "keyed " << keyed << " at (" << pos[0] << ", " << pos[1] << ") rect "
                     << r.left << "," << r.top << "," << r.right << "," << r.bottom);
        CGapiSurface src;
        CGapiSurface dst;
        MakeSurface(&src, sw, sh, source);
        MakeSurface(&dst, tw, th, paper);
        src.SetColorKey(kKey);
        dst.BltFast(static_cast<LONG>(pos[0]), static_cast<LONG>(pos[1]), &src, &r,
                    keyed ? GDBLTFAST_KEYSRC : GDBLTFAST_OPAQUE, nullptr);
        EXPECT_EQ(PixelsOf(dst),
                  OracleBlit(paper, tw, th, source, sw, sh, pos[0], pos[1], r, keyed, kKey));
      }
    }
  }
}

// Rows long enough to be drawn several pixels at a time, with the key anywhere in them (a stray
// top byte too), at every offset against the target's edges.
TEST(GapiBlit, LongKeyedRowsMatchThePlainRule) {
  const int sw = 19, sh = 3, tw = 23, th = 4;
  std::mt19937 random(11);
  std::vector<uint32_t> source(sw * sh);
  for (uint32_t& p : source) {
    const uint32_t roll = random() % 4;
    p = roll == 0 ? kKey : roll == 1 ? (kKey | 0x5A000000u) : (random() & 0x00FFFFFFu);
  }
  const std::vector<uint32_t> paper(tw * th, kPaper);
  const RECT whole = {0, 0, sw, sh};
  for (int x = -sw; x <= tw; ++x) {
    for (int y : {-1, 0, 2}) {
      SCOPED_TRACE(::testing::Message() << "at (" << x << ", " << y << ")");
      CGapiSurface src;
      CGapiSurface dst;
      MakeSurface(&src, sw, sh, source);
      MakeSurface(&dst, tw, th, paper);
      src.SetColorKey(kKey);
      dst.BltFast(x, y, &src, nullptr, GDBLTFAST_KEYSRC, nullptr);
      ASSERT_EQ(PixelsOf(dst), OracleBlit(paper, tw, th, source, sw, sh, x, y, whole, true, kKey));
    }
  }
}

TEST(GapiBlit, WholeImageWhenNoRectangle) {
  CGapiSurface src;
  CGapiSurface dst;
  MakeSurface(&src, 2, 2, {1, 2, 3, 4});
  MakeSurface(&dst, 3, 3, std::vector<uint32_t>(9, kPaper));
  dst.BltFast(1, 1, &src, nullptr, GDBLTFAST_OPAQUE, nullptr);
  EXPECT_EQ(PixelsOf(dst),
            (std::vector<uint32_t>{kPaper, kPaper, kPaper, kPaper, 1, 2, kPaper, 3, 4}));
}

TEST(GapiBlit, NothingDrawnFromEmptySourcesOrRectangles) {
  CGapiSurface empty;  // never created, or a failed load
  CGapiSurface src;
  CGapiSurface dst;
  MakeSurface(&src, 2, 1, {1, 2});
  MakeSurface(&dst, 2, 1, {kPaper, kPaper});
  const RECT none = {1, 0, 1, 1};  // the score bar at share 0
  const RECT inverted = {2, 1, 0, 0};
  EXPECT_EQ(dst.BltFast(0, 0, &empty, nullptr, GDBLTFAST_OPAQUE, nullptr), GD_OK);
  EXPECT_EQ(dst.BltFast(0, 0, &src, &none, GDBLTFAST_OPAQUE, nullptr), GD_OK);
  EXPECT_NE(dst.BltFast(0, 0, &src, &inverted, GDBLTFAST_OPAQUE, nullptr), GD_OK);
  EXPECT_NE(dst.BltFast(0, 0, nullptr, nullptr, GDBLTFAST_OPAQUE, nullptr), GD_OK);
  EXPECT_EQ(PixelsOf(dst), (std::vector<uint32_t>{kPaper, kPaper}));
  // An empty target takes a blit and a fill without harm.
  EXPECT_EQ(empty.BltFast(0, 0, &src, nullptr, GDBLTFAST_OPAQUE, nullptr), GD_OK);
  EXPECT_EQ(empty.FillRect(nullptr, 0, 0, nullptr), GD_OK);
  EXPECT_EQ(empty.GetWidth(), 0u);
  EXPECT_EQ(empty.GetPixel(0, 0), 0u);
}

TEST(GapiBlit, OverlappingBlitOntoItselfCopiesTheOriginal) {
  CGapiSurface s;
  MakeSurface(&s, 4, 1, {1, 2, 3, 4});
  const RECT first3 = {0, 0, 3, 1};
  s.BltFast(1, 0, &s, &first3, GDBLTFAST_OPAQUE, nullptr);
  EXPECT_EQ(PixelsOf(s), (std::vector<uint32_t>{1, 1, 2, 3}));
}

// ----- Fills and surfaces -----

TEST(GapiFill, FillsTheClippedRectangleOrTheWholeSurface) {
  struct Case {
    const char* what;
    bool whole;
    RECT r;
    COLORREF colour;                 // its top byte is no part of the colour
    std::vector<uint32_t> expected;  // 3 x 2
  };
  const uint32_t c = 0x123456;
  const uint32_t p = kPaper;
  const COLORREF any = 0xAA000000u;
  const Case cases[] = {
      {"whole surface", true, {}, any | c, {c, c, c, c, c, c}},
      {"inside", false, {1, 0, 2, 2}, any | c, {p, c, p, p, c, p}},
      {"across the top-left corner", false, {-5, -5, 1, 1}, any | c, {c, p, p, p, p, p}},
      {"across the bottom-right corner", false, {2, 1, 99, 99}, any | c, {p, p, p, p, p, c}},
      {"whole rows below the top", false, {-1, 1, 5, 9}, any | c, {p, p, p, c, c, c}},
      {"outside", false, {3, 0, 5, 2}, any | c, {p, p, p, p, p, p}},
      {"empty", false, {1, 1, 1, 2}, any | c, {p, p, p, p, p, p}},
      {"inverted", false, {2, 2, 0, 0}, any | c, {p, p, p, p, p, p}},
      {"black, whole surface", true, {}, any, {0, 0, 0, 0, 0, 0}},
      {"black, whole rows", false, {0, 0, 3, 1}, any, {0, 0, 0, p, p, p}},
      {"black, inside", false, {1, 0, 3, 2}, any, {p, 0, 0, p, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CGapiSurface s;
    MakeSurface(&s, 3, 2, std::vector<uint32_t>(6, p));
    s.FillRect(k.whole ? nullptr : &k.r, k.colour, 0, nullptr);
    EXPECT_EQ(PixelsOf(s), k.expected);
  }
}

TEST(GapiSurface, CreateGivesABlackSurfaceOrNothing) {
  CGapiSurface s;
  EXPECT_EQ(s.CreateSurface(3, 2), GD_OK);
  EXPECT_EQ(s.GetWidth(), 3u);
  EXPECT_EQ(s.GetHeight(), 2u);
  EXPECT_EQ(PixelsOf(s), std::vector<uint32_t>(6, 0u));
  EXPECT_NE(s.CreateSurface(0, 5), GD_OK);
  EXPECT_EQ(s.GetPixels(), nullptr);
  EXPECT_NE(s.CreateSurface(AfxGetResourceHandle(), 9999, nullptr), GD_OK);
  EXPECT_EQ(s.GetWidth(), 0u);
}

// ----- Font -----

// A strip like the real one, small: one cell per code from 32 on, cell i (i + 1) % 4 + 1 pixels
// wide, two magenta columns apart, three glyph rows filled with the cell's own colour but for one
// magenta pixel at the cell's top-left. 100 cells: codes 32 to 131.
struct TinyStrip {
  static constexpr int kCells = 100;
  static constexpr int kGlyphRows = 3;
  std::vector<int> cellX;
  std::vector<int> cellW;
  int width = 2;

  TinyStrip() {
    for (int i = 0; i < kCells; ++i) {
      cellX.push_back(width);
      cellW.push_back(i % 4 + 1);
      width += cellW.back() + 2;
    }
  }
  static uint32_t Colour(int code) { return 0x010000u * static_cast<uint32_t>(code) + 0x40; }

  void Load(CGapiBitmapFont* font, DWORD spacing) const {
    std::vector<uint32_t> px(static_cast<size_t>(width) * (kGlyphRows + 1), kMagenta);
    for (int i = 0; i < kCells; ++i) {
      for (int x = cellX[i]; x < cellX[i] + cellW[i]; ++x) {
        px[x] = kWhite;
        for (int y = 1; y <= kGlyphRows; ++y) px[y * width + x] = Colour(32 + i);
      }
      px[width + cellX[i]] = kMagenta;
    }
    MakeSurface(font, width, kGlyphRows + 1, px);
    font->SetColorKey(kMagenta);
    GDFONTFX fx = {};
    fx.dwSpacing = spacing;
    ASSERT_EQ(font->CreateFont(GDFONT_STRIP, &fx), GD_OK);
  }
  int Width(int code) const { return cellW[code - 32]; }

  // What a line should look like on a paper surface, drawn from its left end.
  void Expect(std::vector<uint32_t>* px, int tw, int left, int top, const std::wstring& text,
              int spacing) const {
    int pen = left;
    for (wchar_t ch : text) {
      const int code = ch >= 32 && ch < 32 + kCells ? static_cast<int>(ch) : 127;
      for (int y = 0; y < kGlyphRows; ++y) {
        for (int x = 0; x < Width(code); ++x) {
          if (x == 0 && y == 0) continue;  // the magenta pixel
          const int tx = pen + x;
          const int ty = top + y;
          if (tx >= 0 && tx < tw && ty >= 0 && ty * tw + tx < static_cast<int>(px->size())) {
            (*px)[ty * tw + tx] = Colour(code);
          }
        }
      }
      pen += Width(code) + spacing;
    }
  }
};

TEST(GapiFont, CellsComeFromTheMarkerRow) {
  TinyStrip strip;
  CGapiBitmapFont font;
  strip.Load(&font, 1);
  ASSERT_TRUE(font.IsReady());
  EXPECT_EQ(font.CellCount(), TinyStrip::kCells);
  EXPECT_EQ(font.GlyphHeight(), TinyStrip::kGlyphRows);
  for (int code = 32; code <= 127; ++code) {
    EXPECT_EQ(font.CharWidth(static_cast<wchar_t>(code)), strip.Width(code)) << code;
  }
  // From cell 128 on, code page 437's letters: Ç ü é â.
  const wchar_t kLetters[] = L"\u00c7\u00fc\u00e9\u00e2";
  for (int cell = 128; cell < 32 + TinyStrip::kCells; ++cell) {
    EXPECT_EQ(font.CharWidth(kLetters[cell - 128]), strip.Width(cell)) << cell;
  }
  EXPECT_EQ(font.TextWidth(L"!\"#"), strip.Width(33) + strip.Width(34) + strip.Width(35) + 2);
  EXPECT_EQ(font.TextWidth(L""), 0);
}

TEST(GapiFont, DrawsGlyphRowsWithSpacingAndTheKeyTransparent) {
  TinyStrip strip;
  const int tw = 40, th = 6;
  for (int spacing : {0, 1, 3}) {
    SCOPED_TRACE(spacing);
    CGapiBitmapFont font;
    strip.Load(&font, static_cast<DWORD>(spacing));
    CGapiSurface target;
    MakeSurface(&target, tw, th, std::vector<uint32_t>(tw * th, kPaper));
    const std::wstring text = L"Ab1 x";
    RECT box = {};
    EXPECT_EQ(target.DrawTextW(2, 1, text.c_str(), &font, GDDRAWTEXT_LEFT, nullptr, &box), GD_OK);
    std::vector<uint32_t> expected(tw * th, kPaper);
    strip.Expect(&expected, tw, 2, 1, text, spacing);
    EXPECT_EQ(PixelsOf(target), expected);  // no marker white, no magenta
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.right, 2 + font.TextWidth(text.c_str()));
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.bottom, 1 + TinyStrip::kGlyphRows);
  }
}

TEST(GapiFont, CentringPutsTheLineExactlyAroundX) {
  TinyStrip strip;
  CGapiBitmapFont font;
  strip.Load(&font, 1);
  const int tw = 60, th = 4;
  // Widths odd and even; the odd pixel goes to the right of x.
  for (const wchar_t* text : {L"A", L"AB", L"ABC", L"Level 2", L"!"}) {
    SCOPED_TRACE(::testing::Message() << "width " << font.TextWidth(text));
    CGapiSurface target;
    MakeSurface(&target, tw, th, std::vector<uint32_t>(tw * th, kPaper));
    const int x = 30;
    RECT box = {};
    target.DrawTextW(x, 0, text, &font, GDDRAWTEXT_CENTER, nullptr, &box);
    const int width = font.TextWidth(text);
    EXPECT_EQ(box.left, x - width / 2);
    EXPECT_EQ(box.right - box.left, width);
    std::vector<uint32_t> expected(tw * th, kPaper);
    strip.Expect(&expected, tw, x - width / 2, 0, text, 1);
    EXPECT_EQ(PixelsOf(target), expected);
  }
}

TEST(GapiFont, CharactersWithoutACellDrawAsThePlaceholder) {
  TinyStrip strip;  // cells for 32 to 131 only
  CGapiBitmapFont font;
  strip.Load(&font, 0);
  for (wchar_t ch : {wchar_t(1), wchar_t(31), wchar_t(140), wchar_t(175), wchar_t(176),
                     wchar_t(0x263A), wchar_t(-1)}) {
    SCOPED_TRACE(static_cast<long>(ch));
    EXPECT_EQ(font.CharWidth(ch), strip.Width(127));
    const wchar_t text[] = {L'a', ch, L'a', 0};
    const wchar_t same[] = {L'a', 127, L'a', 0};
    CGapiSurface a;
    CGapiSurface b;
    MakeSurface(&a, 20, 4, std::vector<uint32_t>(80, kPaper));
    MakeSurface(&b, 20, 4, std::vector<uint32_t>(80, kPaper));
    a.DrawTextW(1, 0, text, &font, 0, nullptr, nullptr);
    b.DrawTextW(1, 0, same, &font, 0, nullptr, nullptr);
    EXPECT_EQ(PixelsOf(a), PixelsOf(b));
  }
  // A letter that has a cell keeps its own glyph: cell 130 holds code page 437's é, found by
  // its Unicode code point; the number 130 itself is no letter.
  EXPECT_EQ(font.CharWidth(L'\u00e9'), strip.Width(130));
  EXPECT_TRUE(font.HasGlyph(L'\u00e9'));
  EXPECT_NE(strip.Width(130), strip.Width(127));
  EXPECT_EQ(font.CharWidth(130), strip.Width(127));
  EXPECT_FALSE(font.HasGlyph(130));
  EXPECT_FALSE(font.HasGlyph(127));  // the placeholder is no letter's glyph
}

TEST(GapiFont, TextClipsAtTheEdgesAndNeedsAReadyFont) {
  TinyStrip strip;
  CGapiBitmapFont font;
  strip.Load(&font, 1);
  const int tw = 8, th = 2;
  for (int left : {-5, -1, 5, 7, 30}) {
    SCOPED_TRACE(left);
    CGapiSurface target;
    MakeSurface(&target, tw, th, std::vector<uint32_t>(tw * th, kPaper));
    target.DrawTextW(left, 1, L"WXYZ", &font, 0, nullptr, nullptr);  // rows below the edge too
    std::vector<uint32_t> expected(tw * th, kPaper);
    strip.Expect(&expected, tw, left, 1, L"WXYZ", 1);
    EXPECT_EQ(PixelsOf(target), expected);
  }
  CGapiBitmapFont notMade;  // loaded strip, no CreateFont
  CGapiSurface target;
  MakeSurface(&target, tw, th, std::vector<uint32_t>(tw * th, kPaper));
  EXPECT_EQ(target.DrawTextW(0, 0, L"A", &notMade, 0, nullptr, nullptr), GDERR_NOTREADY);
  EXPECT_NE(notMade.CreateFont(GDFONT_STRIP, nullptr), GD_OK);  // nothing loaded
  EXPECT_EQ(PixelsOf(target), std::vector<uint32_t>(tw * th, kPaper));
}

TEST(GapiFont, TheGameFontCentresTheStatusLine) {
  CGapiBitmapFont font;
  ASSERT_EQ(font.CreateSurface(AfxGetResourceHandle(), 133, L"PNG"), GD_OK);
  font.SetColorKey(kMagenta);
  GDFONTFX fx = {1, {}};
  ASSERT_EQ(font.CreateFont(GDFONT_STRIP, &fx), GD_OK);
  EXPECT_EQ(font.CellCount(), 144);
  EXPECT_EQ(font.GlyphHeight(), 18);
  EXPECT_EQ(font.CharWidth(L' '), 4);
  for (int code = 32; code <= 175; ++code) {
    EXPECT_GE(font.CharWidth(static_cast<wchar_t>(code)), 4) << code;
    EXPECT_LE(font.CharWidth(static_cast<wchar_t>(code)), 14) << code;
  }

  CGapiSurface back;
  back.CreateSurface(240, 320);
  RECT box = {};
  back.DrawTextW(120, 236, L"Level 2", &font, GDDRAWTEXT_CENTER, nullptr, &box);
  const int width = font.TextWidth(L"Level 2");
  EXPECT_EQ(box.left, 120 - width / 2);
  EXPECT_EQ(box.right, box.left + width);
  EXPECT_EQ(box.top, 236);
  EXPECT_EQ(box.bottom, 254);
  // The ink lies inside the box, evenly around x but for the letters' own side bearings, and
  // neither the marker row's white bar nor the magenta background reaches the screen.
  int inkLeft = 240, inkRight = -1, inkTop = 320, inkBottom = -1;
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 240; ++x) {
      const uint32_t p = back.GetPixel(x, y) & 0xFFFFFF;
      if (p == 0) continue;
      EXPECT_NE(p, kMagenta);
      inkLeft = std::min(inkLeft, x);
      inkRight = std::max(inkRight, x);
      inkTop = std::min(inkTop, y);
      inkBottom = std::max(inkBottom, y);
    }
  }
  EXPECT_GE(inkLeft, box.left);
  EXPECT_LT(inkRight, box.right);
  EXPECT_GE(inkTop, box.top);
  EXPECT_LT(inkBottom, box.bottom);
  EXPECT_LE(std::abs((120 - inkLeft) - (inkRight + 1 - 120)), 2);
  int whiteInTopRow = 0;
  for (int x = box.left; x < box.right; ++x) whiteInTopRow += back.GetPixel(x, 236) == kWhite;
  EXPECT_LT(whiteInTopRow, width / 2);
}

TEST(GapiSurface, IconKeepsItsAlphaAndImagesDropIt) {
  std::vector<uint32_t> icon;
  int w = 0, h = 0;
  ASSERT_TRUE(LoadIconPixels(128, &icon, &w, &h));
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 32);
  const auto alpha = [](uint32_t p) { return p >> 24; };
  EXPECT_EQ(alpha(icon[0]), 0u);               // a transparent corner
  EXPECT_EQ(alpha(icon[16 * 32 + 16]), 255u);  // an opaque middle
  const EmbeddedResource* res = FindEmbeddedResource(AfxGetResourceHandle(), 128, L"ICON");
  ASSERT_NE(res, nullptr);
  std::vector<uint32_t> opaque;
  ASSERT_TRUE(DecodeImage(res->data, res->size, &opaque, &w, &h));
  ASSERT_EQ(opaque.size(), icon.size());
  for (size_t i = 0; i < icon.size(); ++i) ASSERT_EQ(opaque[i], icon[i] & 0xFFFFFFu) << i;
  EXPECT_FALSE(LoadIconPixels(9999, &icon, &w, &h));
}

// ----- Display, timer, keys -----

class GapiDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen_Reset(); }
  void TearDown() override {
    SetHost(nullptr);
    Screen_Reset();
  }
  CTestKernel kernel;
};

TEST_F(GapiDisplayTest, FlipHandsTheBackBufferToTheScreen) {
  CGapiDisplay display;
  CGapiSurface back;
  EXPECT_EQ(display.GetBackBuffer(&back), GDERR_NOTREADY);
  ASSERT_EQ(display.OpenDisplay(nullptr, GDDISPLAY_FULLSCREEN), GD_OK);
  EXPECT_EQ(display.SetDisplayMode(GDDISPLAY_PORTRAIT), GD_OK);
  ASSERT_EQ(display.GetBackBuffer(&back), GD_OK);
  ASSERT_EQ(back.GetWidth(), 240u);
  ASSERT_EQ(back.GetHeight(), 320u);
  const RECT r = {239, 319, 240, 320};
  back.FillRect(nullptr, 0x0000FF, 0, nullptr);
  back.FillRect(&r, 0x00FF00, 0, nullptr);
  EXPECT_EQ(display.Flip(), GD_OK);
  EXPECT_EQ(Screen_FrameCount(), 1u);
  std::vector<uint32_t> shown;
  ASSERT_TRUE(Screen_TakeFrame(&shown));
  ASSERT_EQ(shown.size(), 240u * 320u);
  EXPECT_EQ(shown[0], 0x0000FFu);
  EXPECT_EQ(shown.back(), 0x00FF00u);
  EXPECT_FALSE(Screen_TakeFrame(&shown));  // nothing new
}

TEST_F(GapiDisplayTest, LostBackBufferIsReplacedAndTheOldOneNeverShown) {
  CGapiDisplay display;
  CGapiSurface back;
  display.OpenDisplay(nullptr, GDDISPLAY_FULLSCREEN);
  display.GetBackBuffer(&back);
  back.FillRect(nullptr, 0x0000FF, 0, nullptr);
  CCaptureHost host;
  SetHost(&host);
  host.LoseDisplayAtFlips(2);
  EXPECT_EQ(display.Flip(), GDERR_BACKBUFFERLOST);
  EXPECT_EQ(display.Flip(), GDERR_BACKBUFFERLOST);
  EXPECT_EQ(host.DisplayLossesLeft(), 0);
  EXPECT_EQ(Screen_FrameCount(), 0u);
  // A caller that did not fetch again still draws somewhere safe, and that is never shown.
  back.FillRect(nullptr, 0xFF0000, 0, nullptr);
  CGapiSurface fresh;
  display.GetBackBuffer(&fresh);
  EXPECT_NE(fresh.GetPixels(), back.GetPixels());
  EXPECT_EQ(fresh.GetPixel(0, 0), 0u);
  back.FillRect(nullptr, 0xFF0000, 0, nullptr);
  fresh.FillRect(nullptr, 0x00FF00, 0, nullptr);
  EXPECT_EQ(display.Flip(), GD_OK);
  std::vector<uint32_t> shown;
  ASSERT_TRUE(Screen_TakeFrame(&shown));
  EXPECT_EQ(shown[0], 0x00FF00u);
}

// The host put the point on the screen when it took the event; mapping it again would halve a
// point of a window at twice the size a second time.
TEST_F(GapiDisplayTest, DeviceToLogicalLeavesTheHostsScreenPointAsItIs) {
  CaptureHostOptions options;
  options.scale = 2;
  CCaptureHost host(options);
  SetHost(&host);
  CGapiDisplay display;
  POINT p = {101, 203};
  EXPECT_EQ(display.DeviceToLogical(&p), GD_OK);
  EXPECT_EQ(p.x, 101);
  EXPECT_EQ(p.y, 203);
  EXPECT_EQ(display.DeviceToLogical(nullptr), GDERR_INVALIDPARAMS);
}

TEST_F(GapiDisplayTest, TimerKeepsTheScheduleAndReportsAnOverdueFrame) {
  CGapiTimer timer;
  EXPECT_EQ(timer.WaitForNextFrame(), GDERR_NOTREADY);
  EXPECT_EQ(timer.StartTimer(0), GDERR_INVALIDPARAMS);
  // A frame that overran its slot is due at once, and the schedule starts afresh from then: the
  // next frame falls one period later, not at the old schedule's next slot.
  ASSERT_EQ(timer.StartTimer(30), GD_OK);
  kernel.Advance(40000000);
  EXPECT_EQ(timer.WaitForNextFrame(), GDINFO_FRAMEDUE);
  kernel.SkipSleeps(true);
  const int64_t due = kernel.NowNs();
  EXPECT_EQ(timer.WaitForNextFrame(), GD_OK);
  // About one period of 33.3 ms; the old schedule's next slot was 26.7 ms away.
  EXPECT_GT(kernel.NowNs() - due, 30000000);
  EXPECT_LT(kernel.NowNs() - due, 37000000);
  kernel.SkipSleeps(false);
  // A frame that overran its slot is due at once.
  ASSERT_EQ(timer.StartTimer(1000), GD_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(timer.WaitForNextFrame(), GDINFO_FRAMEDUE);
  // An early call waits for its frame: never less than the period after the start.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(timer.StartTimer(4), GD_OK);
  EXPECT_EQ(timer.WaitForNextFrame(), GD_OK);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
}

TEST_F(GapiDisplayTest, KeyListNamesEscapeAsTheCloseKey) {
  CGapiInput input;
  GDKEYLIST keys = {};
  ASSERT_EQ(input.GetKeyList(&keys), GD_OK);
  const DWORD* fields = reinterpret_cast<const DWORD*>(&keys);
  EXPECT_EQ(fields[5], static_cast<DWORD>(VK_ESCAPE));  // the sixth field
  EXPECT_EQ(keys.vkUp, static_cast<DWORD>(VK_UP));
  EXPECT_EQ(keys.vkDown, static_cast<DWORD>(VK_DOWN));
  EXPECT_EQ(keys.vkLeft, static_cast<DWORD>(VK_LEFT));
  EXPECT_EQ(keys.vkRight, static_cast<DWORD>(VK_RIGHT));
  EXPECT_EQ(keys.vkStart, static_cast<DWORD>(VK_RETURN));
  EXPECT_LT(input.GetKeyList(nullptr), 0);

  const int before = GXInputOpenCount();
  EXPECT_EQ(GXOpenInput(), 1);
  EXPECT_EQ(GXInputOpenCount(), before + 1);
  EXPECT_EQ(GXCloseInput(), 1);
  EXPECT_EQ(GXInputOpenCount(), before);
}

// ----- Capture host and the screen hand-off -----

class CaptureHostTest : public GapiDisplayTest {};

TEST_F(CaptureHostTest, OpensOrReportsThatThereIsNoDisplay) {
  CCaptureHost host;
  const uint32_t icon[4] = {};
  const char* error = nullptr;
  EXPECT_TRUE(host.Open("Korvalo", 240, 320, icon, 2, 2, &error));
  EXPECT_TRUE(host.IsOpen());
  EXPECT_EQ(host.Title(), "Korvalo");
  EXPECT_EQ(host.IconWidth(), 2);
  host.Close();
  EXPECT_FALSE(host.IsOpen());

  CaptureHostOptions none;
  none.noDisplay = true;
  CCaptureHost headless(none);
  EXPECT_FALSE(headless.Open("Korvalo", 240, 320, nullptr, 0, 0, &error));
  ASSERT_NE(error, nullptr);
  EXPECT_NE(std::string(error).find("display"), std::string::npos);
}

TEST_F(CaptureHostTest, EventsArriveInOrderAndWakesCoalesce) {
  CCaptureHost host;
  HostEvent e;
  EXPECT_FALSE(host.WaitEvent(&e, 0));
  host.StylusDown(10, 20);
  host.Wake();
  host.Wake();
  host.KeyDown(VK_ESCAPE, HostEvent::Ctrl);
  host.Wake();
  host.FocusLost();
  host.CloseRequest();
  host.Terminate();
  EXPECT_EQ(host.WakeCount(), 1u);
  const HostEvent::Kind order[] = {HostEvent::StylusDown,   HostEvent::Wake,
                                   HostEvent::KeyDown,      HostEvent::FocusLost,
                                   HostEvent::CloseRequest, HostEvent::Terminate};
  for (HostEvent::Kind kind : order) {
    ASSERT_TRUE(host.WaitEvent(&e, 0));
    EXPECT_EQ(e.kind, kind);
  }
  EXPECT_FALSE(host.WaitEvent(&e, 0));
  host.Wake();  // taken, so the next one queues again
  EXPECT_EQ(host.WakeCount(), 2u);
  ASSERT_TRUE(host.WaitEvent(&e, 0));
  EXPECT_EQ(e.kind, HostEvent::Wake);
}

TEST_F(CaptureHostTest, EventFromAnotherThreadEndsAWait) {
  CCaptureHost host;
  std::thread injector([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    host.KeyDown('A');
  });
  HostEvent e;
  ASSERT_TRUE(host.WaitEvent(&e, -1));
  EXPECT_EQ(e.kind, HostEvent::KeyDown);
  EXPECT_EQ(e.key, static_cast<UINT>('A'));
  injector.join();
}

TEST_F(CaptureHostTest, KeepsPresentedFramesAndSavesThemAsPng) {
  CCaptureHost host;
  std::thread presenter([&] {
    const std::vector<uint32_t> frame = {0x0000FF, 0x00FF00, 0xFF0000, 0x123456};
    for (int i = 0; i < 3; ++i) host.Present(frame.data(), 2, 2);
  });
  EXPECT_TRUE(host.WaitForPresents(3, 10000));
  presenter.join();
  EXPECT_EQ(host.PresentCount(), 3u);
  EXPECT_FALSE(host.WaitForPresents(4, 0));
  const CCaptureHost::Frame last = host.LastFrame();
  EXPECT_EQ(last.width, 2);
  EXPECT_EQ(last.pixels[3], 0x123456u);

  const std::string path = ::testing::TempDir() + "korvalo_capture_test.png";
  ASSERT_TRUE(host.SaveLastFrame(path.c_str(), 3));
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(DecodeImage(png.data(), png.size(), &px, &w, &h));
  ASSERT_EQ(w, 6);
  ASSERT_EQ(h, 6);
  EXPECT_EQ(px[0], 0x0000FFu);
  EXPECT_EQ(px[2 * 6 + 2], 0x0000FFu);  // still the top-left pixel's block
  EXPECT_EQ(px[2 * 6 + 3], 0x00FF00u);
  EXPECT_EQ(px[5 * 6 + 5], 0x123456u);

  host.DropFrames();
  EXPECT_EQ(host.PresentCount(), 3u);
  EXPECT_TRUE(host.LastFrame().pixels.empty());
  EXPECT_FALSE(host.SaveLastFrame(path.c_str(), 1));
}

TEST_F(CaptureHostTest, SubmittedFramesWakeTheWindowThreadOnce) {
  CCaptureHost host;
  SetHost(&host);
  std::vector<uint32_t> frame(240 * 320);
  for (uint32_t n = 1; n <= 3; ++n) {
    std::fill(frame.begin(), frame.end(), n);
    Screen_SubmitFrame(frame.data(), 240, 320);
  }
  EXPECT_EQ(host.WakeCount(), 1u);
  EXPECT_EQ(Screen_FrameCount(), 3u);
  HostEvent e;
  ASSERT_TRUE(host.WaitEvent(&e, 0));
  EXPECT_EQ(e.kind, HostEvent::Wake);
  std::vector<uint32_t> shown;
  ASSERT_TRUE(Screen_TakeFrame(&shown));
  EXPECT_EQ(shown, frame);  // the newest
  // The same picture again changes nothing on the screen and wakes nobody; another one does.
  Screen_SubmitFrame(frame.data(), 240, 320);
  EXPECT_EQ(host.WakeCount(), 1u);
  EXPECT_EQ(Screen_FrameCount(), 4u);
  EXPECT_FALSE(Screen_TakeFrame(&shown));
  frame[240 * 320 - 1] = 4;
  Screen_SubmitFrame(frame.data(), 240, 320);
  EXPECT_EQ(host.WakeCount(), 2u);
  ASSERT_TRUE(Screen_TakeFrame(&shown));
  EXPECT_EQ(shown, frame);
  // A smaller frame lands in the top-left corner on black.
  const uint32_t tiny[2] = {7, 8};
  Screen_SubmitFrame(tiny, 2, 1);
  ASSERT_TRUE(Screen_TakeFrame(&shown));
  EXPECT_EQ(shown[0], 7u);
  EXPECT_EQ(shown[1], 8u);
  EXPECT_EQ(shown[2], 0u);
  EXPECT_EQ(shown[240], 0u);
}

TEST_F(CaptureHostTest, RenderAndWindowThreadsHandOverWholeFrames) {
  // The render thread flips numbered frames as fast as it can; the window's thread waits for
  // wake-ups and checks that every frame it takes is whole and newer than the one before.
  CCaptureHost host;
  SetHost(&host);
  constexpr uint32_t kFrames = 200;
  std::thread render([] {
    CGapiDisplay display;
    CGapiSurface back;
    display.OpenDisplay(nullptr, GDDISPLAY_FULLSCREEN);
    display.GetBackBuffer(&back);
    for (uint32_t n = 1; n <= kFrames; ++n) {
      back.FillRect(nullptr, n, 0, nullptr);
      display.Flip();
    }
  });
  uint32_t newest = 0;
  std::vector<uint32_t> shown;
  HostEvent e;
  while (newest < kFrames && host.WaitEvent(&e, 10000)) {
    ASSERT_EQ(e.kind, HostEvent::Wake);
    if (!Screen_TakeFrame(&shown)) continue;
    const uint32_t n = shown[0];
    ASSERT_GT(n, newest);
    ASSERT_EQ(std::count(shown.begin(), shown.end(), n), 240 * 320) << "torn frame " << n;
    host.Present(shown.data(), 240, 320);
    newest = n;
  }
  render.join();
  EXPECT_EQ(newest, kFrames);
  EXPECT_EQ(Screen_FrameCount(), kFrames);
  EXPECT_GE(host.PresentCount(), 1u);
}

}  // namespace
