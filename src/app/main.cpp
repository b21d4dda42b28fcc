// The desktop program: the one application object, run on the SDL window.
#include <ctime>

#include "app/game_app.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/threads/threads.h"

namespace {
CGameApp theApp;
}  // namespace

int main() {
  Random_Seed(static_cast<unsigned>(std::time(nullptr)));  // a new set of flip styles each run
  CSdlHost host;
  return AfxWinMain(&theApp, &host);
}
