// The player's language: the catalogue chosen from the player's preferences, and the lookups of
// the English texts in it.
#include "platform/core/translate.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/catalogues.h"
#include "platform/core/inflate.h"

namespace {

// A catalogue unpacked: its texts, and the entries that point into them (none when its data is
// damaged: it then translates nothing).
struct Unpacked {
  const Catalogue* catalogue = nullptr;
  std::string texts;
  std::vector<CatalogueEntry> entries;
};

// Null is English. Written when the player's language changes, read by every thread that
// translates; an unpacked catalogue never goes away, so a pointer read once stays good.
std::atomic<const Unpacked*> s_catalogue{nullptr};
// Counted after the catalogue is stored: a thread that sees the new count translates with the
// new catalogue.
std::atomic<unsigned> s_changes{0};

// The entries of the unpacked texts, which hold exactly `count` of them in the English texts'
// order; false otherwise.
bool SplitEntries(const std::string& texts, size_t count, std::vector<CatalogueEntry>* entries) {
  entries->clear();
  size_t start = 0;
  while (start < texts.size()) {
    const size_t englishEnd = texts.find('\0', start);
    if (englishEnd == std::string::npos) return false;
    const size_t textEnd = texts.find('\0', englishEnd + 1);
    if (textEnd == std::string::npos) return false;
    entries->push_back({texts.c_str() + start, texts.c_str() + englishEnd + 1});
    start = textEnd + 1;
  }
  if (entries->size() != count) return false;
  for (size_t i = 1; i < count; ++i) {
    if (std::strcmp((*entries)[i - 1].english, (*entries)[i].english) >= 0) return false;
  }
  return true;
}

// Unpacked once each, under the lock; the map's nodes never move and none is removed, so the
// texts and the entries into them stay where they are.
const Unpacked& Unpack(const Catalogue& catalogue) {
  static std::mutex lock;
  static std::map<const Catalogue*, Unpacked> unpacked;
  std::lock_guard<std::mutex> guard(lock);
  auto found = unpacked.find(&catalogue);
  if (found != unpacked.end()) return found->second;
  Unpacked& made = unpacked[&catalogue];
  made.catalogue = &catalogue;
  if (!Inflate(catalogue.packed, catalogue.packedSize, catalogue.size, &made.texts) ||
      !SplitEntries(made.texts, catalogue.count, &made.entries)) {
    made.entries.clear();
  }
  return made;
}

const char* Lookup(const Unpacked* catalogue, const char* english) {
  if (catalogue == nullptr || english == nullptr) return english;
  const std::vector<CatalogueEntry>& entries = catalogue->entries;
  const auto found = std::lower_bound(
      entries.begin(), entries.end(), english,
      [](const CatalogueEntry& e, const char* key) { return std::strcmp(e.english, key) < 0; });
  return found != entries.end() && std::strcmp(found->english, english) == 0 ? found->text
                                                                             : english;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "pt_BR.UTF-8@euro" or "pt-BR" to its language ("pt") and country ("br"), both lower case. A
// browser's script subtag ("zh-Hans-CN") is passed over: a two-letter or three-digit part is the
// country.
void SplitPreference(const std::string& preference, std::string* language, std::string* country) {
  // Encoding and modifier go first, so that their own hyphens and letters are not taken for a
  // country.
  std::string name = preference.substr(0, preference.find_first_of(".@"));
  std::replace(name.begin(), name.end(), '-', '_');
  name = Lower(name);
  const size_t first = name.find('_');
  *language = name.substr(0, first);
  country->clear();
  size_t start = first;
  // For "zh_hans_cn" the four-letter "hans" is skipped and "cn" is taken. A name without an
  // underscore never enters the loop and keeps an empty country.
  while (start != std::string::npos) {
    const size_t next = name.find('_', start + 1);
    const std::string part =
        name.substr(start + 1, next == std::string::npos ? next : next - start - 1);
    if (part.size() == 2 ||
        (part.size() == 3 && std::isdigit(static_cast<unsigned char>(part[0])))) {
      *country = part;
      break;
    }
    start = next;
  }
}

// An exact match of language and country wins; otherwise the first catalogue of that language in
// table order serves, so "pt_PT" can fall back to "pt_BR". Null means the language has no
// catalogue.
const Catalogue* Find(const std::string& preference) {
  std::string language;
  std::string country;
  SplitPreference(preference, &language, &country);
  if (language.empty()) return nullptr;
  const Catalogue* sameLanguage = nullptr;
  for (size_t i = 0; i < kCatalogueCount; ++i) {
    std::string catalogueLanguage;
    std::string catalogueCountry;
    SplitPreference(kCatalogues[i].code, &catalogueLanguage, &catalogueCountry);
    if (catalogueLanguage != language) continue;
    if (catalogueCountry == country) return &kCatalogues[i];
    if (sameLanguage == nullptr) sameLanguage = &kCatalogues[i];
  }
  return sameLanguage;
}

// The split has already removed the encoding and lowered the case, so "C.UTF-8" counts as English
// too.
bool IsEnglish(const std::string& preference) {
  std::string language;
  std::string country;
  SplitPreference(preference, &language, &country);
  return language == "en" || language == "c" || language == "posix";
}

}  // namespace

const CatalogueEntry* CatalogueEntries(const Catalogue& catalogue) {
  const Unpacked& unpacked = Unpack(catalogue);
  return unpacked.entries.empty() ? nullptr : unpacked.entries.data();
}

const char* Tr(const char* english) { return Lookup(s_catalogue.load(), english); }

const wchar_t* TrW(const wchar_t* english) {
  if (english == nullptr) return nullptr;
  const Unpacked* catalogue = s_catalogue.load();
  if (catalogue == nullptr) return english;
  const std::string key = Narrow(english);
  const char* text = Lookup(catalogue, key.c_str());
  if (text == key.c_str()) return english;
  // Each translation is widened once; the map's nodes never move, so the answer lives as long
  // as the program.
  static std::mutex lock;
  static std::map<const char*, std::wstring> widened;
  std::lock_guard<std::mutex> guard(lock);
  auto found = widened.find(text);
  if (found == widened.end()) found = widened.emplace(text, Widen(text)).first;
  return found->second.c_str();
}

std::string SetLanguage(const std::vector<std::string>& preferences) {
  const Catalogue* chosen = nullptr;
  for (const std::string& preference : preferences) {
    // English asked for before any catalogue is English: it has no catalogue of its own.
    if (IsEnglish(preference)) break;
    chosen = Find(preference);
    if (chosen != nullptr) break;
  }
  const Unpacked* unpacked = chosen != nullptr ? &Unpack(*chosen) : nullptr;
  if (s_catalogue.exchange(unpacked) != unpacked) s_changes.fetch_add(1);
  return chosen != nullptr ? chosen->code : "en";
}

std::string CurrentLanguage() {
  const Unpacked* catalogue = s_catalogue.load();
  return catalogue != nullptr ? catalogue->catalogue->code : "en";
}

unsigned LanguageChanges() { return s_changes.load(); }

std::string LanguageTag(const std::string& code) {
  std::string tag = code;
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

// Lists the preferences in order, LANGUAGE before the locale. The first non-empty variable of the
// three gives the locale; an empty one counts as unset.
std::vector<std::string> LanguagesFromEnvironment(const char* (*getEnv)(const char* name)) {
  auto value = [getEnv](const char* name) {
    const char* text = getEnv(name);
    return std::string(text != nullptr ? text : "");
  };
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = value(name);
    if (!locale.empty()) break;
  }
  std::vector<std::string> preferences;
  // A plain C or POSIX locale switches LANGUAGE off. The comparison is exact, so "C.UTF-8" still
  // lets LANGUAGE be read.
  if (locale == "C" || locale == "POSIX") return {locale};
  const std::string list = value("LANGUAGE");
  size_t start = 0;
  while (start <= list.size()) {
    // The last part has no colon after it, so the minimum turns npos into the list's length and
    // the next start ends the loop. Empty parts are dropped: "de::fr" gives "de" and "fr".
    const size_t end = std::min(list.find(':', start), list.size());
    if (end > start) preferences.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  if (!locale.empty()) preferences.push_back(locale);
  return preferences;
}

std::string FillParts(const char* text, std::initializer_list<TextPart> parts) {
  std::string line = text;
  for (const TextPart& part : parts) {
    const std::string bracketed = std::string(" (") + part.name + ")";
    std::string::size_type at = line.find(bracketed);
    if (part.value.empty() && at != std::string::npos) {
      line.erase(at, bracketed.size());
      continue;
    }
    at = line.find(part.name);
    if (at != std::string::npos) line.replace(at, std::string(part.name).size(), part.value);
  }
  return line;
}

// Decodes one code point into each wchar_t and puts U+FFFD in place of malformed input, so it
// never fails. Null gives an empty text.
std::wstring Widen(const char* utf8) {
  std::wstring text;
  if (utf8 == nullptr) return text;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != 0) {
    const unsigned char lead = *p;
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0) {
      text.push_back(L'\uFFFD');
      ++p;
      continue;
    }
    // The mask keeps the payload bits of the lead byte. For E2 82 AC it leaves 2, and the two
    // following bytes make that 0x82 and then 0x20AC.
    uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    int taken = 1;
    for (; taken <= extra; ++taken) {
      // The terminating zero is no continuation byte either, so a sequence cut short at the end of
      // the text stops here without reading past it.
      if ((p[taken] & 0xC0) != 0x80) break;
      code = (code << 6) | (p[taken] & 0x3F);
    }
    // The smallest code each length may carry; C0 80 decodes to 0, below 0x80, and is replaced as
    // overlong.
    static const uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    const bool whole = taken == extra + 1;
    const bool valid =
        whole && code >= kLeast[extra] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    text.push_back(valid ? static_cast<wchar_t>(code) : L'\uFFFD');
    // After a broken sequence, reading resumes at the byte that broke it, which may begin a good
    // character.
    p += whole ? taken : std::max(taken, 1);
  }
  return text;
}

std::string Narrow(const wchar_t* text) {
  std::string utf8;
  if (text == nullptr) return utf8;
  for (const wchar_t* c = text; *c != 0; ++c) {
    uint32_t code = static_cast<uint32_t>(*c);
    // Surrogates and values beyond Unicode are replaced before the length is chosen, so they come
    // out as the three bytes of U+FFFD.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
      utf8.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      utf8.push_back(static_cast<char>(0xE0 | (code >> 12)));
      utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      utf8.push_back(static_cast<char>(0xF0 | (code >> 18)));
      utf8.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return utf8;
}
