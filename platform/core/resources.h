// Resources compiled into the executable, found by (number, type) through the module handle.
// The build turns every file of res/ named TYPE_NUMBER_name.ext into an entry of the table, and
// one named TYPE_NUMBER_name.LANGUAGE.ext into the same resource in that language (a
// catalogue's code: "de", "pt_BR").
#pragma once

#include <cstddef>

#include "platform/core/win_types.h"

struct EmbeddedResource {
  const char* type;  // "BITMAP", "PNG", "ICON", ...
  unsigned id;
  const char* language;  // null for the resource of every language
  const unsigned char* data;
  size_t size;
};

struct Module {
  const EmbeddedResource* table;
  size_t count;
};

// The running program's module. Every program that links the platform supplies it: the build
// generates it from the program's res/ folder.
extern const Module kProgramModule;

// The running program's module.
HINSTANCE GetModuleHandle(const wchar_t* name);
HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxGetInstanceHandle();

// Finds a resource: a null type means a bitmap ("BITMAP"). The one of the player's language
// (CurrentLanguage) where there is one, else the one of every language; null when there is none.
const EmbeddedResource* FindEmbeddedResource(HINSTANCE module, unsigned id, const wchar_t* type);
// The same for the language of the given code ("pt_BR", "en").
const EmbeddedResource* FindEmbeddedResource(HINSTANCE module, unsigned id, const wchar_t* type,
                                             const char* language);
