// The desktop program's command line.
#include "app/command_line.h"

#include <ostream>

#include "korvalo_version.h"

namespace {

const char kHelp[] =
    "Usage: korvalo [--help | --version]\n"
    "Reversi for one player: you play black against the computer.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Click a square with a dot to move there, or move the cursor with the arrow keys and play\n"
    "with Enter or Space. NEW (N) starts a game at a level from 1 to 6, PASS (P) lets the\n"
    "computer move, Ctrl+Z or Backspace takes a turn back and Ctrl+Y plays it again.\n"
    "The X button or Escape quits, F1 shows the About box.\n"
    "\n"
    "The game in progress is kept in $XDG_STATE_HOME/korvalo/game (~/.local/state/korvalo/game\n"
    "when XDG_STATE_HOME is not set) after every move and comes back at the next start.\n"
    "Every end keeps your game, your own quit included; only a new game (a level chosen from\n"
    "NEW) replaces it.\n"
    "\n"
    "Environment:\n"
    "  KORVALO_SCALE   enlargement of the window, 1 to 3 (default: the largest that fits)\n"
    "  XDG_STATE_HOME  where the game in progress is kept (default: ~/.local/state)\n"
    "\n"
    "Without a display, run it under a virtual one: xvfb-run -a korvalo\n"
    "More in the manual page korvalo(6).\n";

}  // namespace

CommandLineOutcome RunCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err) {
  bool help = false;
  bool version = false;
  for (const std::string& word : args) {
    if (word == "--help" || word == "-h") {
      help = true;
    } else if (word == "--version") {
      version = true;
    } else {
      // The first word not understood is refused before anything is answered.
      const bool option = word.size() > 1 && word[0] == '-';
      err << "korvalo: " << (option ? "unknown option '" : "unexpected argument '") << word
          << "' (try --help)\n";
      return {false, 2};
    }
  }
  if (help) {
    out << kHelp << std::flush;
  } else if (version) {
    out << "korvalo " KORVALO_VERSION "\n" << std::flush;
  }
  return {!help && !version, 0};
}
