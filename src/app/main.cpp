// The program: the one application object, run on the desktop's SDL window or, built for the
// browser, on the page's canvas.
#include <ctime>

#include "app/game_app.h"
#include "platform/threads.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_host.h"
using ProgramHost = CWebHost;
#else
#include "platform/sdl/sdl_host.h"
using ProgramHost = CSdlHost;
#endif

namespace {
CGameApp theApp;
}  // namespace

int main() {
  Random_Seed(static_cast<unsigned>(std::time(nullptr)));  // a new set of flip styles each run
  ProgramHost host;
  return AfxWinMain(&theApp, &host);
}
