// The analysis engine: exact endgame solving, estimates where the end is too far to solve, and
// the review of a whole game. It stands beside the computer player and shares nothing with it:
// its own search, its own evaluation (calibrated in discs), its own tables.
//
// Values are final disc margins: the discs of one side less those of the other when the game
// ends, the empty squares going to the winner (so a margin is always even when exact, and the
// margins of the two sides of one position are each other's negatives).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rules/move_record.h"

namespace analysis {

// Whether a value is the final margin under perfect play or an estimate of it.
enum class ValueKind { kExact, kEstimate };

// A move (a square's number, or kPass) and what it is worth in final discs to the side that
// plays it.
struct ValuedMove {
  Move move = kPass;
  int margin = 0;
  ValueKind kind = ValueKind::kEstimate;
};

// What the analysis may spend.
struct Budget {
  // Positions with this many empty squares or fewer are solved exactly.
  int exactFromEmpties = 20;
  // Otherwise a search this many plies deep with the evaluation (calibrated in discs) at its
  // leaves.
  int estimateDepth = 8;
};

// An answer. ok is false when the stop flag ended the work; best is then meaningless.
// best.move is kPass when the side to move has no move: either it must pass and the game goes
// on, or the game is over (GameHasEnded tells which); best.margin is then still the value of
// the position for the side to move.
struct Answer {
  bool ok = false;
  ValuedMove best;
  std::uint64_t nodes = 0;  // positions visited
};

// The best move for the side to move and what it is worth: an exact solve when the position
// has at most budget.exactFromEmpties empty squares, else an estimate from a search of
// budget.estimateDepth plies and one ply less, their mean (a finished game's value is exact
// whatever its empty squares).
// `stop` is polled often: once it is true every call returns at once with ok == false.
Answer BestMove(const GamePosition& position, const Budget& budget, const std::atomic<bool>& stop);

// The exact solve, whatever the number of empty squares (for the engine tool's `solve` and
// the tests; a position with many empties may take very long).
Answer Solve(const GamePosition& position, const std::atomic<bool>* stop = nullptr);

// The value of every legal move of the position for the side to move, best first (ties in
// square order), each exact or an estimate as BestMove would give it for the position after the
// move. No legal move: one entry, kPass, with the value of passing (or of the ended game).
// False when stopped.
bool ValueMoves(const GamePosition& position, const Budget& budget, const std::atomic<bool>& stop,
                std::vector<ValuedMove>* moves);

// How bad a move was, from what it cost against the best move in discs of final margin:
//   kBest        cost 0 or less (as good as the best)
//   kInaccuracy  1 to 4        (exact costs are even: 2 or 4 discs)
//   kMistake     5 to 10
//   kBlunder     11 or more
enum class Mark { kBest, kInaccuracy, kMistake, kBlunder };
Mark MarkOf(int cost);

// One move of a reviewed game.
struct MoveReview {
  int number = 0;       // its place in the record, from 1
  int colour = kBlack;  // the side that made it: kBlack or kWhite
  Move move = kPass;    // kPass for a pass
  int value = 0;        // what the position after it is worth to the side that moved
  Move best = kPass;    // the best move in the position before it (kPass when there was none)
  int bestValue = 0;    // and what that was worth to the same side
  ValueKind kind = ValueKind::kEstimate;  // exact only when both values are exact
  int Cost() const { return bestValue - value; }
};

// The verdict on a game, the same for the engine tool's `review` and the game's own review.
struct GameReview {
  std::vector<MoveReview> moves;
  // Black's margin as played: when the game is over the final margin (empty squares to the
  // winner), else black's discs less white's on the board as it stands.
  int result = 0;
  // The turning point: the number of black's move after which black's best outcome (win, draw
  // or loss: the sign of black's value) got worse for good, 0 for none. "For good": black's
  // outcome before the move was never reached again, neither after any later move nor in the
  // result. Of several such moves, the first.
  int turning = 0;
  // Black's biggest mistakes: the numbers of black's moves marked kInaccuracy or worse, at
  // most three, the costliest first (ties: the earlier first).
  std::vector<int> mistakes;
  // For a game black won (result > 0), the number of black's move after which black's value
  // was the smallest (ties: the earliest): the one that came nearest to losing the win. 0 when
  // black did not win or made no move.
  int closestCall = 0;
};

// Reviews a record (the moves of a game from the starting position, a whole game or one still
// going; it must replay with ReplayMoves): every position of the game is analysed once, with
// BestMove's budget. progress(done, total) is called after each move (total is the number of
// moves). Returns false, with *review unspecified, when stopped or when the record does not
// replay.
bool ReviewGame(const std::vector<Move>& moves, const Budget& budget, const std::atomic<bool>& stop,
                const std::function<void(int done, int total)>& progress, GameReview* review);

// "exact" or "estimate".
const char* KindName(ValueKind kind);
// A margin always signed: "+18", "-8", "+0".
std::string SignedMargin(int margin);

// The analysis on a thread of its own, made at the first job and kept for the next ones (a thread
// made in a browser waits for a worker of its own to load). Start hands it one job (a job still
// running is stopped first); Stop makes the running job return at once (its stop flag turns
// true: every call above then returns within a few milliseconds) and waits for it, and a job
// handed over that has not begun never runs; the destructor stops and ends the thread. The job
// reports its own results (through its own captures); it must not block on the thread that calls
// Stop. Start, Stop and the destructor are called by one thread at a time, never by the job
// itself; none of them waits for the thread to come up.
class CAnalysisThread {
 public:
  // How the thread is made: as std::thread does; tests pass one that is slow to come up.
  using StartThread = std::function<std::thread(std::function<void()> body)>;

  CAnalysisThread();
  explicit CAnalysisThread(StartThread start);
  CAnalysisThread(const CAnalysisThread&) = delete;
  CAnalysisThread& operator=(const CAnalysisThread&) = delete;
  ~CAnalysisThread();

  void Start(std::function<void(const std::atomic<bool>& stop)> job);
  void Stop();
  // A job has been handed over and has not returned (or been dropped) yet.
  bool Busy() const;

 private:
  void Run();

  StartThread m_start;
  mutable std::mutex m_lock;
  std::condition_variable m_changed;
  std::function<void(const std::atomic<bool>& stop)> m_job;  // handed over, not begun
  bool m_running = false;                                    // a job runs now
  bool m_quit = false;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace analysis
