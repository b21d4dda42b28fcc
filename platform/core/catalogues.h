// The translations built into the program: one catalogue per language of po/, made from the
// catalogues at build time (tools/lang/make_catalogues.py), shared by the desktop and the browser.
#pragma once

#include <cstddef>

struct CatalogueEntry {
  const char* english;  // the msgid
  const char* text;     // its translation, UTF-8
};

struct Catalogue {
  const char* code;               // as the file is named: "de", "pt_BR"
  const CatalogueEntry* entries;  // sorted by english, bytewise
  size_t count;
};

extern const Catalogue kCatalogues[];
extern const size_t kCatalogueCount;
