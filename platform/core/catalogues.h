// The translations built into the program: one catalogue per language of po/, made from the
// catalogues at build time (tools/lang/make_catalogues.py), shared by the desktop and the browser.
// Each is kept packed; only a language the program speaks is unpacked.
#pragma once

#include <cstddef>

struct CatalogueEntry {
  const char* english;  // the msgid
  const char* text;     // its translation, UTF-8
};

struct Catalogue {
  const char* code;             // as the file is named: "de", "pt_BR"
  const unsigned char* packed;  // zlib: each English text and its translation, zero-ended, in
                                // the English texts' bytewise order
  size_t packedSize;
  size_t size;   // unpacked
  size_t count;  // entries
};

extern const Catalogue kCatalogues[];
extern const size_t kCatalogueCount;

// The catalogue's entries, sorted by english bytewise, unpacked at the first call for it; safe
// from any thread, and kept as long as the program runs. Null for a catalogue whose data does not
// unpack to what it says it holds.
const CatalogueEntry* CatalogueEntries(const Catalogue& catalogue);
