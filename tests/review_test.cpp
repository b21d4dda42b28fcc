// The review in the game: a game whose losing move is known for certain, reviewed at its end on
// the analysis thread, its rows and verdict as the engine found them; a reviewed move's position
// shown by walking the history and the game put back; a new game stopping a review; the hint.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis/analysis.h"
#include "control/announcements.h"
#include "control/game_record.h"
#include "control/review_words.h"
#include "platform/core/translate.h"
#include "platform/host/host.h"
#include "platform/threads/threads.h"
#include "support/capture_host.h"
#include "support/game_probe.h"
#include "support/memory_store.h"
#include "support/random_game.h"

namespace {

constexpr int kReviewWaitMs = 120000;  // a whole game's review, under the sanitizers too

GamePosition StartPosition() {
  GamePosition position;
  position.board.Reset();
  position.side = kBlack;
  return position;
}

// A game whose losing move is certain: random moves down to a position of black's with few
// empty squares that black wins with best play, then a black move after which white wins with
// best play, then perfect play to the end. The record is one the game could have written.
struct LostGame {
  std::vector<Move> moves;
  int losingNumber = 0;
};

bool BuildLostGame(std::mt19937& random, LostGame* built) {
  GamePosition position = StartPosition();
  std::vector<Move> moves;
  const int stopAt = 12 + static_cast<int>(random() % 3);
  PlayRandomlyDownTo(random, stopAt, &moves, &position);
  if (position.side != kBlack || analysis::Solve(position).best.margin <= 0) return false;
  for (SquareSet legal = position.board.LegalMoves(kBlack); legal != 0; legal &= legal - 1) {
    const Move losing = squares::Lowest(legal);
    GamePosition lost = PositionAfter(position, losing);
    if (analysis::Solve(lost).best.margin <= 0) continue;  // white's value: black still wins
    std::vector<Move> line = moves;
    line.push_back(losing);
    built->losingNumber = static_cast<int>(line.size());
    while (!GameHasEnded(lost.board)) {
      const Move move = analysis::Solve(lost).best.move;
      line.push_back(move);
      lost = PositionAfter(lost, move);
    }
    GameRecord record;
    record.level = 2;
    record.moves = line;
    GameRecord read;
    std::string why;
    if (!ParseGameRecord(FormatGameRecord(record), &read, &why)) continue;
    built->moves = line;
    return true;
  }
  return false;
}

// Built once for all the tests, with the engine's own review of it.
const LostGame& TheLostGame() {
  static const LostGame built = [] {
    std::mt19937 random(3107);
    LostGame game;
    for (int attempt = 0; attempt < 400; ++attempt) {
      if (BuildLostGame(random, &game)) return game;
    }
    ADD_FAILURE() << "no game with a certain losing move was built";
    return game;
  }();
  return built;
}

const analysis::GameReview& EnginesReview() {
  static const analysis::GameReview review = [] {
    analysis::GameReview found;
    const std::atomic<bool> stop{false};
    EXPECT_TRUE(
        analysis::ReviewGame(TheLostGame().moves, analysis::Budget(), stop, nullptr, &found));
    return found;
  }();
  return review;
}

std::string KeptText(const std::vector<Move>& moves) {
  GameRecord record;
  record.level = 2;
  record.moves = moves;
  return FormatGameRecord(record);
}

class ReviewTest : public ::testing::Test {
 protected:
  ReviewTest() { SetHost(&host); }
  ~ReviewTest() override { SetHost(nullptr); }

  // The game comes back from its kept record on the first frame, as at a start.
  void StartWith(const std::vector<Move>& moves) {
    store.Put(KeptText(moves));
    GameProbe::LoadKeptGame(game);
    frames = std::make_unique<FrameDriver>(game);
  }
  bool WaitForReview() {
    return host.WaitForPanel(
        [](const HostPanel& panel) { return panel.review == HostReviewState::Ready; },
        kReviewWaitMs);
  }

  CCaptureHost host;
  CMemoryGameStore store;
  ScopedGameStore scoped{&store};
  CGame game;
  std::unique_ptr<FrameDriver> frames;
};

TEST_F(ReviewTest, AnEndedGameIsReviewedWithEveryMoveItsMarkAndTheLosingMoveAsTheTurningPoint) {
  const LostGame& lost = TheLostGame();
  ASSERT_FALSE(lost.moves.empty());
  StartWith(lost.moves);
  ASSERT_TRUE(WaitForReview()) << "waited for the review of the ended game";
  const HostPanel panel = host.Panel();

  // The engine's own review of the same moves: the game shows what the engine tool prints.
  const analysis::GameReview& expected = EnginesReview();
  ASSERT_EQ(panel.moves.size(), lost.moves.size());
  for (size_t i = 0; i < lost.moves.size(); ++i) {
    const analysis::MoveReview& move = expected.moves[i];
    const HostReviewRow& row = panel.moves[i];
    EXPECT_EQ(row.number, static_cast<int>(i) + 1);
    EXPECT_EQ(row.colour, move.colour);
    EXPECT_EQ(row.square, move.move == kPass ? -1 : move.move);
    EXPECT_EQ(row.text, ReviewRowText(move));
    EXPECT_EQ(static_cast<int>(row.mark), static_cast<int>(analysis::MarkOf(move.Cost())));
    EXPECT_EQ(row.exact, move.kind == analysis::ValueKind::kExact);
  }
  EXPECT_EQ(panel.turning, lost.losingNumber);
  EXPECT_EQ(panel.graph.size(), lost.moves.size() + 1);
  const analysis::MoveReview& losing = expected.moves[static_cast<size_t>(lost.losingNumber - 1)];
  EXPECT_TRUE(panel.moves[static_cast<size_t>(lost.losingNumber - 1)].exact);
  ASSERT_GE(panel.verdict.size(), 3u);
  const std::string turned = "The game turned at move " + std::to_string(lost.losingNumber) + ": " +
                             SquareName(losing.move) + " lost ";
  EXPECT_EQ(panel.verdict[1].substr(0, turned.size()), turned) << panel.verdict[1];
  EXPECT_EQ(panel.verdict[0].substr(0, 9), "You lost,") << panel.verdict[0];
  // The verdict is said once it is ready, after the notice that the review began.
  std::string said;
  for (const std::string& line : host.TakeSaid()) said += line + "\n";
  EXPECT_NE(said.find("Reviewing the game.\n"), std::string::npos) << said;
  EXPECT_NE(said.find(panel.verdict[1]), std::string::npos) << said;
}

TEST_F(ReviewTest, ChoosingAMoveWalksTheHistoryToItsPositionAndLeavingPutsTheGameBack) {
  const LostGame& lost = TheLostGame();
  StartWith(lost.moves);
  ASSERT_TRUE(WaitForReview()) << "waited for the review of the ended game";
  const TurnRecord end = GameProbe::CurrentTurn(game);
  const HostPanel panel = host.Panel();
  const int row = lost.losingNumber - 1;  // black's losing move

  game.ChooseReviewMove(row);
  GamePosition before;
  MoveFault fault;
  ASSERT_TRUE(ReplayMoves(std::vector<Move>(lost.moves.begin(), lost.moves.begin() + row), &before,
                          &fault));
  const CBoard shown = GameProbe::SnapshotBoard(game);
  for (int square = 0; square < 64; ++square) {
    ASSERT_EQ(shown.GetDisc(squares::ColumnOf(square), squares::RowOf(square)),
              before.board.GetDisc(squares::ColumnOf(square), squares::RowOf(square)))
        << "square " << square;
  }
  // The history walked as undo does: the later turns wait to be redone.
  EXPECT_EQ(GameProbe::History(game).Moves(), lost.moves);
  EXPECT_EQ(GameProbe::History(game).ShownTurns(), row / 2);
  const analysis::GameReview& expected = EnginesReview();
  EXPECT_EQ(GameProbe::BestMark(game), expected.moves[static_cast<size_t>(row)].best);
  EXPECT_TRUE(host.WaitForPanel([&](const HostPanel& p) { return p.chosen == row; }, 5000));
  EXPECT_TRUE(game.TakesCloseKey());
  const std::vector<std::string> said = host.TakeSaid();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), ChosenMoveSentence(expected.moves[static_cast<size_t>(row)],
                                            expected.moves[static_cast<size_t>(row)].best));

  // Escape leaves: the game as it was, the mark gone.
  game.OnKeyDown(VK_ESCAPE);
  const TurnRecord back = GameProbe::CurrentTurn(game);
  for (int square = 0; square < 64; ++square) {
    EXPECT_EQ(back.board.GetDisc(squares::ColumnOf(square), squares::RowOf(square)),
              end.board.GetDisc(squares::ColumnOf(square), squares::RowOf(square)));
  }
  EXPECT_EQ(back.status, end.status);
  EXPECT_FALSE(GameProbe::History(game).CanRedo());
  EXPECT_EQ(GameProbe::BestMark(game), -1);
  EXPECT_FALSE(game.TakesCloseKey());
  EXPECT_EQ(host.Panel().chosen, -1);
  EXPECT_EQ(panel.review, HostReviewState::Ready);
}

TEST_F(ReviewTest, ANewGameStopsAReviewAndItsAnswerNeverArrives) {
  const LostGame& lost = TheLostGame();
  StartWith(lost.moves);
  game.NewGame(3);  // at once, while the review of the ended game works
  EXPECT_FALSE(GameProbe::Analysing(game));
  EXPECT_EQ(host.Panel().review, HostReviewState::Idle);
  EXPECT_TRUE(host.Panel().moves.empty());
  // R in the new game before a move: nothing to review.
  host.TakeSaid();
  game.OnKeyDown('R');
  EXPECT_EQ(host.TakeSaid(), std::vector<std::string>{"There is no move to review yet."});
  EXPECT_EQ(host.Panel().review, HostReviewState::Idle);
}

TEST_F(ReviewTest, AHintMarksTheBestMoveSaysItsValueAndMakesTheGameHelped) {
  frames = std::make_unique<FrameDriver>(game);
  game.UserMove(3, 2);  // D3
  frames->UntilIdle();
  host.TakeSaid();
  EXPECT_FALSE(GameProbe::Helped(game));
  game.OnKeyDown('B');
  ASSERT_TRUE(host.WaitForPanel([](const HostPanel& p) { return !p.hint.empty(); }, 60000))
      << "waited for the hint";
  GamePosition position;
  GameProbe::SnapshotBoard(game).CopyTo(position.board);
  position.side = kBlack;
  const std::atomic<bool> stop{false};
  const analysis::Answer best = analysis::BestMove(position, analysis::Budget(), stop);
  EXPECT_EQ(host.Panel().hint, HintSentence(best.best));
  EXPECT_EQ(host.TakeSaid(), std::vector<std::string>{HintSentence(best.best)});
  EXPECT_EQ(GameProbe::BestMark(game), best.best.move);
  EXPECT_EQ(host.Panel().hintSquare, best.best.move);
  EXPECT_TRUE(GameProbe::Helped(game));
  // The next move takes the hint away: it was for the position that has gone.
  game.UserMove(squares::ColumnOf(best.best.move), squares::RowOf(best.best.move));
  EXPECT_EQ(GameProbe::BestMark(game), -1);
  EXPECT_TRUE(host.Panel().hint.empty());
  // While the computer is to reply a hint is never given.
  ASSERT_EQ(GameProbe::ReplyPending(game), 1);
  host.TakeSaid();
  const size_t panels = host.PanelsShown();
  game.OnKeyDown('B');
  EXPECT_EQ(host.PanelsShown(), panels);
  EXPECT_EQ(GameProbe::BestMark(game), -1);
  EXPECT_TRUE(host.TakeSaid().empty());
}

TEST_F(ReviewTest, ThePanelIsWordedInThePlayersLanguageAndAgainWhenItChanges) {
  frames = std::make_unique<FrameDriver>(game);
  EXPECT_EQ(host.Panel().hintLabel, "Hint");
  EXPECT_EQ(host.Panel().levelText, "Level 2.");
  EXPECT_EQ(host.Panel().discsText, "Black 2, white 2.");
  SetLanguage({"de"});
  frames->Frame();
  EXPECT_EQ(host.Panel().hintLabel, "Tipp");
  EXPECT_EQ(host.Panel().levelText, "Stufe 2.");
  EXPECT_EQ(host.Panel().discsText, "Schwarz 2, Weiß 2.");
  SetLanguage({});
  frames->Frame();
  EXPECT_EQ(host.Panel().reviewLabel, "Review");
}

}  // namespace
