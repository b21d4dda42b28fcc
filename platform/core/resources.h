// Resources compiled into the executable, found by (number, type) through the module handle.
// The build turns every file of res/ named TYPE_NUMBER_name.ext into an entry of the table.
#pragma once

#include <cstddef>

#include "platform/core/win_types.h"

struct EmbeddedResource {
  const char* type;  // "BITMAP", "PNG", "ICON", ...
  unsigned id;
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

// Finds a resource: a null type means a bitmap ("BITMAP"). Null when there is none.
const EmbeddedResource* FindEmbeddedResource(HINSTANCE module, unsigned id, const wchar_t* type);
