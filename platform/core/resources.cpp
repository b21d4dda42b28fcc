// Lookup of the resources that the build compiled into the program.
#include "platform/core/resources.h"

#include <cstring>

HINSTANCE GetModuleHandle(const wchar_t*) { return &kProgramModule; }
HINSTANCE AfxGetResourceHandle() { return &kProgramModule; }
HINSTANCE AfxGetInstanceHandle() { return &kProgramModule; }

namespace {
// Resource types are plain ASCII names; compare a wide name with a narrow one.
bool SameType(const char* narrow, const wchar_t* wide) {
  for (; *narrow && *wide; ++narrow, ++wide) {
    if (static_cast<wchar_t>(static_cast<unsigned char>(*narrow)) != *wide) return false;
  }
  return *narrow == 0 && *wide == 0;
}
}  // namespace

const EmbeddedResource* FindEmbeddedResource(HINSTANCE module, unsigned id, const wchar_t* type) {
  if (module == nullptr) return nullptr;
  for (size_t i = 0; i < module->count; ++i) {
    const EmbeddedResource& r = module->table[i];
    if (r.id != id) continue;
    if (type == nullptr ? std::strcmp(r.type, "BITMAP") == 0 : SameType(r.type, type)) return &r;
  }
  return nullptr;
}
