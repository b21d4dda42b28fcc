// The translations on the game's screen: every letter of every catalogue has a glyph of the
// game's font, every status line of every language fits the wooden strip under the board, every
// language's About box shows its texts whole, and the screen shows each language's own pictures
// where it has them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "control/game_status.h"
#include "gfx/assets.h"
#include "platform/core/catalogues.h"
#include "platform/core/resources.h"
#include "platform/core/translate.h"
#include "platform/framework/dialog_view.h"
#include "platform/framework/shell_resources.h"
#include "platform/gapi/gapi.h"
#include "platform/gapi/image_decode.h"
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
    const CatalogueEntry* entries = CatalogueEntries(catalogue);
    ASSERT_NE(entries, nullptr) << catalogue.code << " does not unpack";
    for (size_t e = 0; e < catalogue.count; ++e) {
      for (wchar_t ch : Widen(entries[e].text)) {
        if (ch == L'\n') continue;  // a line break is no letter
        EXPECT_TRUE(font.HasGlyph(ch))
            << catalogue.code << ": " << CodePoint(ch) << " in \"" << entries[e].text << "\"";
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

// The About box drawn in every language: the caption ends clear of OK, each line lies inside the
// box, and no letter touches the box's right edge, where a longer line would be cut.
TEST_F(TranslatedTexts, EveryLanguagesAboutBoxShowsItsTextsWholeAndClearOfOk) {
  std::vector<std::string> languages = {"en"};
  for (size_t i = 0; i < kCatalogueCount; ++i) languages.push_back(kCatalogues[i].code);
  for (const std::string& language : languages) {
    ASSERT_EQ(SetLanguage({language}), language);
    const DialogView view(*FindDialogTemplate(100), KorvaloResourceIds().dialogFont);
    const RECT box = view.Box();
    const RECT ok = view.OkButton();
    const std::vector<RECT>& texts = view.TextBoxes();
    ASSERT_EQ(texts.size(), 3u) << language << ": the caption and two lines";
    const RECT caption = texts[0];
    EXPECT_LE(caption.right + 2, ok.left)
        << language << ": \"" << Narrow(TrW(L"About Korvalo")) << "\" runs under OK by "
        << caption.right + 2 - ok.left << " pixels";
    for (size_t i = 1; i < texts.size(); ++i) {
      EXPECT_GE(texts[i].left, box.left + 1) << language << ", line " << i;
      EXPECT_LE(texts[i].right, box.right - 1) << language << ", line " << i << " is cut by "
                                               << texts[i].right - (box.right - 1) << " pixels";
    }
    std::vector<uint32_t> screen(240 * 320, kPaper);
    view.DrawOver(screen.data(), false);
    const int edge = box.right - 2;  // the body's last column, inside the border
    const uint32_t body = screen[(box.bottom - 2) * 240 + edge];
    int inked = 0;
    for (int y = ok.bottom + 1; y < box.bottom - 1; ++y) inked += screen[y * 240 + edge] != body;
    EXPECT_EQ(inked, 0) << language << ": letters at the box's right edge";
  }
}

// The catalogue's own text for an English one; the English where the language is English.
std::string CatalogueText(const std::string& language, const char* english) {
  for (size_t i = 0; i < kCatalogueCount; ++i) {
    if (language != kCatalogues[i].code) continue;
    const CatalogueEntry* entries = CatalogueEntries(kCatalogues[i]);
    for (size_t e = 0; entries != nullptr && e < kCatalogues[i].count; ++e) {
      if (std::string(entries[e].english) == english) return entries[e].text;
    }
    ADD_FAILURE() << language << " has no \"" << english << "\"";
  }
  return english;
}

TEST_F(TranslatedTexts, TheFirstScreenReadsLevelTwoAndShowsTheLanguagesButtons) {
  std::vector<std::string> languages = {"en"};
  for (size_t i = 0; i < kCatalogueCount; ++i) languages.push_back(kCatalogues[i].code);
  CGapiBitmapFont font;
  LoadGameFont(&font);
  int ownButtons = 0;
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
    // NEW and PASS in the language's own picture where it has one, else in English.
    for (const auto& button : {std::pair<DWORD, int>{IDB_NEW_BUTTON, kNewButtonX},
                               std::pair<DWORD, int>{IDB_PASS_BUTTON, kPassButtonX}}) {
      const EmbeddedResource* english = BitmapOfLanguage(button.first, nullptr);
      const EmbeddedResource* own = BitmapOfLanguage(button.first, language.c_str());
      EXPECT_EQ(ButtonDifference(shown, own != nullptr ? own : english, button.second, false), 0)
          << language << ": bitmap " << button.first << " is not "
          << (own != nullptr ? "the language's own" : "the English one");
      if (own == nullptr) continue;
      ++ownButtons;
      EXPECT_GT(ButtonDifference(shown, english, button.second, false), 0)
          << language << ": its own bitmap " << button.first << " looks the English one";
    }
  }
  EXPECT_GT(ownButtons, 0) << "no language has buttons of its own";
}

// A lookup prefers the current language's resource, exactly that language's, and falls back to
// the one of every language; another language's is never taken.
TEST_F(TranslatedTexts, AResourceIsTheLanguagesOwnElseTheOneOfEveryLanguage) {
  static const unsigned char kBytes[6] = {};
  const EmbeddedResource kTable[] = {
      {"BITMAP", 1, "de", kBytes + 0, 1},  // a language's own first: the order does not matter
      {"BITMAP", 1, nullptr, kBytes + 1, 1},
      {"BITMAP", 1, "pt_BR", kBytes + 2, 1},
      {"PNG", 1, "de", kBytes + 3, 1},
      {"BITMAP", 2, "de", kBytes + 4, 1},  // no picture for every language
      {"BITMAP", 3, nullptr, kBytes + 5, 1},
  };
  const Module module = {kTable, sizeof kTable / sizeof kTable[0]};
  struct Case {
    const char* language;
    unsigned id;
    const wchar_t* type;
    const EmbeddedResource* found;
  };
  const Case kCases[] = {
      {"en", 1, nullptr, &kTable[1]},   {"de", 1, nullptr, &kTable[0]},
      {"de", 1, L"BITMAP", &kTable[0]}, {"pt_BR", 1, nullptr, &kTable[2]},
      {"fr", 1, nullptr, &kTable[1]},   {"de", 1, L"PNG", &kTable[3]},
      {"fr", 1, L"PNG", nullptr},       {"de", 2, nullptr, &kTable[4]},
      {"fr", 2, nullptr, nullptr},      {"de", 3, nullptr, &kTable[5]},
      {"de", 4, nullptr, nullptr},
  };
  for (const Case& c : kCases) {
    ASSERT_EQ(SetLanguage({c.language}), c.language);
    EXPECT_EQ(FindEmbeddedResource(&module, c.id, c.type), c.found)
        << c.language << ", " << c.id << (c.type != nullptr ? ", PNG" : "");
  }
  // "pt" asks for no catalogue's code: only the exact code finds the language's own.
  EXPECT_EQ(FindEmbeddedResource(&module, 1, nullptr, "pt"), &kTable[1]);
}

// Every bitmap of a language is named by a catalogue's code, so that it can be found, and stands
// in for one of every language of the same size.
TEST_F(TranslatedTexts, EveryLanguagesBitmapReplacesOneOfTheSameSize) {
  auto size = [](const EmbeddedResource* image) {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    if (image == nullptr || !DecodeImage(image->data, image->size, &pixels, &width, &height))
      return std::pair<int, int>{0, 0};
    return std::pair<int, int>{width, height};
  };
  int own = 0;
  for (size_t i = 0; i < kProgramModule.count; ++i) {
    const EmbeddedResource& image = kProgramModule.table[i];
    if (image.language == nullptr || std::strcmp(image.type, "BITMAP") != 0) continue;
    ++own;
    const std::string shown = std::to_string(image.id) + "." + image.language;
    bool catalogue = false;
    for (size_t c = 0; c < kCatalogueCount; ++c) {
      catalogue = catalogue || std::strcmp(kCatalogues[c].code, image.language) == 0;
    }
    EXPECT_TRUE(catalogue) << shown << ": no catalogue has that code";
    EXPECT_NE(size(&image).first, 0) << shown << " does not decode";
    EXPECT_EQ(size(&image), size(BitmapOfLanguage(image.id, nullptr)))
        << shown << " is not the size of the bitmap of every language";
  }
  EXPECT_GT(own, 0);
}

}  // namespace
