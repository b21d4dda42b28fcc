// The player's language. Every text the player reads or hears passes through Tr (or TrW for the
// wide texts of the window system and the status line), with the English text as its key;
// xgettext collects the calls (keywords Tr, TrW and TrLater) into po/korvalo.pot.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// The text in the player's language, or the English one where the language has none. The
// answer lives as long as the program.
const char* Tr(const char* english);
const wchar_t* TrW(const wchar_t* english);

// Marks a text kept in a table for translation; whoever shows it passes it through Tr or TrW.
#define TrLater(english) english

// Chooses the language from the player's preferences, best first, each a locale name as the
// environment gives it ("pt_BR.UTF-8", "de_AT@euro", "de") or a browser's language tag ("pt-BR",
// "zh-Hans-CN"). A preference matches a catalogue of the same language and country, else one of
// the same language. English where none matches. Returns the chosen catalogue's code ("de",
// "pt_BR"), "en" for English. Safe while another thread translates.
std::string SetLanguage(const std::vector<std::string>& preferences);
// The code of the chosen language; "en" until one is chosen.
std::string CurrentLanguage();
// How many times SetLanguage has changed the chosen language (choosing the one already chosen
// is no change). Whoever keeps words or pictures made in the player's language keeps the count
// they were made at and makes them again once it differs. Cheap, from any thread.
unsigned LanguageChanges();
// The language's tag for a page or a document: "pt-BR" for pt_BR.
std::string LanguageTag(const std::string& code);

// The player's preferences in gettext's order: LANGUAGE (a colon-separated list), then the
// first of LC_ALL, LC_MESSAGES and LANG that is set. LANGUAGE counts even where no locale is
// set, so LANGUAGE=de alone chooses German; an explicit "C" or "POSIX" locale asks for the
// untranslated texts and outweighs it, as it does in gettext.
std::vector<std::string> LanguagesFromEnvironment(const char* (*getEnv)(const char* name));

// A text's parts named in braces ("{place}", "{cause}"), each filled in with its value; a
// translation keeps the braces' words and may move them. An empty value takes its brackets with
// it: "cannot use {place} ({cause})" without a cause reads "cannot use /x".
struct TextPart {
  const char* name;
  const std::string& value;
};
std::string FillParts(const char* text, std::initializer_list<TextPart> parts);

// UTF-8 to wide characters (one per code point); a malformed sequence becomes U+FFFD, so it is
// drawn as the font's placeholder rather than vanishing.
std::wstring Widen(const char* utf8);
std::string Narrow(const wchar_t* text);
