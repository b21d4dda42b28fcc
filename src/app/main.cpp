// The desktop program: its options, then the one application object, run on the SDL window.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "korvalo_version.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/threads/threads.h"

namespace {
CGameApp theApp;
}  // namespace

int main(int argc, char** argv) {
  const CommandLineOutcome options =
      RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  if (!options.play) return options.status;
  Random_Seed(static_cast<unsigned>(std::time(nullptr)));  // a new set of flip styles each run
  CSdlHost host(KORVALO_APP_ID);
  return AfxWinMain(&theApp, &host);
}
