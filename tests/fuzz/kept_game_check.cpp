// A kept game brought back and played on at random, checked after every action.
#include "fuzz/kept_game_check.h"

#include <random>
#include <vector>

#include "control/game_record.h"
#include "control/game_status.h"
#include "platform/threads/threads.h"
#include "support/game_probe.h"
#include "support/memory_store.h"

namespace {

// Drives a restored game through random actions and stops at the first broken check.
// CheckKeptGamePlaysOn puts the record in the store before the game loads it, then follows each
// action it takes with CheckAtRest, which runs frames until idle before it looks at the screen,
// status, discs and store. An empty string means success throughout; a failure text ends the loop
// and is returned with the actions so far.
std::string CheckAtRest(CGame& game, FrameDriver& frames, CMemoryGameStore& store) {
  frames.UntilIdle();
  frames.Frame();  // one frame at rest, which the driver checks against the game
  if (!frames.ScreenMismatch().empty()) return "the screen: " + frames.ScreenMismatch();
  if (GameProbe::ReplyPending(game)) return "the computer's reply never came";
  if (GameProbe::Status(game) == StatusThinking) return "\"Thinking...\" with no reply to come";
  CBoard board;
  const GameProbe::Counts counts = GameProbe::Snapshot(game, &board);
  if (board.CountDiscs(kBlack) + board.CountDiscs(kWhite) !=
      4 + counts.user + counts.reply + counts.pass) {
    return "discs that no move made, or moves without a disc";
  }
  GameProbe::FlushKeeper(game);
  std::string kept;
  if (!store.Kept(&kept)) return "nothing kept";
  GameRecord read;
  std::string why;
  if (!ParseGameRecord(kept, &read, &why)) return "the next start refuses the kept " + kept + why;
  return "";
}

}  // namespace

std::string CheckKeptGamePlaysOn(const std::string& record, std::uint32_t seed, int actions) {
  Random_Seed(seed);
  std::mt19937 random(seed);
  CMemoryGameStore store;
  store.Put(record);
  // Locals are destroyed in reverse order, so the game goes before this scope, and the scope
  // before the store it points to.
  ScopedGameStore scoped(&store);
  CGame game;
  GameProbe::LoadKeptGame(game);
  FrameDriver frames(game);
  frames.WatchScreen();
  std::string done = "restored";
  std::string failure = CheckAtRest(game, frames, store);
  for (int i = 0; i < actions && failure.empty(); ++i) {
    // Of the eight values, 0 to 3 tap, 4 passes, 5 and 6 undo and 7 redoes; 0 offers all 64
    // squares, so illegal taps are tried too.
    const int action = static_cast<int>(random() % 8);
    if (action < 4) {
      const CBoard board = GameProbe::SnapshotBoard(game);
      std::vector<int> squares;
      for (int square = 0; square < 64; ++square) {
        if (action == 0 ||
            board.IsLegalMove(squares::ColumnOf(square), squares::RowOf(square), kBlack)) {
          squares.push_back(square);
        }
      }
      // With no legal square nothing is played, so this round is spent without a check.
      if (squares.empty()) continue;
      const int square = squares[random() % squares.size()];
      done += ", tap " + FormatMove(square);
      game.UserMove(squares::ColumnOf(square), squares::RowOf(square));
    } else if (action < 5) {
      done += ", PASS";
      game.PassTurn();
    } else if (action < 7) {
      done += ", undo";
      game.Undo();
    } else {
      done += ", redo";
      game.Redo();
    }
    failure = CheckAtRest(game, frames, store);
  }
  return failure.empty() ? "" : failure + " (after: " + done + ")";
}
