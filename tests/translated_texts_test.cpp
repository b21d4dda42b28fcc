// The translations on the game's screen: every letter of every catalogue has a glyph of the
// game's font, and every status line of every language fits the wooden strip under the board.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "control/game_status.h"
#include "gfx/assets.h"
#include "platform/core/catalogues.h"
#include "platform/core/resources.h"
#include "platform/core/translate.h"
#include "platform/gapi/gapi.h"
#include "platform/host/screen.h"
#include "support/capture_host.h"
#include "support/game_probe.h"

namespace {

constexpr COLORREF kPaper = 0x123456;

// The status line's font as the game loads it.
void LoadGameFont(CGapiBitmapFont* font) {
  ASSERT_EQ(font->CreateSurface(AfxGetResourceHandle(), IDR_FONT, KORVALO_FONT_TYPE), GD_OK);
  font->SetColorKey(kFontKey);
  GDFONTFX fx = {};
  fx.dwSpacing = 1;
  ASSERT_EQ(font->CreateFont(GDFONT_STRIP, &fx), GD_OK);
  ASSERT_EQ(font->AddStrip(AfxGetResourceHandle(), IDR_FONT_MORE), GD_OK);
}

std::string CodePoint(wchar_t ch) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(ch));
  return text;
}

class TranslatedTexts : public ::testing::Test {
 protected:
  void TearDown() override { SetLanguage({}); }
};

TEST_F(TranslatedTexts, EveryLetterOfEveryCatalogueHasAGlyph) {
  CGapiBitmapFont font;
  LoadGameFont(&font);
  ASSERT_GT(kCatalogueCount, 0u);
  for (size_t i = 0; i < kCatalogueCount; ++i) {
    const Catalogue& catalogue = kCatalogues[i];
    for (size_t e = 0; e < catalogue.count; ++e) {
      for (wchar_t ch : Widen(catalogue.entries[e].text)) {
        if (ch == L'\n') continue;  // a line break is no letter
        EXPECT_TRUE(font.HasGlyph(ch)) << catalogue.code << ": " << CodePoint(ch) << " in \""
                                       << catalogue.entries[e].text << "\"";
      }
    }
  }
}

TEST_F(TranslatedTexts, EveryStatusLineOfEveryLanguageFitsTheStrip) {
  CGapiBitmapFont font;
  LoadGameFont(&font);
  std::vector<std::string> languages = {"en"};
  for (size_t i = 0; i < kCatalogueCount; ++i) languages.push_back(kCatalogues[i].code);
  for (const std::string& language : languages) {
    ASSERT_EQ(SetLanguage({language}), language);
    std::vector<std::wstring> lines;
    for (int status : {StatusYouWon, StatusYouLost, StatusTie, StatusThinking, StatusPassed,
                       StatusYourTurn, StatusYouMustPass}) {
      lines.push_back(StatusMessage(status));
    }
    for (int level = 1; level <= 6; ++level) lines.push_back(LevelMessage(level));
    for (const std::wstring& line : lines) {
      // Drawn where the game draws it, on a screen of one colour: no letter's pixel may fall
      // outside the strip.
      CGapiSurface screen;
      screen.CreateSurface(240, 320);
      screen.FillRect(nullptr, kPaper, 0, nullptr);
      RECT box = {};
      screen.DrawTextW(120, kStatusTop, line.c_str(), &font, GDDRAWTEXT_CENTER, nullptr, &box);
      const std::string shown = language + ": " + Narrow(line.c_str());
      EXPECT_GE(box.left, kStatusStripLeft) << shown;
      EXPECT_LE(box.right, kStatusStripRight + 1) << shown;
      int inked = 0;
      for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
          if (screen.GetPixel(x, y) == kPaper) continue;
          ++inked;
          EXPECT_TRUE(x >= kStatusStripLeft && x <= kStatusStripRight) << shown << " at x " << x;
        }
      }
      EXPECT_GT(inked, 0) << shown;
    }
  }
}

// The catalogue's own text for an English one; the English where the language is English.
std::string CatalogueText(const std::string& language, const char* english) {
  for (size_t i = 0; i < kCatalogueCount; ++i) {
    if (language != kCatalogues[i].code) continue;
    for (size_t e = 0; e < kCatalogues[i].count; ++e) {
      if (std::string(kCatalogues[i].entries[e].english) == english)
        return kCatalogues[i].entries[e].text;
    }
    ADD_FAILURE() << language << " has no \"" << english << "\"";
  }
  return english;
}

TEST_F(TranslatedTexts, TheFirstScreenReadsLevelTwoInEachLanguage) {
  std::vector<std::string> languages = {"en"};
  for (size_t i = 0; i < kCatalogueCount; ++i) languages.push_back(kCatalogues[i].code);
  CGapiBitmapFont font;
  LoadGameFont(&font);
  for (const std::string& language : languages) {
    SetLanguage({language});
    std::string line = CatalogueText(language, "Level %d");
    line.replace(line.find("%d"), 2, "2");
    // The status strip as it must look: the background with the catalogue's text centred.
    CGapiSurface expected;
    expected.CreateSurface(GetModuleHandle(nullptr), IDB_BACKGROUND, nullptr);
    expected.DrawTextW(120, kStatusTop, Widen(line.c_str()).c_str(), &font, GDDRAWTEXT_CENTER,
                       nullptr, nullptr);
    std::vector<uint32_t> shown;
    {
      CGame game;
      FrameDriver frames{game};
      Screen_TakeFrame(&shown);
    }
    ASSERT_EQ(shown.size(), 240u * 320u) << language;
    int differing = 0;
    for (int y = 232; y < 258; ++y) {
      for (int x = 0; x < 240; ++x) differing += shown[y * 240 + x] != expected.GetPixel(x, y);
    }
    EXPECT_EQ(differing, 0) << language << ": the status line is not \"" << line << "\"";
  }
}

}  // namespace
