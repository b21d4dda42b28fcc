// The desktop program's command line.
#include "app/command_line.h"

#include <iterator>
#include <ostream>

#include "korvalo_version.h"
#include "platform/core/translate.h"

namespace {

// The line with its one %s replaced by the word.
std::string Format(const std::string& line, const std::string& word) {
  // Only the first %s is looked for, and the word goes in as plain text, so a percent sign the
  // player typed is never read as a format.
  const size_t at = line.find("%s");
  // A line without %s comes back unchanged and the word is dropped. With "no '%s'" the mark is at
  // 4: the first four characters are kept, the word follows, and the rest resumes at 6, past both
  // characters of the mark.
  return at == std::string::npos ? line : line.substr(0, at) + word + line.substr(at + 2);
}

// The help, a paragraph at a time so that each is translated whole.
const char* const kHelp[] = {
    TrLater("Usage: korvalo [--speak] [--help | --version]\n"
            "Reversi for one player: you play black against the computer.\n"),
    TrLater("  --speak        say every move aloud through the desktop's speech (as V does)\n"
            "  -h, --help     show this help and exit\n"
            "  --version      show the version and exit\n"),
    TrLater("Click a square with a dot to move there, or move the cursor with the arrow keys and "
            "play\n"
            "with Enter or Space. NEW (N) starts a game at a level from 1 to 6, PASS (P) lets the\n"
            "computer move, Ctrl+Z or Backspace takes a turn back and Ctrl+Y plays it again.\n"
            "The X button or Escape quits, F1 shows the About box.\n"),
    TrLater("Keys that answer aloud (with speech on): S the score, L the last\n"
            "move, G the squares where you may move, I the level, W whose turn it is. M turns "
            "sound on\n"
            "and off, V speech, H the high-contrast marks; they are kept in\n"
            "$XDG_CONFIG_HOME/korvalo/settings.\n"),
    TrLater("R reviews the game so far, and every game is reviewed when it ends: the verdict, then "
            "every\n"
            "move with its mark: best, an inaccuracy (1 to 4 discs lost against the best move), a\n"
            "mistake (5 to 10) or a blunder (11 or more), exact or estimated. J and K show the "
            "position\n"
            "of the next and the previous move with the best move marked; Escape goes back to the "
            "game.\n"
            "B marks and says the best move now. T says the statistics per level, kept in\n"
            "$XDG_STATE_HOME/korvalo/statistics; Delete asks to reset them (Y for yes). A game "
            "with a\n"
            "hint or an undo counts apart, as helped. F2 hides the panel beside the screen and "
            "shows it\n"
            "again.\n"),
    TrLater("The game in progress is kept in $XDG_STATE_HOME/korvalo/game "
            "(~/.local/state/korvalo/game\n"
            "when XDG_STATE_HOME is not set) after every move and comes back at the next start.\n"
            "Every end keeps your game, your own quit included; only a new game (a level chosen "
            "from\n"
            "NEW) replaces it.\n"),
    TrLater("Environment:\n"
            "  KORVALO_SCALE   enlargement of the window, 1 to 3 (default: the largest that fits)\n"
            "  XDG_STATE_HOME  where the game in progress is kept (default: ~/.local/state)\n"
            "  XDG_CONFIG_HOME where the settings are kept (default: ~/.config)\n"
            "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG  the language, in that order (default: "
            "English)\n"),
    TrLater("Without a display, run it under a virtual one: xvfb-run -a korvalo\n"
            "More in the manual page korvalo(6).\n"),
};

}  // namespace

// Works in two passes: the loop turns words into flags, and only a line understood to its end is
// answered. The order of the options therefore makes no difference. Texts are translated as they
// are written, so the language has to be set before the call, as main does.
CommandLineOutcome RunCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err) {
  bool help = false;
  bool version = false;
  bool speak = false;
  // Nothing is printed for a known option here, so "--help --bogus" gives the refusal alone,
  // without the help. Repeating an option merely sets its flag again.
  for (const std::string& word : args) {
    if (word == "--speak") {
      speak = true;
    } else if (word == "--help" || word == "-h") {
      help = true;
    } else if (word == "--version") {
      version = true;
    } else {
      // The first word not understood is refused before anything is answered.
      const bool option = word.size() > 1 && word[0] == '-';
      // TRANSLATORS: %s is the word as the player typed it.
      const char* line = option ? Tr("korvalo: unknown option '%s' (try --help)")
                                : Tr("korvalo: unexpected argument '%s' (try --help)");
      // A lone "-" and an empty word get the argument wording, since an option needs a dash and at
      // least one more character; "-x" gets the option wording.
      err << Format(line, word) << '\n';
      // The speech flag is left at its default of false, even if --speak came earlier: no game
      // follows.
      return {false, 2};
    }
  }
  // Help wins when both are asked for, and the version is then not printed.
  if (help) {
    // Each paragraph ends with its own newline, so the extra one before all but the first leaves a
    // blank line between them.
    for (size_t i = 0; i < std::size(kHelp); ++i) out << (i > 0 ? "\n" : "") << Tr(kHelp[i]);
    out << std::flush;
  } else if (version) {
    out << "korvalo " KORVALO_VERSION "\n" << std::flush;
  }
  // --speak alone still plays and gives {true, 0, true}; "--speak --version" gives {false, 0,
  // true}, and main returns the 0 before it looks at the speech flag.
  return {!help && !version, 0, speak};
}
