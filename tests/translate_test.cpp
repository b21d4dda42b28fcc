// The player's language: which catalogue the preferences choose, from the environment and from
// a browser's tags, and the texts Tr and TrW give in it.
#include "platform/core/translate.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "control/game_status.h"
#include "platform/core/catalogues.h"

namespace {

class TranslateTest : public ::testing::Test {
 protected:
  void TearDown() override { SetLanguage({}); }
};

TEST_F(TranslateTest, PreferencesChooseTheBestCatalogueAndEnglishWhereNoneMatches) {
  struct Case {
    std::vector<std::string> preferences;
    const char* chosen;
  };
  const Case kCases[] = {
      {{}, "en"},
      {{"de"}, "de"},
      {{"de_DE.UTF-8"}, "de"},
      {{"de_AT@euro"}, "de"},
      {{"de@euro"}, "de"},  // a modifier with no country
      {{"de_DE@euro"}, "de"},
      {{"pt_BR@latin.UTF-8"}, "pt_BR"},
      {{"de-CH"}, "de"},
      {{"pt_BR.UTF-8"}, "pt_BR"},
      {{"pt-BR"}, "pt_BR"},
      {{"pt"}, "pt_BR"},  // the one Portuguese there is
      {{"pt_PT"}, "pt_BR"},
      {{"zh-Hans-CN"}, "zh_CN"},
      {{"zh-CN"}, "zh_CN"},
      {{"ja-JP"}, "ja"},
      {{"KO"}, "ko"},
      {{"uk_UA.UTF-8"}, "uk"},
      {{"sv", "fi", "nl_BE"}, "nl"},  // the first preference that has a catalogue
      {{"en_GB", "de"}, "en"},        // English asked for first is English
      {{"en-US", "ja"}, "en"},
      {{"sv"}, "en"},
      {{"C"}, "en"},
      {{""}, "en"},
      {{"-"}, "en"},
  };
  for (const Case& c : kCases) {
    const std::string shown = c.preferences.empty() ? "(none)" : c.preferences[0];
    EXPECT_EQ(SetLanguage(c.preferences), c.chosen) << shown;
    EXPECT_EQ(CurrentLanguage(), c.chosen) << shown;
  }
}

// Only a choice that changes the catalogue counts: what was made in the language is still good
// after any other.
TEST_F(TranslateTest, OnlyAChangedCatalogueCountsAsALanguageChange) {
  struct Case {
    std::vector<std::string> preferences;
    unsigned changes;
  };
  const Case kCases[] = {
      {{"de"}, 1}, {{"de_AT@euro"}, 0}, {{"de-CH", "fr"}, 0}, {{"pt-BR"}, 1},
      {{"pt"}, 0}, {{"sv"}, 1},         {{"C"}, 0},           {{}, 0},
      {{"ja"}, 1}, {{"en"}, 1},
  };
  for (const Case& c : kCases) {
    const unsigned before = LanguageChanges();
    SetLanguage(c.preferences);
    EXPECT_EQ(LanguageChanges() - before, c.changes)
        << (c.preferences.empty() ? "(none)" : c.preferences[0]);
  }
}

TEST_F(TranslateTest, EnvironmentIsReadInGettextsOrder) {
  struct Case {
    std::map<std::string, std::string> environment;
    const char* chosen;
  };
  const Case kCases[] = {
      {{}, "en"},
      {{{"LANGUAGE", "de"}}, "de"},  // with no locale at all, as a player may set it alone
      {{{"LANGUAGE", "sv:fr:de"}}, "fr"},
      {{{"LANGUAGE", "ja"}, {"LANG", "de_DE.UTF-8"}}, "ja"},
      {{{"LANGUAGE", "sv"}, {"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "ru"},
      {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
      {{{"LANG", "pl_PL.UTF-8"}}, "pl"},
      {{{"LANG", "de_DE@euro"}}, "de"},
      {{{"LC_ALL", "fr_FR@euro"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
      {{{"LANG", "en_US.UTF-8"}}, "en"},
      {{{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, "en"},  // an explicit C locale is untranslated
      {{{"LANGUAGE", "de"}, {"LANG", "POSIX"}}, "en"},
      {{{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, "de"},
  };
  for (const Case& c : kCases) {
    static const std::map<std::string, std::string>* s_environment;
    s_environment = &c.environment;
    const std::vector<std::string> preferences =
        LanguagesFromEnvironment([](const char* name) -> const char* {
          const auto found = s_environment->find(name);
          return found != s_environment->end() ? found->second.c_str() : nullptr;
        });
    std::string shown;
    for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
    EXPECT_EQ(SetLanguage(preferences), c.chosen) << shown;
  }
}

TEST_F(TranslateTest, TextsComeFromTheChosenCatalogueAndEnglishStaysAsWritten) {
  struct Case {
    const char* language;
    int status;
    const wchar_t* text;
  };
  const Case kCases[] = {
      {"en", StatusYourTurn, L"It's your turn."},      {"de", StatusYourTurn, L"Du bist am Zug."},
      {"fr", StatusYouMustPass, L"Vous devez passer"}, {"ru", StatusThinking, L"Думаю..."},
      {"ja", StatusYouMustPass, L"パスしてください"},  {"zh_CN", StatusYouWon, L"你赢了！"},
  };
  for (const Case& c : kCases) {
    SetLanguage({c.language});
    EXPECT_STREQ(StatusMessage(c.status), c.text) << c.language;
  }
  SetLanguage({"pl"});
  EXPECT_EQ(LevelMessage(4), L"Poziom 4");
  EXPECT_STREQ(Tr("About Korvalo"), "O programie Korvalo");
  EXPECT_STREQ(Tr("a text no catalogue has"), "a text no catalogue has");
  EXPECT_STREQ(TrW(L"a text no catalogue has"), L"a text no catalogue has");
  // The same translation twice is the same text, kept for the program's life.
  EXPECT_EQ(TrW(L"About Korvalo"), TrW(L"About Korvalo"));
}

TEST_F(TranslateTest, EveryCatalogueIsComplete) {
  // The program's own catalogues hold every text of the program (the po check holds each
  // catalogue to the template); here: each has all the status line's texts.
  ASSERT_GE(kCatalogueCount, 12u);
  for (size_t i = 0; i < kCatalogueCount; ++i) {
    SetLanguage({kCatalogues[i].code});
    for (int status : {0, 1, 2, 3, 4, 5, 7}) {
      SetLanguage({});
      const std::wstring english = StatusMessage(status);
      SetLanguage({kCatalogues[i].code});
      EXPECT_NE(StatusMessage(status), english) << kCatalogues[i].code << " " << status;
    }
  }
}

TEST_F(TranslateTest, ACatalogueThatDoesNotUnpackToWhatItSaysTranslatesNothing) {
  const Catalogue& real = kCatalogues[0];
  ASSERT_NE(CatalogueEntries(real), nullptr);
  const unsigned char noise[] = "not packed at all";
  const Catalogue damaged[] = {
      {"xx", noise, sizeof noise, 100, 1},                              // no zlib data
      {"xx", real.packed, real.packedSize / 2, real.size, real.count},  // cut short
      {"xx", real.packed, real.packedSize, real.size - 1, real.count},  // longer than it says
      {"xx", real.packed, real.packedSize, real.size, real.count + 1},  // fewer entries
      {"xx", real.packed, real.packedSize, real.size, real.count - 1},  // more entries
  };
  for (const Catalogue& catalogue : damaged) {
    EXPECT_EQ(CatalogueEntries(catalogue), nullptr)
        << catalogue.packedSize << " " << catalogue.size << " " << catalogue.count;
  }
}

TEST(Utf8, WidenAndNarrowRoundTripAndMalformedBytesShowAsReplacement) {
  const std::wstring text = L"Ça, Żółw, Ёж, パス, 흑 \U0001F600";
  EXPECT_EQ(Widen(Narrow(text.c_str()).c_str()), text);
  EXPECT_EQ(Narrow(L"Über"),
            "\xC3\x9C"
            "ber");
  EXPECT_EQ(Widen("a\xFF"
                  "b"),
            L"a\uFFFDb");
  EXPECT_EQ(Widen("a\xC3"), L"a\uFFFD");    // cut short at the end
  EXPECT_EQ(Widen("\xC0\xAF"), L"\uFFFD");  // an overlong slash
  EXPECT_EQ(Widen("\xED\xA0\x80"
                  "x"),
            L"\uFFFDx");  // a surrogate
  EXPECT_EQ(LanguageTag("pt_BR"), "pt-BR");
}

}  // namespace
