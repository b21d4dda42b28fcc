// A record's moves played through the turn rules, as the game played them.
#include "control/game_replay.h"

#include <cassert>

namespace {

bool Refuse(std::size_t at, Move move, const char* reason, MoveFault* fault) {
  // The index counts from 0 and the reported place from 1.
  fault->place = static_cast<int>(at) + 1;
  fault->token = FormatMove(move);
  fault->reason = reason;
  return false;
}

}  // namespace

bool PlayRecordedMoves(TurnRecord* game, const std::vector<Move>& moves, std::size_t from,
                       std::size_t to, MoveFault* fault) {
  assert(from <= to && to <= moves.size());
  for (std::size_t at = from; at < to;) {
    const Move move = moves[at];
    const Move next = at + 1 < to ? moves[at + 1] : kPass;
    TurnStep step;
    if (game->replyPending) {
      step = PlayReply(game, move);
      if (!step.taken) {
        return Refuse(at, move,
                      move == kPass ? "is a pass of white while it has a move"
                                    : "is not a legal move for white",
                      fault);
      }
    } else {
      if (move == kPass) {
        step = PlayPass(game, next);
        if (at + 1 == to) {
          return Refuse(at, move, "is a PASS with no move of white after it", fault);
        }
        if (!step.taken || step.count == 0) {
          return Refuse(
              at + 1, next,
              next == kPass ? "is a pass of white after a PASS" : "is not a legal move for white",
              fault);
        }
      } else {
        step = PlayUserMove(game, move);
        if (!step.taken) return Refuse(at, move, "is not a legal move for black", fault);
      }
    }
    if (step.count == 0) return Refuse(at, move, "comes after the end of the game", fault);
    at += static_cast<std::size_t>(step.count);
    assert(at <= to);  // a step never reaches past the end of a turn
  }
  // A user's move that ended the game has no reply: the reply step finds the game over.
  if (game->replyPending && GameHasEnded(game->board)) PlayReply(game, kPass);
  return true;
}

bool ReplayGame(const GameRecord& record, ReplayedGame* replayed, std::string* why) {
  ReplayedGame game;
  if (!game.history.Restore(record.moves, record.undone, &game.now, why)) return false;
  game.replyPending = game.now.replyPending;
  *replayed = std::move(game);
  return true;
}
