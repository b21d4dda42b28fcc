// Lookup of the resources that the build compiled into the program.
#include "platform/core/resources.h"

#include <cstring>
#include <string>

#include "platform/core/translate.h"

// Finds built-in resources by scanning the module's table in order for number, type and language.
// The three handle functions return the same module's address, and the lookup without a language
// passes the current one's code to the lookup that does the search.
HINSTANCE GetModuleHandle(const wchar_t*) { return &kProgramModule; }
HINSTANCE AfxGetResourceHandle() { return &kProgramModule; }
HINSTANCE AfxGetInstanceHandle() { return &kProgramModule; }

namespace {
// Resource types are plain ASCII names; compare a wide name with a narrow one.
bool SameType(const char* narrow, const wchar_t* wide) {
  for (; *narrow && *wide; ++narrow, ++wide) {
    if (static_cast<wchar_t>(static_cast<unsigned char>(*narrow)) != *wide) return false;
  }
  // Both must end together, so "PNG" does not match "PNGX".
  return *narrow == 0 && *wide == 0;
}
}  // namespace

const EmbeddedResource* FindEmbeddedResource(HINSTANCE module, unsigned id, const wchar_t* type,
                                             const char* language) {
  if (module == nullptr) return nullptr;
  const EmbeddedResource* everyLanguage = nullptr;
  for (size_t i = 0; i < module->count; ++i) {
    const EmbeddedResource& r = module->table[i];
    if (r.id != id) continue;
    if (type == nullptr ? std::strcmp(r.type, "BITMAP") != 0 : !SameType(r.type, type)) continue;
    if (r.language == nullptr) {
      // The first such entry is only kept as the fallback: one in the wanted language may still
      // follow.
      if (everyLanguage == nullptr) everyLanguage = &r;
    } else if (language != nullptr && std::strcmp(r.language, language) == 0) {
      // Codes must match exactly: "pt" does not find "pt_BR".
      return &r;
    }
  }
  return everyLanguage;
}

const EmbeddedResource* FindEmbeddedResource(HINSTANCE module, unsigned id, const wchar_t* type) {
  return FindEmbeddedResource(module, id, type, CurrentLanguage().c_str());
}
