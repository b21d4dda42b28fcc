// The properties every input must keep in the kept game's reader and the move record parser,
// shared by the seeded mutation test and the optional libFuzzer target.
#pragma once

#include <string>
#include <string_view>

// Which readers took an input.
struct RecordCheckResult {
  std::string failure;          // empty when every property held
  bool gameRecordRead = false;  // ParseGameRecord accepted it
  bool movesReplayed = false;   // ReplayMoveRecord accepted it
};

// Reads the input as a game record and as a move record. Whatever it is, nothing crashes and a
// refusal comes with a one-line reason; a game record that is accepted is exactly the text its
// fields format to, and reads back the same; moves that parse format to a record that parses to
// the same moves and replays to the same position, or is refused at the same move.
RecordCheckResult CheckRecordInput(std::string_view input);
