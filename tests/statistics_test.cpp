// The statistics per level: how a finished game counts, their text read back and refused, and in
// the game: counted once when a game first ends (not when it comes back after a restart, nor when
// it is undone and finished again), helped games apart, kept and read back, reset only after yes.
#include "control/statistics.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "control/game_record.h"
#include "control/game_status.h"
#include "support/capture_host.h"
#include "support/game_probe.h"
#include "support/memory_store.h"
#include "support/random_game.h"

namespace {

TEST(Statistics, AGameCountsByItsResultAndHelpedGamesCountApart) {
  Statistics s;
  CountGame(&s, 2, 10, false);  // won by 10
  CountGame(&s, 2, 4, false);   // won by 4
  CountGame(&s, 2, 0, false);   // tied: the streak ends
  CountGame(&s, 2, 30, true);   // helped: apart
  CountGame(&s, 2, 2, false);
  CountGame(&s, 2, -8, false);  // lost
  CountGame(&s, 7, 2, false);   // no such level
  EXPECT_EQ(s.Of(2), (LevelStatistics{5, 3, 1, 1, 0, 2, 10, 1}));
  for (int level : {1, 3, 4, 5, 6}) EXPECT_TRUE(s.Of(level).Empty());
}

TEST(Statistics, TheTextReadsBackAndAnythingElseIsRefusedWhole) {
  Statistics s;
  CountGame(&s, 1, 6, false);
  CountGame(&s, 6, -2, true);
  const std::string text = FormatStatistics(s);
  EXPECT_EQ(text,
            "korvalo-statistics 1\n"
            "level 1 played 1 won 1 lost 0 tied 0 streak 1 best-streak 1 best-margin 6 helped 0\n"
            "level 6 played 0 won 0 lost 0 tied 0 streak 0 best-streak 0 best-margin 0 helped 1\n"
            "end\n");
  Statistics read;
  std::string why;
  ASSERT_TRUE(ParseStatistics(text, &read, &why)) << why;
  EXPECT_TRUE(read == s);
  EXPECT_TRUE(ParseStatistics("korvalo-statistics 1\nend\n", &read, &why));
  EXPECT_TRUE(read.Empty());

  const std::string line2 =
      "level 2 played 2 won 1 lost 1 tied 0 streak 0 best-streak 1 best-margin 8 helped 0\n";
  const struct {
    std::string text;
    const char* why;
  } refused[] = {
      {"", "cut short"},
      {"korvalo-statistics 1\n" + line2, "cut short: no end line"},
      {"korvalo-statistics 2\nend\n", "not Korvalo's statistics"},
      {"korvalo-statistics 1\n" + line2 + line2 + "end\n", "line 3: the levels out of order"},
      {"korvalo-statistics 1\nlevel 7 played 1\nend\n", "line 2 is not a level's line"},
      {"korvalo-statistics 1\nlevel 2 played 2 won 1 lost 0 tied 0 streak 0 best-streak 1 "
       "best-margin 8 helped 0\nend\n",
       "line 2: the counts do not agree"},
      {"korvalo-statistics 1\nlevel 2 played 1 won 1 lost 0 tied 0 streak 1 best-streak 1 "
       "best-margin 0 helped 0\nend\n",
       "line 2: the counts do not agree"},
      {"korvalo-statistics 1\nlevel 2 played -1 won 1 lost 0 tied 0 streak 1 best-streak 1 "
       "best-margin 2 helped 0\nend\n",
       "line 2: played is not a count"},
      {"korvalo-statistics 1\nlevel 2 played 0 won 0 lost 0 tied 0 streak 0 best-streak 0 "
       "best-margin 0 helped 0\nend\n",
       "line 2: the counts do not agree"},
      {"korvalo-statistics 1\nlevel  2 played 1 won 1 lost 0 tied 0 streak 1 best-streak 1 "
       "best-margin 2 helped 0\nend\n",
       "not in the form the game writes"},
      {std::string(kStatisticsMaxBytes + 1, 'x'), "longer than 2048 bytes"},
  };
  for (const auto& r : refused) {
    Statistics untouched = s;
    EXPECT_FALSE(ParseStatistics(r.text, &untouched, &why)) << r.text;
    EXPECT_EQ(why, r.why) << r.text;
    EXPECT_TRUE(untouched == s);
  }
}

// The board one user's move (H8 at (7, 7)) before the end: every other square black but H7,
// which is white, so the move turns it and fills the board with black: a win by 64.
const char kOneMoveFromAWin[] =
    "XXXXXXXX"
    "XXXXXXXX"
    "XXXXXXXX"
    "XXXXXXXX"
    "XXXXXXXX"
    "XXXXXXXX"
    "XXXXXXXO"
    "XXXXXXX-";

class StatisticsInTheGame : public ::testing::Test {
 protected:
  StatisticsInTheGame() { SetHost(&host); }
  ~StatisticsInTheGame() override { SetHost(nullptr); }

  // Plays the winning move on the set-up board and lets the reply step end the game.
  void Win() {
    GameProbe::SetBoard(game, kOneMoveFromAWin);
    GameProbe::SetStatus(game, StatusYourTurn);
    game.UserMove(7, 7);
    frames->UntilIdle();
    ASSERT_EQ(GameProbe::Status(game), StatusYouWon);
  }
  void Start() {
    GameProbe::LoadStatistics(game);
    GameProbe::LoadKeptGame(game);
    frames = std::make_unique<FrameDriver>(game);
  }

  CCaptureHost host;
  CMemoryGameStore gameStore;
  CMemoryGameStore statisticsStore;
  ScopedGameStore scopedGame{&gameStore};
  ScopedStatisticsStore scopedStatistics{&statisticsStore};
  CGame game;
  std::unique_ptr<FrameDriver> frames;
};

TEST_F(StatisticsInTheGame, AGameCountsOnceWhenItFirstEndsAndIsKept) {
  Start();
  Win();
  const LevelStatistics once{1, 1, 0, 0, 1, 1, 64, 0};
  EXPECT_EQ(GameProbe::StatisticsNow(game).Of(2), once);
  // Undone and finished again: the same game, not counted again.
  game.Undo();
  ASSERT_NE(GameProbe::Status(game), StatusYouWon);
  game.Redo();
  ASSERT_EQ(GameProbe::Status(game), StatusYouWon);
  game.Undo();
  game.UserMove(7, 7);
  frames->UntilIdle();
  ASSERT_EQ(GameProbe::Status(game), StatusYouWon);
  EXPECT_EQ(GameProbe::StatisticsNow(game).Of(2), once);

  // Kept, and read back at the next start.
  GameProbe::FlushStatistics(game);
  std::string text;
  ASSERT_TRUE(statisticsStore.Kept(&text));
  Statistics kept;
  std::string why;
  ASSERT_TRUE(ParseStatistics(text, &kept, &why)) << why;
  EXPECT_EQ(kept.Of(2), once);
  // The game's record says it was counted (and, by the undo, helped).
  GameProbe::FlushKeeper(game);
  ASSERT_TRUE(gameStore.Kept(&text));
  EXPECT_NE(text.find("\nstatistics counted helped\n"), std::string::npos) << text;
}

TEST_F(StatisticsInTheGame, TSaysThemAndAResetWaitsForYes) {
  statisticsStore.Put(
      "korvalo-statistics 1\n"
      "level 2 played 2 won 1 lost 1 tied 0 streak 0 best-streak 1 best-margin 8 helped 0\n"
      "end\n");
  Start();
  host.TakeSaid();
  game.OnKeyDown('T');
  EXPECT_EQ(host.TakeSaid(), std::vector<std::string>{"Level 2: played 2, won 1, lost 1, tied 0; "
                                                      "winning streak 0, longest 1; best margin "
                                                      "8; helped 0."});
  ASSERT_EQ(host.Panel().statistics.size(), 1u);
  EXPECT_EQ(host.Panel().statistics[0].won, 1);
  const std::string question =
      "Reset the statistics of every level? Y for yes, any other key for no.";
  // Any other key keeps them, and does nothing else.
  game.OnKeyDown(CGame::kResetStatisticsKey);
  EXPECT_TRUE(game.TakesCloseKey());
  EXPECT_EQ(host.Panel().question, question);
  game.OnKeyDown('N');
  EXPECT_FALSE(game.IsMenuOpen());
  EXPECT_EQ(host.TakeSaid(), (std::vector<std::string>{question, "Statistics kept."}));
  EXPECT_EQ(GameProbe::StatisticsNow(game).Of(2).played, 2);
  EXPECT_TRUE(host.Panel().question.empty());
  // Y resets them, and the reset is kept.
  game.OnKeyDown(CGame::kResetStatisticsKey);
  game.OnKeyDown('Y');
  EXPECT_EQ(host.TakeSaid(), (std::vector<std::string>{question, "Statistics reset."}));
  EXPECT_TRUE(GameProbe::StatisticsNow(game).Empty());
  EXPECT_TRUE(host.Panel().statistics.empty());
  GameProbe::FlushStatistics(game);
  std::string text;
  ASSERT_TRUE(statisticsStore.Kept(&text));
  EXPECT_EQ(text, "korvalo-statistics 1\nend\n");
}

TEST_F(StatisticsInTheGame, AHelpedWinCountsApartAndUnreadableStatisticsAreSetAside) {
  statisticsStore.Put("korvalo-statistics 1\nlevel 2 garbage\nend\n");
  Start();
  EXPECT_EQ(statisticsStore.Aside(), "korvalo-statistics 1\nlevel 2 garbage\nend\n");
  EXPECT_TRUE(GameProbe::StatisticsNow(game).Empty());
  game.OnKeyDown('B');  // a hint: the game is helped
  Win();
  EXPECT_EQ(GameProbe::StatisticsNow(game).Of(2), (LevelStatistics{0, 0, 0, 0, 0, 0, 0, 1}));
}

}  // namespace

// Another run of the game: a record of an ended game already counted comes back uncounted.
TEST(StatisticsAcrossRuns, AnEndedGameThatComesBackIsNotCountedAgain) {
  CMemoryGameStore gameStore;
  CMemoryGameStore statisticsStore;
  ScopedGameStore scopedGame(&gameStore);
  ScopedStatisticsStore scopedStatistics(&statisticsStore);
  GameRecord record;
  record.level = 2;
  std::string why;
  // A whole game's moves that end it, kept with its count.
  std::mt19937 random(11);
  const RandomGame played = PlayRandomGame(random, 200, 0);
  const std::vector<Move> moves(played.moves.begin(), played.moves.end());
  for (const bool counted : {true, false}) {
    record.moves = moves;
    record.counted = counted;
    GameRecord read;
    ASSERT_TRUE(ParseGameRecord(FormatGameRecord(record), &read, &why)) << why;
    gameStore.Put(FormatGameRecord(record));
    statisticsStore.Put("korvalo-statistics 1\nend\n");
    CGame game;
    GameProbe::LoadStatistics(game);
    GameProbe::LoadKeptGame(game);
    FrameDriver frames(game);
    EXPECT_EQ(GameProbe::StatisticsNow(game).Of(2).played, counted ? 0 : 1) << counted;
    EXPECT_TRUE(GameProbe::Counted(game));
  }
}
