// Where the panel's fonts are: asked of fontconfig at run time, so the panel uses the fonts the
// system has (DejaVu Sans for Latin and Cyrillic, Noto Sans CJK for Japanese, Korean and
// Chinese, from Debian's font packages).
#pragma once

#include <string>
#include <vector>

#include "platform/host/sdl/panel_font.h"

// fontconfig's language tag for a catalogue's code: "zh_CN" is "zh-cn".
std::string FontLanguageTag(const std::string& language);
// The sans-serif face fontconfig likes best for the language, then the one it likes best for
// Latin text, each once; only faces the panel's rasteriser reads (TrueType, OpenType). Empty
// when fontconfig finds none.
std::vector<FontFace> FindPanelFonts(const std::string& language);
