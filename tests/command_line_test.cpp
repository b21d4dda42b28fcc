// The desktop program's options: what each prints, where, and the exit status it asks for.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "korvalo_version.h"

namespace {

// What one run yields, with the two streams kept apart so that a test can tell an answer on out
// from an error on err.
struct Answer {
  CommandLineOutcome outcome;
  std::string out;
  std::string err;
};

Answer RunWith(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const CommandLineOutcome outcome = RunCommandLine(args, out, err);
  // The streams are read only once the call has returned, so the strings hold all that it wrote.
  return {outcome, out.str(), err.str()};
}

TEST(CommandLine, NoArgumentsPlay) {
  const Answer answer = RunWith({});
  EXPECT_TRUE(answer.outcome.play);
  EXPECT_FALSE(answer.outcome.speak);
  // The joined text is empty only if both streams are, so one check covers the two.
  EXPECT_EQ(answer.out + answer.err, "");
}

TEST(CommandLine, SpeakPlaysWithSpeechOn) {
  const Answer answer = RunWith({"--speak"});
  EXPECT_TRUE(answer.outcome.play);
  EXPECT_TRUE(answer.outcome.speak);
  EXPECT_EQ(answer.out + answer.err, "");
}

TEST(CommandLine, HelpAndVersionAnswerAndEndWithStatusZero) {
  struct Case {
    std::vector<std::string> args;
    bool help;  // otherwise the version line
  };
  // Help wins over the version even when it comes second, and a repeated --version still prints
  // its line once.
  const Case kCases[] = {
      {{"--help"}, true},
      {{"-h"}, true},
      {{"--version"}, false},
      {{"--version", "--help"}, true},
      {{"--version", "--version"}, false},
  };
  for (const Case& c : kCases) {
    const Answer answer = RunWith(c.args);
    // The first argument labels a failure, so a row here needs at least one.
    EXPECT_FALSE(answer.outcome.play) << c.args[0];
    EXPECT_EQ(answer.outcome.status, 0) << c.args[0];
    EXPECT_EQ(answer.err, "") << c.args[0];
    if (c.help) {
      // Searching backwards from position 0 can match only at the very start, so 0 means that the
      // text begins with the usage line.
      EXPECT_EQ(answer.out.rfind("Usage: korvalo [--speak] [--help | --version]\n", 0), 0u)
          << answer.out;
      // Each piece is looked for on its own, in no set order. The line breaks inside the pieces
      // count too, so wrapping the help text differently fails here.
      for (const char* listed : {"--version", "--speak", "KORVALO_SCALE", "xvfb-run", "korvalo(6)",
                                 "\nThe X button or Escape quits, F1 shows the About box.\n",
                                 "\nEvery end keeps your game, your own quit included; only a "
                                 "new game (a level chosen from\nNEW) replaces it.\n",
                                 "\nKeys that answer aloud (with speech on): S the score, L the "
                                 "last\nmove,",
                                 "\nB marks and says the best move now. T says the statistics "
                                 "per level, kept in\n$XDG_STATE_HOME/korvalo/statistics; "
                                 "Delete asks to reset them (Y for yes). A game with a\nhint "
                                 "or an undo counts apart, as helped. F2 hides the panel beside "
                                 "the screen and shows it\nagain.\n",
                                 "a\nmistake (5 to 10) or a blunder (11 or more), exact or "
                                 "estimated."}) {
        EXPECT_NE(answer.out.find(listed), std::string::npos) << listed;
      }
      // The desktop's help: there is no page beside the screen to speak of.
      EXPECT_EQ(answer.out.find("the page's"), std::string::npos) << answer.out;
    } else {
      // The literals are joined at compile time, so KORVALO_VERSION must be a string literal.
      EXPECT_EQ(answer.out, "korvalo " KORVALO_VERSION "\n");
    }
  }
}

TEST(CommandLine, AnythingElseIsOneLineNamingItAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // A wrong argument beats --help on either side of it. A lone dash and an empty string count as
  // arguments, not options, and -v is no short form of --version.
  const Case kCases[] = {
      {{"--bogus"}, "korvalo: unknown option '--bogus' (try --help)\n"},
      {{"-v"}, "korvalo: unknown option '-v' (try --help)\n"},
      {{"--help", "--bogus"}, "korvalo: unknown option '--bogus' (try --help)\n"},
      {{"board.txt", "--help"}, "korvalo: unexpected argument 'board.txt' (try --help)\n"},
      {{"-"}, "korvalo: unexpected argument '-' (try --help)\n"},
      {{""}, "korvalo: unexpected argument '' (try --help)\n"},
  };
  for (const Case& c : kCases) {
    const Answer answer = RunWith(c.args);
    // The expected error labels the row, since the first argument may be empty or, as in --help
    // --bogus, not the one at fault.
    EXPECT_FALSE(answer.outcome.play) << c.error;
    EXPECT_EQ(answer.outcome.status, 2) << c.error;
    EXPECT_EQ(answer.out, "") << c.error;
    EXPECT_EQ(answer.err, c.error);
  }
}

}  // namespace
