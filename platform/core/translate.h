// The player's language. Every text the player reads or hears passes through Tr, with the
// English text as its key; xgettext collects the calls (keyword Tr) into po/korvalo.pot.
#pragma once

// The text in the player's language, or the English one where the language has none. The
// answer lives as long as the program.
const char* Tr(const char* english);
