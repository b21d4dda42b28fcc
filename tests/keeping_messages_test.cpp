// What the game says when it cannot keep its game, word for word: one line per problem a store
// can name, with its place and cause, and the lines for a record the game refused.
#include "control/keeping_messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Every row is run with the same place, /s/k, and the same cause, Oops, so the expected text also
// pins which of the two a problem uses: FolderUnusable shows both, FolderNotOwned only the place,
// StorageBlocked only the cause, and HeldByAnother neither, though both are passed in.
TEST(KeepingMessages, EachProblemIsSaidInItsOwnWordsWithItsPlaceAndCause) {
  struct Case {
    StoreProblem problem;
    const char* said;
  };
  // None belongs in the table too: it must give an empty line even when a place and a cause are
  // filled in.
  const Case cases[] = {
      {StoreProblem::None, ""},
      {StoreProblem::NoFolder,
       "korvalo: games are not kept: no folder to keep games in: neither XDG_STATE_HOME nor HOME "
       "is an absolute path"},
      {StoreProblem::FolderUnusable, "korvalo: games are not kept: cannot use /s/k (Oops)"},
      {StoreProblem::FolderNotOwned,
       "korvalo: games are not kept: the folder /s/k belongs to another user"},
      {StoreProblem::FolderOpenToOthers,
       "korvalo: games are not kept: others may write in the folder /s/k"},
      {StoreProblem::HeldByAnother,
       "korvalo: another copy of the game is running and keeps its game; this copy plays but "
       "does not keep its game"},
      {StoreProblem::StorageBlocked,
       "korvalo: games are not kept: the site's storage is blocked (Oops)"},
      {StoreProblem::NoWebLocks,
       "korvalo: games are not kept: this browser cannot tell whether another page keeps its "
       "game (no Web Locks)"},
      {StoreProblem::NoLock, "korvalo: games are not kept: the browser gave no lock (Oops)"},
      {StoreProblem::NoClaimAnswer,
       "korvalo: games are not kept: the browser did not say in time whether another page keeps "
       "its game"},
      {StoreProblem::PageCannotKeep, "korvalo: games are not kept: the page cannot keep games"},
      {StoreProblem::NoWriter, "korvalo: games are not kept: no thread to write them (Oops)"},
      {StoreProblem::NotAFile,
       "korvalo: games are not kept this run: /s/k is not a plain file, and is left as it is"},
      {StoreProblem::CannotRead,
       "korvalo: games are not kept this run: the kept game /s/k cannot be read (Oops), and is "
       "left as it is"},
      {StoreProblem::CannotWrite,
       "korvalo: the game in progress cannot be kept: cannot write /s/k (Oops)"},
      {StoreProblem::NoLongerHeld,
       "korvalo: the game in progress cannot be kept: this page no longer keeps it"},
      {StoreProblem::CannotSetAside, "korvalo: the kept game cannot be set aside as /s/k (Oops)"},
  };
  // Collects the expected texts, not the returned ones. Two rows with the same words would
  // collapse into one entry and leave the set too small for the count below.
  std::set<std::string> lines;
  for (const Case& c : cases) {
    // Puts the problem's number into a failure report, to tell which row failed.
    SCOPED_TRACE(static_cast<int>(c.problem));
    EXPECT_EQ(KeepingFailureMessage(StoreFailure{c.problem, "/s/k", "Oops"}), c.said);
    lines.insert(c.said);
  }
  // The right side is the number of problems as long as they are numbered from 0 without gaps and
  // CannotSetAside is the last. The 17 rows, with None's empty text counted as one, match a
  // CannotSetAside of 16. A problem added before it raises the count and fails here until it has a
  // row with its own words; one added after it needs this bound moved.
  EXPECT_EQ(lines.size(), static_cast<size_t>(StoreProblem::CannotSetAside) + 1)
      << "every problem has words of its own";
}

// With an empty cause the space before the brackets goes as well, so the line ends right after the
// place.
TEST(KeepingMessages, ACauseTheSystemDidNotGiveLeavesOutItsBrackets) {
  EXPECT_EQ(KeepingFailureMessage(StoreFailure{StoreProblem::CannotWrite, "korvalo.game", ""}),
            "korvalo: the game in progress cannot be kept: cannot write korvalo.game");
}

// The failure passed here is the outcome of setting the record aside: None means it worked, and
// the place is then the name the record now has. The first argument is the reason for the refusal.
TEST(KeepingMessages, ARefusedRecordIsSaidSetAsideOnlyWhenItWas) {
  EXPECT_EQ(
      RefusedRecordMessage("no end line", StoreFailure{StoreProblem::None, "/s/game.bad", ""}),
      "korvalo: the kept game could not be brought back (no end line); it is set aside as "
      "/s/game.bad");
  // Two causes appear in one line, each in its own brackets: first why the record was refused,
  // then why it could not be moved.
  EXPECT_EQ(RefusedRecordMessage("no end line", StoreFailure{StoreProblem::CannotSetAside,
                                                             "/s/game.bad", "Is a directory"}),
            "korvalo: the kept game could not be brought back (no end line) nor set aside as "
            "/s/game.bad (Is a directory); it is left as it is, and games are not kept this run");
}

TEST(KeepingMessages, TheStatisticsSayOnlyWhatTheGamesLineHasNotSaid) {
  // Claimed with the game: its line already tells why neither is kept.
  for (StoreProblem problem : {StoreProblem::NoFolder, StoreProblem::HeldByAnother,
                               StoreProblem::NoWebLocks, StoreProblem::StorageBlocked}) {
    // An empty string means there is nothing to say, even with a place and a cause given.
    EXPECT_EQ(StatisticsFailureMessage(StoreFailure{problem, "/s", "Oops"}), "");
  }
  EXPECT_EQ(StatisticsFailureMessage(StoreFailure{StoreProblem::CannotWrite, "/s/statistics",
                                                  "No space left on device"}),
            "korvalo: the statistics are not kept: /s/statistics (No space left on device)");
  // The line has the same form as for CannotWrite: it names the place but not the problem, and an
  // empty cause again drops the brackets.
  EXPECT_EQ(
      StatisticsFailureMessage(StoreFailure{StoreProblem::NoLongerHeld, "korvalo.statistics", ""}),
      "korvalo: the statistics are not kept: korvalo.statistics");
  EXPECT_EQ(RefusedStatisticsMessage("cut short",
                                     StoreFailure{StoreProblem::None, "/s/statistics.bad", ""}),
            "korvalo: the kept statistics could not be read (cut short); they are set aside as "
            "/s/statistics.bad");
  // When setting aside fails, the line must also tell the player the consequence, that no game is
  // counted this run.
  EXPECT_EQ(RefusedStatisticsMessage("cut short", StoreFailure{StoreProblem::CannotSetAside,
                                                               "/s/statistics.bad", "Busy"}),
            "korvalo: the kept statistics could not be read (cut short) nor set aside as "
            "/s/statistics.bad (Busy); they are left as they are, and no game is counted this run");
}

}  // namespace
