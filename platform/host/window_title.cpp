// The window's title for each state of the game that the screen does not show.
#include "platform/host/window_title.h"

#include "platform/core/translate.h"

std::string WindowTitle(const std::string& program, const HostGameState& state) {
  // A second copy plays but keeps nothing: the other copy keeps its game.
  const char* words = state.paused && !state.keeping ? Tr("paused, game not kept")
                      : state.paused                 ? Tr("paused")
                      : !state.keeping               ? Tr("game not kept")
                                                     : nullptr;
  return words == nullptr ? program : program + " \u2013 " + words;
}
