// The checks behind the record fuzzing: the readers against their own writers.
#include "fuzz/record_check.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "control/game_record.h"
#include "control/game_replay.h"
#include "rules/move_record.h"
#include "support/random_game.h"

namespace {

// Compares the side to move and each colour's discs, and no other field of the positions.
bool SamePosition(const GamePosition& a, const GamePosition& b) {
  SquareSet blackA, whiteA, blackB, whiteB;
  a.board.GetColourSets(&blackA, &whiteA);
  b.board.GetColourSets(&blackB, &whiteB);
  return a.side == b.side && blackA == blackB && whiteA == whiteB;
}

// Expects a refusal to leave the output as it was, and an accepted record to survive formatting, a
// second read and a replay. The order matters: the range checks on level and undone come before
// the arithmetic that relies on them.
std::string CheckGameRecord(std::string_view input, bool* read) {
  GameRecord untouched;
  // These values make a partial write visible after a refusal. 99 also lies outside 1 to 6, so a
  // reader that accepts the input without setting the level fails the range check.
  untouched.level = 99;
  untouched.moves = {kPass, 7};
  untouched.undone = 77;
  GameRecord record = untouched;
  std::string why;
  ReplayedGame replayed;
  *read = ParseGameRecord(input, &record, &why, &replayed);
  if (!*read) {
    if (why.empty() || why.find('\n') != std::string::npos) return "refused without one line";
    if (record != untouched) return "refused record changed the output";
    return "";
  }
  if (!why.empty()) return "accepted record gave a reason";
  if (record.level < 1 || record.level > 6) return "accepted level out of range";
  if (record.undone < 0 || record.undone > CountTurns(record.moves)) return "accepted undone";
  const std::string text = FormatGameRecord(record);
  // Each accepted record has one spelling, so input that differs from the formatted text by even
  // one byte has to be refused.
  if (text != input) return "accepted record formats to other text: " + text;
  GameRecord again;
  // The text equals the input by now, so this reads the same bytes into a default record. A field
  // the reader left unset would hold the marker value in one and the default in the other.
  if (!ParseGameRecord(text, &again, &why) || again != record) return "formatted record differs";
  GamePosition position;
  MoveFault fault;
  if (!ReplayMoves(record.moves, &position, &fault)) return "accepted moves do not replay";
  // The game brought back is the board's rules' position after the turns not undone.
  const int turns = CountTurns(record.moves);
  // A turn takes two entries, and the last may be half filled. If five moves count as three turns,
  // none undone gives min(5, 6) = 5 and one undone gives 4. The earlier check on undone keeps the
  // difference from going negative before the cast.
  const std::size_t shown =
      std::min(record.moves.size(), 2 * static_cast<std::size_t>(turns - record.undone));
  const std::vector<Move> shownMoves(record.moves.begin(),
                                     record.moves.begin() + static_cast<std::ptrdiff_t>(shown));
  if (!ReplayMoves(shownMoves, &position, &fault)) return "accepted record has no shown position";
  // The side is copied from the replayed position, so only the discs are really compared here.
  if (!SamePosition(GamePosition{replayed.now.board, position.side}, position)) {
    return "the game brought back is not the one shown";
  }
  return "";
}

std::string CheckMoveRecord(std::string_view input, bool* replayed) {
  std::vector<int> moves;
  MoveFault fault;
  *replayed = false;
  if (!ParseMoves(input, &moves, &fault)) {
    // Places count from 1. The token has to occur somewhere in the input, but its position is not
    // matched against the place.
    if (fault.place < 1 || fault.token.empty() || fault.token.size() > 2 ||
        input.find(fault.token) == std::string_view::npos) {
      return "parse fault does not point at the input";
    }
    if (DescribeMoveFault(fault).find('\n') != std::string::npos) return "fault over two lines";
    return "";
  }
  // Unlike a game record, this text may differ from the input; only the parsed moves have to
  // match.
  const std::string text = FormatMoves(moves);
  std::vector<int> again;
  MoveFault againFault;
  if (!ParseMoves(text, &again, &againFault) || again != moves) return "formatted moves differ";

  GamePosition position;
  GamePosition formattedPosition;
  MoveFault formattedFault;
  *replayed = ReplayMoves(moves, &position, &fault);
  if (ReplayMoveRecord(input, &formattedPosition, &formattedFault) != *replayed) {
    return "record and its moves replay differently";
  }
  if (ReplayMoveRecord(text, &formattedPosition, &formattedFault) != *replayed) {
    return "formatted record replays differently";
  }
  if (!*replayed) {
    // Both formatted results now come from the replay of the formatted text, which overwrote those
    // of the raw input.
    if (formattedFault.place != fault.place || formattedFault.reason != fault.reason ||
        formattedFault.token != fault.token || fault.place > static_cast<int>(moves.size())) {
      return "formatted record refused elsewhere";
    }
    return "";
  }
  if (!SamePosition(position, formattedPosition)) return "formatted record reaches elsewhere";
  // The same moves kept as a game record read back as they were exactly when the game could
  // have played them: when they play through its turn rules.
  GameRecord record;
  record.moves = moves;
  const std::string kept = FormatGameRecord(record);
  // Longer records skip the comparison with the turn rules.
  if (kept.size() <= kGameRecordMaxBytes) {
    ReplayedGame replayed;
    std::string playWhy;
    const bool playable = ReplayGame(record, &replayed, &playWhy);
    GameRecord read;
    std::string why;
    // Works both ways: playable moves must be read, and unplayable ones refused.
    if (ParseGameRecord(kept, &read, &why) != playable) {
      return "kept moves read unlike the turn rules play them: " + why + playWhy;
    }
    if (playable && read != record) return "kept moves read back otherwise";
  }
  return "";
}

}  // namespace

// The first failure ends the check, leaving movesReplayed false.
RecordCheckResult CheckRecordInput(std::string_view input) {
  RecordCheckResult result;
  result.failure = CheckGameRecord(input, &result.gameRecordRead);
  if (!result.failure.empty()) return result;
  result.failure = CheckMoveRecord(input, &result.movesReplayed);
  return result;
}
