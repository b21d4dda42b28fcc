// The game in progress as a short text, kept between runs of the game. These lines, each ending
// in "\n", and nothing else:
//
//   korvalo-game 1
//   level 2
//   moves d3 c3 -- d2 d1 e1
//   undone 1
//   styles 0000000000000000000000000000000000000000000000000000000000000000
//   statistics counted helped
//   end
//
// The format and its version; the level (1 to 6); the whole game's moves, black first, sides
// alternating, in the notation of rules/move_record.h ("moves" alone before the first move); how
// many of the last turns are undone, kept for redo; the flip style (0 to 3) each square's disc
// last turned in, row by row from the top as the engine tool writes boards, so that the discs
// come back looking exactly as they were (the line may be left out: every style is then 0); the
// game's part in the statistics (left out when it has none): its end was counted already, and a
// hint or an undo helped it, so that a game that comes back is never counted twice; and the end
// line, so that a record cut short anywhere is refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rules/move_record.h"

// Records longer than this are refused: a whole game with its passes takes a few hundred bytes.
constexpr std::size_t kGameRecordMaxBytes = 4096;

struct GameRecord {
  int level = 1;
  std::vector<Move> moves;  // black's first, the sides alternating
  int undone = 0;           // turns at the end that are undone
  std::string styles;       // 64 digits 0 to 3, or empty for none
  bool counted = false;     // the game's end is in the statistics
  bool helped = false;      // a hint or an undo was used
};

inline bool operator==(const GameRecord& a, const GameRecord& b) {
  return a.level == b.level && a.moves == b.moves && a.undone == b.undone && a.styles == b.styles &&
         a.counted == b.counted && a.helped == b.helped;
}
inline bool operator!=(const GameRecord& a, const GameRecord& b) { return !(a == b); }

// The record's text. The fields are written as they are; the reader judges them.
std::string FormatGameRecord(const GameRecord& record);

struct ReplayedGame;  // control/game_replay.h

// Reads a record written by FormatGameRecord, and only one the game could have written. It is
// refused whole, with a one-line reason, when it is not exactly that text, names a level outside
// 1 to 6, holds a move the game's turn rules could not have made (control/game_replay.h: a move
// that is not legal, a user's move unanswered but the last, a pass of white while it has a move,
// a PASS without white's move after it, a move after the end), undoes more turns than were
// played or a turn still waiting for the computer's reply, is cut short, or is longer than
// kGameRecordMaxBytes; *record (and *replayed) are then unchanged. The record is played through
// the turn rules once, and *replayed, when given, becomes the game that play brought back.
bool ParseGameRecord(std::string_view text, GameRecord* record, std::string* why,
                     ReplayedGame* replayed = nullptr);

// A turn is one black move (the user's move or PASS) with the white moves after it up to the
// next black one. The sides alternate move by move, so a turn is a black move and white's reply,
// and the last turn may be a black move alone.
int CountTurns(const std::vector<Move>& moves);
