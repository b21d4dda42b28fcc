// The program: its options, then the one application object, run on the desktop's SDL window or,
// built for the browser, on the page's canvas.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "korvalo_version.h"
#include "platform/core/translate.h"
#include "platform/threads/threads.h"
#ifdef __EMSCRIPTEN__
#include "platform/host/web/web_host.h"
#include "platform/host/web/web_store.h"
#else
#include <iostream>

#include "platform/host/sdl/sdl_host.h"
#include "platform/store/file_store.h"
#endif

namespace {
CGameApp theApp;
}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  // The language of the browser's preferences, which the page then speaks too.
  FollowPageLanguages(WebPageLanguages());
#else
  SetLanguage(
      LanguagesFromEnvironment([](const char* name) -> const char* { return std::getenv(name); }));
#endif
#ifdef __EMSCRIPTEN__
  // A page has no command line: the program plays. Without the options' streams the C++ library's
  // streams and locales stay out of the page's program.
  static_cast<void>(argc);
  static_cast<void>(argv);
  const CommandLineOutcome options{true, 0};
#else
  const CommandLineOutcome options =
      RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  if (!options.play) return options.status;
#endif
  Random_Seed(static_cast<unsigned>(std::time(nullptr)));  // a new set of flip styles each run
#ifdef __EMSCRIPTEN__
  // The game in progress is kept in the site's own storage, through the page.
  CWebGameStore store;
  SetGameStore(&store);
  CWebGameStore statistics(WebKept::Statistics);
  SetStatisticsStore(&statistics);
  CWebHost host;
#else
  // The game in progress is kept in the user's state folder between runs.
  CFileGameStore store;
  SetGameStore(&store);
  // The statistics per level beside it.
  CFileStatisticsStore statistics;
  SetStatisticsStore(&statistics);
  CSdlHost host(KORVALO_APP_ID);
  if (options.speak) host.SpeakFromStart();
#endif
  const int status = AfxWinMain(&theApp, &host);
#ifndef __EMSCRIPTEN__
  // The game is written and its window gone: the kept game's lock goes first, before the host's
  // speech and sound end.
  store.Release();
#endif
  return status;
}
