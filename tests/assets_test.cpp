// The embedded images and font strip as the drawing code relies on them: sizes and colour depths,
// the board's squares and grid lines, the score trough, the key colours, the menu bands and the
// font's cells.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/resources.h"

namespace {

// Decodes the images linked into the program and checks them pixel by pixel against the
// coordinates and colours the drawing relies on. Image turns a resource into RGBA bytes, Rgb
// compares or classifies one pixel, and Box, ShapeBox, ShapeLuma and MarkedCells reduce regions to
// the sizes, areas and averages the tests judge. Exact key colours matter most: one green
// surrounds the shape in a sprite, magenta does so in the font strip, and the background and
// buttons must contain neither. A pixel may be read only from a loaded image, as the accessors
// check no bounds.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
  // The weights add up to 1000, so black gives 0 and white 255; the division rounds down. The key
  // green gives (587 * 192 + 114 * 45) / 1000 = 117.
  int Luma() const { return (299 * r + 587 * g + 114 * b) / 1000; }
  int DistanceTo(const Rgb& o) const {
    return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
  }
  // The key green passes this test as well, with 192 against 0 and 45, so the background is
  // checked for exact key colours separately.
  bool IsFeltGreen() const { return g > r + 30 && g > b + 20; }
  bool IsGrey() const {
    return std::max({r, g, b}) - std::min({r, g, b}) < 30 && r > 40 && r < 200;
  }
  bool IsYellow() const { return r > 170 && g > 120 && 2 * b < g - 20; }
};

constexpr Rgb kKeyGreen{0, 192, 45};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kTrough{92, 92, 54};

std::string Where(int x, int y) {
  return "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// One embedded image, decoded to RGBA bytes.
class Image {
 public:
  // Three ends are possible: the resource is missing, decoding fails, or the pixels are copied.
  // The first two leave m_rgba empty, which is what Loaded reports. Four channels are requested,
  // so a pixel takes four bytes whatever the stored format.
  Image(unsigned id, const wchar_t* type = nullptr)
      : m_res(FindEmbeddedResource(GetModuleHandle(nullptr), id, type)) {
    if (m_res == nullptr) return;
    int channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(m_res->data, static_cast<int>(m_res->size), &m_w, &m_h, &channels, 4);
    if (data == nullptr) return;
    m_rgba.assign(data, data + static_cast<size_t>(m_w) * m_h * 4);
    stbi_image_free(data);
  }

  bool Loaded() const { return !m_rgba.empty(); }
  int Width() const { return m_w; }
  int Height() const { return m_h; }
  // The index is (y * width + x) * 4, so (12, 12) in a 25-pixel-wide image starts at byte 1248.
  // Nothing is checked: the image must be loaded and the point inside it.
  Rgb At(int x, int y) const {
    const uint8_t* p = &m_rgba[(static_cast<size_t>(y) * m_w + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  }
  int Alpha(int x, int y) const { return m_rgba[(static_cast<size_t>(y) * m_w + x) * 4 + 3]; }
  const unsigned char* Bytes() const { return m_res->data; }
  size_t Size() const { return m_res->size; }

 private:
  const EmbeddedResource* m_res;
  int m_w = 0;
  int m_h = 0;
  std::vector<uint8_t> m_rgba;
};

enum class Format { Bmp8, Bmp24, Png8Palette, PngRgba };

struct ImageCase {
  unsigned id;
  const wchar_t* type;
  int width;
  int height;
  Format format;
  const char* file;  // in res/
};

// A file that cannot be opened gives an empty vector, which the size check of the caller catches.
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The images of res/ have the sizes and colour depths the drawing code expects. Each is embedded
// as a PNG of the same depth (a palette, or 8 bits a channel) and of exactly the same pixels,
// which the program decodes as it decoded the painted image.
TEST(AssetsTest, EveryImageHasItsSizeAndColourDepth) {
  const ImageCase cases[] = {
      {130, nullptr, 100, 225, Format::Bmp8, "BITMAP_130_disc_sheet.bmp"},
      {131, nullptr, 25, 25, Format::Bmp24, "BITMAP_131_hint_dot.bmp"},
      {132, nullptr, 240, 320, Format::Bmp8, "BITMAP_132_background.bmp"},
      {134, nullptr, 85, 70, Format::Bmp8, "BITMAP_134_pass_button.bmp"},
      {135, nullptr, 80, 70, Format::Bmp8, "BITMAP_135_new_button.bmp"},
      {136, nullptr, 35, 70, Format::Bmp8, "BITMAP_136_exit_button.bmp"},
      {137, nullptr, 200, 10, Format::Bmp24, "BITMAP_137_score_ramp.bmp"},
      {138, nullptr, 25, 25, Format::Bmp24, "BITMAP_138_last_black.bmp"},
      {139, nullptr, 25, 25, Format::Bmp24, "BITMAP_139_last_white.bmp"},
      {141, nullptr, 50, 200, Format::Bmp8, "BITMAP_141_level_menu.bmp"},
      {142, nullptr, 25, 25, Format::Bmp8, "BITMAP_142_hint_ring.bmp"},
      {143, nullptr, 25, 25, Format::Bmp8, "BITMAP_143_last_black_ring.bmp"},
      {144, nullptr, 25, 25, Format::Bmp8, "BITMAP_144_last_white_ring.bmp"},
      {133, L"PNG", 1900, 19, Format::Png8Palette, "PNG_133_font.png"},
      {128, L"ICON", 32, 32, Format::PngRgba, "ICON_128_korvalo.png"},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE("resource " + std::to_string(c.id));
    Image img(c.id, c.type);
    ASSERT_TRUE(img.Loaded());
    EXPECT_EQ(img.Width(), c.width);
    EXPECT_EQ(img.Height(), c.height);
    const unsigned char* b = img.Bytes();
    // Bytes 24 and 25 are read below. In a PNG they follow the 8-byte signature, 8 bytes of chunk
    // length and name, and 4 each for width and height, and hold bit depth and colour type.
    ASSERT_GT(img.Size(), 32u);
    const std::vector<unsigned char> source = ReadFile(std::string(KORVALO_RES_DIR "/") + c.file);
    ASSERT_GT(source.size(), 32u) << c.file;
    const bool bitmap = c.format == Format::Bmp8 || c.format == Format::Bmp24;
    if (bitmap) {
      EXPECT_EQ(source[0], 'B');
      EXPECT_EQ(source[1], 'M');
      // The bits per pixel are a little-endian 16-bit number at offset 28: 14 bytes of file header
      // and 14 into the header after it.
      EXPECT_EQ(source[28] | (source[29] << 8), c.format == Format::Bmp8 ? 8 : 24);  // bits/pixel
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b) + 1, 3), "PNG");
    EXPECT_EQ(b[24], 8);  // bit depth
    const int colourType = c.format == Format::Bmp8 || c.format == Format::Png8Palette ? 3
                           : c.format == Format::Bmp24                                 ? 2
                                                                                       : 6;
    EXPECT_EQ(b[25], colourType);  // palette, RGB or RGBA
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(source.data(), static_cast<int>(source.size()), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << c.file;
    // Differences are counted, not asserted one by one, so an image gives one message and the loop
    // cannot leave the test before the pixels are freed.
    int differing = 0;
    // Bounded by both sizes, so images of different size are not read outside; the size checks
    // after the loop report the mismatch.
    for (int y = 0; y < h && y < img.Height(); ++y) {
      for (int x = 0; x < w && x < img.Width(); ++x) {
        const stbi_uc* p = pixels + (static_cast<size_t>(y) * w + x) * 4;
        differing += img.At(x, y) != Rgb{p[0], p[1], p[2]} || img.Alpha(x, y) != p[3];
      }
    }
    stbi_image_free(pixels);
    EXPECT_EQ(w, img.Width());
    EXPECT_EQ(h, img.Height());
    EXPECT_EQ(differing, 0) << c.file;
  }
}

// The keyed sprites: the shape stays inside its circle and box, key green all around it, and no
// pixel of the shape is a near-key fringe.
struct SpriteCase {
  unsigned id;
  int columns, rows;
  double radius;
  int lo, hi;  // the box the shape may cover, in both directions
};

// A one-row sprite does not turn. In the nine-row disc sheet the first row is the black disc and
// the last the white one; the rows between are thinner, so key green within the circle is normal
// there.
bool IsRestFrame(const SpriteCase& c, int row) { return c.rows == 1 || row == 0 || row == 8; }

TEST(AssetsTest, KeyedSpritesShowOnlyInsideTheirCircle) {
  const SpriteCase cases[] = {{130, 4, 9, 9.5, 3, 21},
                              {131, 1, 1, 4.5, 8, 16},
                              {138, 1, 1, 9.5, 3, 21},
                              {139, 1, 1, 9.5, 3, 21}};
  for (const SpriteCase& c : cases) {
    SCOPED_TRACE("bitmap " + std::to_string(c.id));
    Image img(c.id);
    ASSERT_TRUE(img.Loaded());
    ASSERT_EQ(img.Width(), 25 * c.columns);
    ASSERT_EQ(img.Height(), 25 * c.rows);
    for (int y = 0; y < img.Height(); ++y) {
      for (int x = 0; x < img.Width(); ++x) {
        const int cx = x % 25, cy = y % 25;
        const double d = std::hypot(cx + 0.5 - 12.5, cy + 0.5 - 12.5);
        const Rgb p = img.At(x, y);
        // 0.71 is about half a pixel's diagonal, so pixels cut by the circle's edge may be either.
        // The box is stricter along the axes: for radius 9.5, pixel 22 in the middle row is 10
        // from the centre, under 10.21, but lies beyond 21 and must be key green.
        const bool outside =
            d > c.radius + 0.71 || cx < c.lo || cx > c.hi || cy < c.lo || cy > c.hi;
        if (outside) {
          ASSERT_EQ(p, kKeyGreen) << Where(x, y);
        } else if (p != kKeyGreen) {
          // Emptiness is judged by the exact key colour, so a softened edge such as {0, 160, 45},
          // only 32 away from it, would count as shape and form a green rim.
          ASSERT_GT(p.DistanceTo(kKeyGreen), 80) << "near-key fringe " << Where(x, y);
          ASSERT_GT(p.DistanceTo(kMagenta), 80) << Where(x, y);
        }
        if (d < c.radius - 0.71 && IsRestFrame(c, y / 25)) {
          ASSERT_NE(p, kKeyGreen) << Where(x, y);
        }
      }
    }
    // A disc at rest spans exactly its full width and height through the middle.
    for (int row = 0; row < c.rows; ++row) {
      if (!IsRestFrame(c, row)) continue;
      for (int col = 0; col < c.columns; ++col) {
        // From 3 to 21 are 19 pixels, twice the radius 9.5; for the hint dot 8 to 16 are 9, twice
        // 4.5.
        for (int t = c.lo; t <= c.hi; ++t) {
          EXPECT_NE(img.At(25 * col + t, 25 * row + 12), kKeyGreen)
              << Where(25 * col + t, 25 * row + 12);
          EXPECT_NE(img.At(25 * col + 12, 25 * row + t), kKeyGreen)
              << Where(25 * col + 12, 25 * row + t);
        }
      }
    }
  }
}

TEST(AssetsTest, SpritesHaveTheirColours) {
  const Rgb blackDisc = Image(130).At(12, 12), whiteDisc = Image(130).At(12, 212);
  const Rgb hint = Image(131).At(12, 12), lastBlack = Image(138).At(12, 12),
            lastWhite = Image(139).At(12, 12);
  EXPECT_LT(blackDisc.Luma(), 80);
  EXPECT_GT(whiteDisc.Luma(), 180);
  EXPECT_GT(hint.b, hint.r + 60);
  EXPECT_GT(hint.b, hint.g + 30);
  EXPECT_GT(lastBlack.r, lastBlack.g + 50);
  EXPECT_LT(lastBlack.Luma(), 110);
  EXPECT_GT(lastWhite.r, 200);
  EXPECT_GT(lastWhite.r, lastWhite.g + 30);
  EXPECT_GT(lastWhite.Luma(), 150);
}

struct Box {
  // Starts inside out, so the first Add sets all four sides. Edges are inclusive: a width is right
  // - left + 1, valid only when count is not 0.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
  void Add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    ++count;
  }
};

Box ShapeBox(const Image& sheet, int style, int frame) {
  Box box;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 25; ++x)
      if (sheet.At(25 * style + x, 25 * frame + y) != kKeyGreen) box.Add(x, y);
  return box;
}

// Averages the shape alone, without the key green around it. An empty cell gives -1, which also
// avoids dividing by zero.
int ShapeLuma(const Image& sheet, int style, int frame) {
  long sum = 0, n = 0;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      const Rgb p = sheet.At(25 * style + x, 25 * frame + y);
      if (p != kKeyGreen) sum += p.Luma(), ++n;
    }
  }
  return n ? static_cast<int>(sum / n) : -1;
}

TEST(AssetsTest, DiscSheetTurnsToAnEdgeOnSliverAndBackAboutEachStylesAxis) {
  Image sheet(130);
  ASSERT_TRUE(sheet.Loaded());
  for (int style = 0; style < 4; ++style) {
    SCOPED_TRACE("style " + std::to_string(style));
    std::vector<int> area;
    for (int frame = 0; frame < 9; ++frame) area.push_back(ShapeBox(sheet, style, frame).count);
    // The area must shrink strictly to frame 4 and grow strictly after it. That also means frames
    // 1 to 3 are not empty, so their brightness below is a real average.
    for (int frame = 0; frame < 4; ++frame) EXPECT_GT(area[frame], area[frame + 1]) << frame;
    for (int frame = 4; frame < 8; ++frame) EXPECT_LT(area[frame], area[frame + 1]) << frame;
    // A full disc of radius 9.5 has about 283 pixels, so the sliver may have about 70 at most.
    EXPECT_LT(area[4] * 4, area[0]);
    // The first turning frames still show the black face, the last ones the white.
    for (int frame = 1; frame <= 3; ++frame) EXPECT_LT(ShapeLuma(sheet, style, frame), 90) << frame;
    for (int frame = 5; frame <= 7; ++frame)
      EXPECT_GT(ShapeLuma(sheet, style, frame), 120) << frame;
  }
  // Style 2 turns about the horizontal axis: it flattens vertically; the others are slanted, so
  // their slivers reach across both directions, each in its own way.
  const Box flat = ShapeBox(sheet, 2, 4);
  EXPECT_LE(flat.bottom - flat.top + 1, 4);
  EXPECT_GE(flat.right - flat.left + 1, 17);
  std::vector<std::vector<bool>> slanted;
  for (int style : {0, 1, 3}) {
    const Box box = ShapeBox(sheet, style, 4);
    EXPECT_GE(box.bottom - box.top + 1, 5) << style;
    EXPECT_GE(box.right - box.left + 1, 5) << style;
    // One flag for each of the 625 pixels of frame 4, whose rows start at 4 * 25 = 100. Comparing
    // with the masks already kept covers the three pairs.
    std::vector<bool> mask;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) mask.push_back(sheet.At(25 * style + x, 100 + y) != kKeyGreen);
    for (const auto& other : slanted) EXPECT_NE(mask, other) << style;
    slanted.push_back(mask);
  }
}

// ----- Background -----

constexpr int kGridLines[] = {35, 63, 91, 119, 147, 175, 203};

// A line is three pixels thick, so the first covers 35 to 37. With 28 from line to line, 25 are
// left for the square between, here 38 to 62.
bool OnGridLine(int t) {
  return std::any_of(std::begin(kGridLines), std::end(kGridLines),
                     [t](int g) { return t >= g && t <= g + 2; });
}

TEST(AssetsTest, BackgroundHasNoKeyColour) {
  Image bg(132);
  ASSERT_TRUE(bg.Loaded());
  for (int y = 0; y < bg.Height(); ++y) {
    for (int x = 0; x < bg.Width(); ++x) {
      ASSERT_NE(bg.At(x, y), kKeyGreen) << Where(x, y);
      ASSERT_NE(bg.At(x, y), kMagenta) << Where(x, y);
    }
  }
}

TEST(AssetsTest, BackgroundBoardHasGreenSquaresBetweenGreyGridLines) {
  Image bg(132);
  ASSERT_TRUE(bg.Loaded());
  // The cloth spans 8 to 231 both ways; every pixel of it is either square green or grid grey.
  for (int y = 8; y <= 231; ++y) {
    for (int x = 8; x <= 231; ++x) {
      const Rgb p = bg.At(x, y);
      if (OnGridLine(x) || OnGridLine(y)) {
        ASSERT_TRUE(p.IsGrey()) << Where(x, y);
      } else {
        ASSERT_TRUE(p.IsFeltGreen()) << Where(x, y);
      }
    }
  }
  // Square (c, r) covers exactly the 25 x 25 place of its sprite, all green.
  for (int c = 0; c < 8; ++c) {
    for (int r = 0; r < 8; ++r) {
      for (int y = 10 + 28 * r; y <= 34 + 28 * r; ++y)
        for (int x = 10 + 28 * c; x <= 34 + 28 * c; ++x)
          ASSERT_TRUE(bg.At(x, y).IsFeltGreen()) << Where(x, y);
    }
  }
  // The frame around the cloth is no cloth.
  for (int t = 8; t <= 231; ++t) {
    // 7 and 232 are the first pixels beyond the cloth on either side, so a board one pixel too
    // wide would fail.
    for (int edge : {7, 232}) {
      EXPECT_FALSE(bg.At(edge, t).IsFeltGreen()) << Where(edge, t);
      EXPECT_FALSE(bg.At(t, edge).IsFeltGreen()) << Where(t, edge);
    }
  }
}

TEST(AssetsTest, BackgroundTroughIsExactlyTheScoreBarsPlace) {
  Image bg(132);
  ASSERT_TRUE(bg.Loaded());
  // Scans one pixel further than the trough on all sides, so its edges are tested too. The inside
  // is 200 x 10, the size of the score ramp.
  for (int y = 262; y <= 273; ++y) {
    for (int x = 19; x <= 220; ++x) {
      const bool inside = x >= 20 && x <= 219 && y >= 263 && y <= 272;
      if (inside) {
        ASSERT_EQ(bg.At(x, y), kTrough) << Where(x, y);
      } else {
        ASSERT_NE(bg.At(x, y), kTrough) << Where(x, y);
      }
    }
  }
}

TEST(AssetsTest, BackgroundStatusStripIsDarkUnderTheText) {
  Image bg(132);
  ASSERT_TRUE(bg.Loaded());
  long sum = 0, n = 0;
  for (int y = 238; y <= 250; ++y)
    for (int x = 30; x <= 210; ++x, ++n) sum += bg.At(x, y).Luma();
  EXPECT_LT(sum / n, 80);
}

// ----- Buttons, score ramp, level menu -----

int YellowPixels(const Image& img, int top, int bottom) {
  int n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < img.Width(); ++x) n += img.At(x, y).IsYellow();
  return n;
}

long MeanLuma(const Image& img, int top, int bottom) {
  long sum = 0, n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < img.Width(); ++x, ++n) sum += img.At(x, y).Luma();
  return sum / n;
}

TEST(AssetsTest, ButtonsHoldAnUpAndADarkerPressedState) {
  for (unsigned id : {134u, 135u, 136u}) {
    SCOPED_TRACE("bitmap " + std::to_string(id));
    Image img(id);
    ASSERT_TRUE(img.Loaded());
    ASSERT_EQ(img.Height(), 70);
    for (int y = 0; y < img.Height(); ++y) {
      for (int x = 0; x < img.Width(); ++x) {
        ASSERT_NE(img.At(x, y), kKeyGreen) << Where(x, y);
        ASSERT_NE(img.At(x, y), kMagenta) << Where(x, y);
      }
    }
    EXPECT_GT(YellowPixels(img, 0, 34), 20);
    EXPECT_GT(YellowPixels(img, 35, 69), 20);
    EXPECT_LT(MeanLuma(img, 35, 69), MeanLuma(img, 0, 34));
  }
}

TEST(AssetsTest, ScoreRampRunsFromRedToGreen) {
  Image ramp(137);
  ASSERT_TRUE(ramp.Loaded());
  for (int y : {4, 5}) {
    EXPECT_EQ(ramp.At(0, y), (Rgb{202, 27, 31})) << y;
    EXPECT_EQ(ramp.At(199, y), (Rgb{53, 200, 69})) << y;
  }
  // No pixel of the ramp may equal the trough's colour, or filled and empty parts of the bar could
  // not be told apart.
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 200; ++x) {
      ASSERT_NE(ramp.At(x, y), kKeyGreen) << Where(x, y);
      ASSERT_NE(ramp.At(x, y), kTrough) << Where(x, y);
    }
  }
}

TEST(AssetsTest, LevelMenuDigitsLieInsideTheirBands) {
  Image menu(141);
  ASSERT_TRUE(menu.Loaded());
  Box bands[6];
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 50; ++x) {
      if (!menu.At(x, y).IsYellow()) continue;
      // Must come before the array access: six bands of 33 rows end at row 197, and row 198 would
      // give index 6, past the last band.
      ASSERT_LT(y, 198) << "yellow in the frame " << Where(x, y);
      bands[y / 33].Add(x, y);
    }
  }
  for (int band = 0; band < 6; ++band) {
    SCOPED_TRACE("band " + std::to_string(band));
    const Box& b = bands[band];
    EXPECT_GT(b.count, 15);
    EXPECT_GE(b.top, 33 * band + 4);
    EXPECT_LE(b.bottom, 33 * band + 28);
    EXPECT_NEAR((b.left + b.right) / 2.0, 24.5, 4.0);
  }
}

// ----- Font strip -----

struct Cell {
  int x, width;
};

// Finds the runs of white in row 0. The loop header has no step, because the body moves x on, by
// one over other colours or past a whole run: white in columns 0 to 3 gives the cell {0, 4}. A run
// that reaches the right edge ends there.
std::vector<Cell> MarkedCells(const Image& strip) {
  std::vector<Cell> cells;
  for (int x = 0; x < strip.Width();) {
    if (strip.At(x, 0) != kWhite) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < strip.Width() && strip.At(x, 0) == kWhite) ++x;
    cells.push_back(Cell{start, x - start});
  }
  return cells;
}

class AssetsFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_strip.Loaded());
    m_cells = MarkedCells(m_strip);
    // One cell for each code from 32 to 175. A failure here keeps the test body from running, so
    // CellOf can index by code - 32 without a check.
    ASSERT_EQ(m_cells.size(), 144u);
  }
  const Cell& CellOf(int code) const { return m_cells[code - 32]; }
  int LineWidth(const std::string& text) const {  // as the game draws it, one pixel apart
    // Starts at -1 because a gap lies between characters and not after the last: two spaces give
    // -1 + 5 + 5 = 9, which is 4 + 1 + 4.
    int w = -1;
    // unsigned char keeps codes above 127 positive; where char is signed they would otherwise
    // index before the first cell.
    for (unsigned char ch : text) w += CellOf(ch).width + 1;
    return w;
  }
  Image m_strip{133, L"PNG"};
  std::vector<Cell> m_cells;
};

TEST_F(AssetsFontTest, MarkerRowHoldsOneCellPerCharacter) {
  for (int x = 0; x < m_strip.Width(); ++x) {
    const Rgb p = m_strip.At(x, 0);
    // An off-white marker pixel would split a cell in two and shift the codes after it, so only
    // the two exact colours are allowed.
    ASSERT_TRUE(p == kWhite || p == kMagenta) << Where(x, 0);
  }
  EXPECT_EQ(m_cells.front().x, 0);
  for (size_t i = 0; i < m_cells.size(); ++i) {
    EXPECT_GE(m_cells[i].width, 4) << i;
    EXPECT_LE(m_cells[i].width, 14) << i;
    if (i > 0) {
      const int gap = m_cells[i].x - (m_cells[i - 1].x + m_cells[i - 1].width);
      EXPECT_GE(gap, 2) << i;
      EXPECT_LE(gap, 6) << i;
    }
  }
  EXPECT_EQ(CellOf(' ').width, 4);
}

TEST_F(AssetsFontTest, GlyphsLieWithinTheirCellsWithAHardDarkOutline) {
  std::vector<bool> inCell(m_strip.Width(), false);
  for (const Cell& c : m_cells)
    std::fill(inCell.begin() + c.x, inCell.begin() + c.x + c.width, true);
  for (int y = 1; y < m_strip.Height(); ++y) {
    for (int x = 0; x < m_strip.Width(); ++x) {
      const Rgb p = m_strip.At(x, y);
      if (p == kMagenta) continue;
      ASSERT_TRUE(inCell[x]) << "glyph pixel between cells " << Where(x, y);
      // Letters are light and grey-blue: nothing pinkish, no blend with the background.
      ASSERT_LE(p.r, p.g + 20) << Where(x, y);
      // The tests for the image's edge come first, and || stops there, so the neighbours are read
      // only where they exist. Row 1 counts as an edge because row 0 holds the markers.
      const bool touchesBackground =
          y == 1 || y == m_strip.Height() - 1 || x == 0 || x == m_strip.Width() - 1 ||
          m_strip.At(x - 1, y) == kMagenta || m_strip.At(x + 1, y) == kMagenta ||
          m_strip.At(x, y - 1) == kMagenta || m_strip.At(x, y + 1) == kMagenta;
      if (touchesBackground) {
        ASSERT_LT(p.Luma(), 90) << "light letter edge " << Where(x, y);
      }
    }
  }
}

TEST_F(AssetsFontTest, EveryCellButTheSpaceHoldsAGlyph) {
  for (int code = 32; code <= 175; ++code) {
    const Cell& c = CellOf(code);
    Box ink;
    for (int y = 1; y < m_strip.Height(); ++y)
      for (int x = c.x; x < c.x + c.width; ++x)
        if (m_strip.At(x, y) != kMagenta) ink.Add(x, y);
    if (code == ' ') {
      EXPECT_EQ(ink.count, 0);
    } else {
      EXPECT_GT(ink.count, 0) << code;
    }
    // The placeholder is a short bar at the bottom.
    if (code == 127) {
      EXPECT_GE(ink.top, 14);
      EXPECT_LE(ink.bottom - ink.top + 1, 5);
    }
  }
}

TEST_F(AssetsFontTest, StatusMessagesFitTheStatusStrip) {
  for (const char* text : {"Thinking...", "It's your turn.", "Sorry. You lost.", "Game over. Tie.",
                           "You have to pass", "Passed.", "You won.", "Level 6"}) {
    EXPECT_LE(LineWidth(text), 180) << text;
  }
}

TEST(AssetsTest, IconIsADiscOnTheBoardWithClearCorners) {
  Image icon(128, L"ICON");
  ASSERT_TRUE(icon.Loaded());
  EXPECT_EQ(icon.Alpha(0, 0), 0);
  EXPECT_EQ(icon.Alpha(31, 31), 0);
  EXPECT_EQ(icon.Alpha(16, 16), 255);
  EXPECT_LT(icon.At(12, 12).Luma(), 80);  // the black disc
}

// The icons installed for the desktop and the browser, drawn afresh at each size: the same
// picture at every size, and at 32 pixels the very icon the window shows.
TEST(AssetsTest, InstalledIconsShowTheSamePictureAtEverySize) {
  Image embedded(128, L"ICON");
  ASSERT_TRUE(embedded.Loaded());
  for (int size : {32, 48, 64, 128, 192, 256, 512}) {
    const std::string path = KORVALO_DATA_DIR "/icons/korvalo-" + std::to_string(size) + ".png";
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr) << path;
    const std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    ASSERT_EQ(w, size) << path;
    ASSERT_EQ(h, size) << path;
    // The channels as stored in the file, before the decoder widens them to four, so the file
    // itself must have alpha.
    EXPECT_EQ(channels, 4) << path;
    // Scales and rounds down: 12 becomes pixel 192 at size 512. Using 31.9 instead of 32 keeps the
    // far corners inside, at pixel 510 of 0 to 511.
    auto at = [&](double x, double y) {  // in the 32-pixel icon's coordinates
      const size_t i =
          (static_cast<size_t>(y * size / 32) * size + static_cast<size_t>(x * size / 32)) * 4;
      return std::vector<int>{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    };
    for (auto corner : {at(0, 0), at(31.9, 0), at(0, 31.9), at(31.9, 31.9)}) {
      EXPECT_EQ(corner[3], 0) << path;
    }
    const std::vector<int> black = at(12, 12);
    const std::vector<int> white = at(20, 20);
    const std::vector<int> felt = at(26, 6);
    EXPECT_LT(Rgb({black[0], black[1], black[2]}).Luma(), 80) << path;
    EXPECT_GT(Rgb({white[0], white[1], white[2]}).Luma(), 170) << path;
    EXPECT_TRUE(Rgb({felt[0], felt[1], felt[2]}).IsFeltGreen()) << path;
    // No alpha exceeds 255, so the sum can be reached only when all three are opaque.
    EXPECT_EQ(black[3] + white[3] + felt[3], 3 * 255) << path;
    if (size == 32) {
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          const std::vector<int> p = at(x, y);
          ASSERT_EQ(Rgb({p[0], p[1], p[2]}), embedded.At(x, y)) << Where(x, y);
          ASSERT_EQ(p[3], embedded.Alpha(x, y)) << Where(x, y);
        }
      }
    }
  }
}

}  // namespace
