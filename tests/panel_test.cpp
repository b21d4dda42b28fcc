// The desktop's panel without a display: the TrueType rasteriser on a font of three glyphs
// made to lie on whole pixels (tests/fixtures/make_tiny_font.py), the wrapping of texts in
// every script, the layout with its hit tests and scrolling, and the review's graph as painted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/sdl/panel_font.h"
#include "platform/host/sdl/panel_image.h"
#include "platform/host/sdl/panel_layout.h"
#include "platform/host/sdl/panel_paint.h"

namespace {

const std::string kTinyFont = std::string(KORVALO_FIXTURES_DIR) + "/tiny.ttf";
constexpr uint32_t kWhite = 0xFFFFFF;

// Every code point as wide as six pixels, lines twelve high: layouts a test can count out.
class CFixedMeasure : public IPanelTextMeasure {
 public:
  int TextWidth(const std::string& utf8) const override {
    int n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return 6 * n;
  }
  int LineHeight() const override { return 12; }
};

// The image's rows as text: '#' full coverage, '.' none, '+' anything between.
std::vector<std::string> Rows(const CPanelImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.Height(); ++y) {
    std::string row;
    for (int x = 0; x < image.Width(); ++x) {
      const uint32_t c = image.At(x, y) & 0xFF;
      row += c == 0xFF ? '#' : c == 0 ? '.' : '+';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(PanelFont, GlyphsOnWholePixelsAreRasterisedExactlyWithTheirAdvances) {
  CPanelFont font;
  std::string why;
  ASSERT_TRUE(font.Load({FontFace{kTinyFont, 0}}, &why)) << why;
  font.SetPixelHeight(10);  // one pixel for each hundred units
  EXPECT_EQ(font.Ascent(), 8);
  EXPECT_EQ(font.LineHeight(), 10);
  EXPECT_EQ(font.TextWidth("I"), 5);
  EXPECT_EQ(font.TextWidth("IO I"), 5 + 8 + 3 + 5);

  CPanelImage image;
  image.Resize(14, 9);
  EXPECT_EQ(font.Draw(&image, "IO", 0, 8, kWhite), 13);
  const std::vector<std::string> expected = {
      "..............",  //
      ".###..........",  // the bar's top, 700 units above the baseline
      ".###..######..",  // the square's top, 600 units up
      ".###..#....#..",  //
      ".###..#....#..",  //
      ".###..#....#..",  //
      ".###..#....#..",  //
      ".###..######..",  // both end on the baseline
      "..............",  //
  };
  EXPECT_EQ(Rows(image), expected);
}

TEST(PanelFont, UnreadableFacesAreSkippedAndNoneAtAllDrawsNothing) {
  CPanelFont font;
  std::string why;
  EXPECT_TRUE(font.Load({FontFace{"/nonexistent/font.ttf", 0}, FontFace{kTinyFont, 0}}, &why));
  EXPECT_TRUE(font.IsLoaded());

  EXPECT_FALSE(font.Load({FontFace{"/nonexistent/font.ttf", 0}}, &why));
  EXPECT_EQ(why, "cannot read /nonexistent/font.ttf");
  EXPECT_FALSE(
      font.Load({FontFace{std::string(KORVALO_FIXTURES_DIR) + "/make_tiny_font.py", 0}}, &why));
  EXPECT_NE(why.find("no font in"), std::string::npos) << why;
  EXPECT_FALSE(font.Load({}, &why));
  EXPECT_EQ(why, "no font was found");
  CPanelImage image;
  image.Resize(8, 8);
  EXPECT_EQ(font.Draw(&image, "IO", 0, 6, kWhite), 0);
  EXPECT_EQ(font.TextWidth("IO"), 0);
  for (const std::string& row : Rows(image)) EXPECT_EQ(row, "........");
}

TEST(PanelWrap, LinesBreakAtSpacesBetweenCharactersWithoutThemAndInsideOverlongWords) {
  const CFixedMeasure measure;
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one two three", 48, {"one two", "three"}},
      {"one two three", 200, {"one two three"}},
      {"", 48, {}},
      {"abcdefghij", 30, {"abcde", "fghij"}},  // a word wider than the line
      {"ab abcdefghij", 30, {"ab", "abcde", "fghij"}},
      // Japanese breaks between any two characters, but never before its full stop or comma.
      {"日本語の文章です。", 24, {"日本語の", "文章で", "す。"}},
      {"한국어 문장입니다", 36, {"한국어", "문장입니다"}},  // Korean breaks at its spaces
      {"Ход: D3 — ошибка", 60, {"Ход: D3 —", "ошибка"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapText(measure, c.text, c.width), c.lines) << c.text << " in " << c.width;
  }
}

HostPanel ReviewedPanel(int moves) {
  HostPanel p;
  p.levelText = "Level 3";
  p.discsText = "Black 34, white 30.";
  p.soundLabel = "Sound";
  p.speechLabel = "Speech";
  p.contrastLabel = "High contrast";
  p.undoLabel = "Undo";
  p.redoLabel = "Redo";
  p.hintLabel = "Hint";
  p.reviewLabel = "Review";
  p.helpLabel = "Help";
  p.panelLabel = "Hide";
  p.canUndo = true;
  p.canRedo = false;
  p.canHint = true;
  p.canReview = true;
  p.review = HostReviewState::Ready;
  p.reviewTitle = "Review";
  p.verdict = {"You won by 4 discs."};
  for (int i = 0; i <= moves; ++i) p.graph.push_back(HostGraphPoint{i % 5 - 2, i > moves / 2});
  for (int i = 0; i < moves; ++i) {
    HostReviewRow row;
    row.number = i + 1;
    row.text = std::to_string(i + 1) + ". D3: best.";
    p.moves.push_back(row);
  }
  p.statisticsTitle = "Statistics";
  HostStatisticsRow stats;
  stats.text = "Level 3: 1 played.";
  p.statistics = {stats};
  p.resetLabel = "Reset";
  return p;
}

const PanelBox* Find(const PanelLayout& layout, const std::string& text) {
  for (const PanelBox& box : layout.boxes) {
    if (box.text == text) return &box;
  }
  return nullptr;
}

POINT Centre(const PanelBox& box) {
  return POINT{box.rect.x + box.rect.width / 2, box.rect.y + box.rect.height / 2};
}

TEST(PanelLayout, EachControlAsksItsIntentAndWhatCannotActAsksNothing) {
  const CFixedMeasure measure;
  HostPanel panel = ReviewedPanel(4);
  panel.question = "Reset the statistics?";
  panel.yesLabel = "Yes";
  panel.noLabel = "No";
  const PanelLayout layout = LayOutPanel(panel, measure, 160, 600, 1, 0);
  struct Case {
    const char* text;
    HostIntent intent;
    int value;
  };
  const Case cases[] = {
      {"Sound", HostIntent::Sound, 0},
      {"Speech", HostIntent::Speech, 0},
      {"High contrast", HostIntent::Contrast, 0},
      {"Undo", HostIntent::Undo, 0},
      {"Hint", HostIntent::Hint, 0},
      {"Review", HostIntent::Review, 0},
      {"Help", HostIntent::About, 0},
      {"Hide", HostIntent::TogglePanel, 0},
      {"Yes", HostIntent::AnswerReset, 1},
      {"No", HostIntent::AnswerReset, 0},
      {"3. D3: best.", HostIntent::ChooseReviewMove, 2},
      {"Reset", HostIntent::ResetStatistics, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PanelBox* box = Find(layout, c.text);
    ASSERT_NE(box, nullptr);
    const POINT centre = Centre(*box);
    const PanelBox* hit = HitPanel(layout, centre.x, centre.y);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->intent, c.intent);
    EXPECT_EQ(hit->value, c.value);
  }
  // Redo cannot act now; the level's text and the verdict are no controls.
  for (const char* text : {"Redo", "Level 3", "You won by 4 discs."}) {
    const PanelBox* box = Find(layout, text);
    ASSERT_NE(box, nullptr) << text;
    const POINT centre = Centre(*box);
    EXPECT_EQ(HitPanel(layout, centre.x, centre.y), nullptr) << text;
  }
  // The switches show their state; the chosen row none while no row is chosen.
  EXPECT_TRUE(Find(layout, "Sound")->on);
  EXPECT_FALSE(Find(layout, "Speech")->on);
  // Every box lies within the panel's width.
  for (const PanelBox& box : layout.boxes) {
    EXPECT_GE(box.rect.x, 0) << box.text;
    EXPECT_LE(box.rect.x + box.rect.width, 160) << box.text;
  }
}

TEST(PanelLayout, TheReviewScrollsUnderTheControlsAndTheChosenRowIsBroughtIntoSight) {
  const CFixedMeasure measure;
  HostPanel panel = ReviewedPanel(60);
  const PanelLayout top = LayOutPanel(panel, measure, 160, 320, 1, 0);
  ASSERT_GT(top.maxScroll, 0);
  // The controls stay above the part that scrolls.
  EXPECT_LE(Find(top, "Undo")->rect.y + Find(top, "Undo")->rect.height, top.scrollArea.y);
  // A row below the panel's edge is out of sight and takes no click where it would be.
  const PanelBox* last = Find(top, "60. D3: best.");
  ASSERT_NE(last, nullptr);
  EXPECT_GE(last->rect.y, 320);
  // A scroll past the end stops at it; the last row is then in sight, and clicked.
  const PanelLayout end = LayOutPanel(panel, measure, 160, 320, 1, 100000);
  EXPECT_EQ(end.scroll, end.maxScroll);
  const PanelBox* shown = Find(end, "60. D3: best.");
  const POINT centre = Centre(*shown);
  ASSERT_LT(centre.y, 320);
  ASSERT_NE(HitPanel(end, centre.x, centre.y), nullptr);
  EXPECT_EQ(HitPanel(end, centre.x, centre.y)->value, 59);
  // Scrolled up under the controls, a row is hidden there and the control takes the click.
  const PanelBox* undo = Find(end, "Undo");
  const POINT onUndo = Centre(*undo);
  EXPECT_EQ(HitPanel(end, onUndo.x, onUndo.y)->intent, HostIntent::Undo);
  EXPECT_EQ(LayOutPanel(panel, measure, 160, 320, 1, -5).scroll, 0);

  // Choosing row 40 (by key, far below) scrolls just enough to show it whole.
  panel.chosen = 40;
  panel.leaveLabel = "Back";
  const PanelLayout before = LayOutPanel(panel, measure, 160, 320, 1, 0);
  const int scroll = ScrollToChosen(before, 0);
  const PanelLayout after = LayOutPanel(panel, measure, 160, 320, 1, scroll);
  const PanelBox* chosen = Find(after, "41. D3: best.");
  ASSERT_NE(chosen, nullptr);
  EXPECT_TRUE(chosen->on);
  EXPECT_EQ(chosen->rect.y + chosen->rect.height, after.scrollArea.y + after.scrollArea.height);
  EXPECT_EQ(ScrollToChosen(after, scroll), scroll);  // already in sight: stays
}

// The colours of one row of the image, between two columns.
std::vector<uint32_t> RowColours(const CPanelImage& image, int y, int x0, int x1) {
  std::vector<uint32_t> out;
  for (int x = x0; x < x1; ++x) out.push_back(image.At(x, y));
  return out;
}

TEST(PanelPaint, TheGraphDrawsTheExactPartSolidTheEstimateDashedAndMarksTheTurningPoint) {
  const CFixedMeasure measure;  // draws no text: the font is not loaded
  const CPanelFont noFont;
  HostPanel panel = ReviewedPanel(0);
  panel.moves.clear();
  panel.verdict.clear();
  // Black four discs ahead throughout: estimated for the first ten moves, exact after them.
  panel.graph.clear();
  for (int i = 0; i <= 20; ++i) panel.graph.push_back(HostGraphPoint{4, i >= 10});
  panel.turning = 15;
  const PanelLayout layout = LayOutPanel(panel, measure, 160, 320, 1, 0);
  const PanelBox* graph = nullptr;
  for (const PanelBox& box : layout.boxes) {
    if (box.kind == PanelBox::Graph) graph = &box;
  }
  ASSERT_NE(graph, nullptr);
  CPanelImage image;
  image.Resize(160, 320);
  PaintPanel(panel, layout, noFont, &image);

  const PanelPalette& colours = PaletteFor(false);
  const PanelRect& r = graph->rect;
  // The line of +4 lies a quarter of the half-height above the middle (the scale is 8 discs).
  const int half = r.height / 2 - 2;
  const int y = r.y + r.height / 2 - 4 * half / 8;
  const int inset = 2;
  const auto x = [&](int i) { return r.x + inset + (r.width - 2 * inset - 1) * i / 20; };
  const std::vector<uint32_t> estimate = RowColours(image, y, x(0), x(10));
  const std::vector<uint32_t> exact = RowColours(image, y, x(10) + 1, x(15) - 4);
  EXPECT_GT(std::count(estimate.begin(), estimate.end(), colours.estimate), 10);
  EXPECT_GT(std::count(estimate.begin(), estimate.end(), colours.graphBack), 10);  // the gaps
  EXPECT_EQ(std::count(exact.begin(), exact.end(), colours.exact), static_cast<long>(exact.size()));
  // The turning point: a line across the graph at its move, and a square on the curve.
  EXPECT_EQ(image.At(x(15), r.y + 1), colours.turning);
  EXPECT_EQ(image.At(x(15), r.y + r.height - 2), colours.turning);
  EXPECT_EQ(image.At(x(15) + 3, y), colours.turning);
  // High contrast paints the same shapes in its own colours.
  panel.highContrast = true;
  PaintPanel(panel, layout, noFont, &image);
  EXPECT_EQ(image.At(x(12), y), PaletteFor(true).exact);
  EXPECT_EQ(image.At(0, 0), PaletteFor(true).border);
}

}  // namespace
