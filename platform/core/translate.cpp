// The player's language: English, the language every text is written in.
#include "platform/core/translate.h"

const char* Tr(const char* english) { return english; }
