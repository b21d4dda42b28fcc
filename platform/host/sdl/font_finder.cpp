// The panel's fonts through fontconfig.
#include "platform/host/sdl/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The best sans-serif match for the language tag; false when fontconfig gives no readable face.
bool MatchFace(FcConfig* config, const std::string& tag, FontFace* face) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  if (!tag.empty()) {
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(tag.c_str()));
  }
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return false;
  FcChar8* file = nullptr;
  FcChar8* format = nullptr;
  int index = 0;
  bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr;
  // The rasteriser reads TrueType and OpenType outlines, not bitmap or Type 1 fonts.
  if (found && FcPatternGetString(match, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
      format != nullptr) {
    const char* name = reinterpret_cast<const char*>(format);
    found = std::strcmp(name, "TrueType") == 0 || std::strcmp(name, "CFF") == 0;
  }
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  if (found) {
    face->path = reinterpret_cast<const char*>(file);
    face->index = index;
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

std::string FontLanguageTag(const std::string& language) {
  std::string tag = language;
  for (char& c : tag) {
    c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return tag;
}

std::vector<FontFace> FindPanelFonts(const std::string& language) {
  std::vector<FontFace> faces;
  // A configuration of our own, let go of once the faces are known: fontconfig's shared one
  // would stay for the program's life. The system's caches make loading it quick.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return faces;
  for (const std::string& tag : {FontLanguageTag(language), std::string("en")}) {
    FontFace face;
    if (!MatchFace(config, tag, &face)) continue;
    const bool known = std::any_of(faces.begin(), faces.end(), [&](const FontFace& f) {
      return f.path == face.path && f.index == face.index;
    });
    if (!known) faces.push_back(face);
  }
  FcConfigDestroy(config);
  return faces;
}
