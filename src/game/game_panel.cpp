// What the player means by the controls beside the screen (the desktop's panel, the page's
// controls): each intent does what its key does, in the same state checks.
#include "game/game.h"

void CGame::OnIntent(int intent, int /*value*/) {
  switch (intent) {
    case kIntentUndo:
      Undo();
      break;
    case kIntentRedo:
      Redo();
      break;
    default:
      break;  // an intent this game does not know, or one its host handles (help)
  }
}
