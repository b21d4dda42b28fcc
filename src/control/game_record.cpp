// The kept game's text: written in one fixed form, and read back only in that form.
#include "control/game_record.h"

#include <cstdio>
#include <utility>

#include "control/game_replay.h"

namespace {

const char kFormatLine[] = "korvalo-game 1";
// Ends in the space, so that cutting its length off a first line leaves just the version:
// "korvalo-game 2" gives "2".
const std::string_view kFormatWord = "korvalo-game ";
// Indexed by cutShort in ParseGameRecord. The styles line may be left out, so a record is never
// reported as cut short there and "end" is entry 4.
const std::string_view kLineNames[] = {"korvalo-game", "level", "moves", "undone", "end"};

// Returns false so that a caller can store the reason and leave in one statement.
bool Refuse(std::string reason, std::string* why) {
  *why = std::move(reason);
  return false;
}

bool StartsWith(std::string_view text, std::string_view start) {
  // substr stops at the end of the text, so a text shorter than the start compares unequal rather
  // than reading past it.
  return text.substr(0, start.size()) == start;
}

// A value as it appears in a reason: quoted, and cut short if long.
std::string Shown(std::string_view value) {
  if (value.size() > 16) return "'" + std::string(value.substr(0, 16)) + "...'";
  return "'" + std::string(value) + "'";
}

// Plain decimal as FormatGameRecord writes it: digits, no sign, no leading zero.
bool ParseCount(std::string_view text, int* count) {
  // Four digits at most keep the value to 9999, so the sum below cannot overflow. "0" passes and
  // "07" does not, which leaves one spelling for each number.
  if (text.empty() || text.size() > 4 || (text.size() > 1 && text[0] == '0')) return false;
  int value = 0;
  for (char digit : text) {
    if (digit < '0' || digit > '9') return false;
    value = value * 10 + (digit - '0');
  }
  *count = value;
  return true;
}

// "moves" alone, or "moves" and each move after one space.
bool ParseMovesLine(std::string_view line, std::vector<Move>* moves, std::string* why) {
  if (line == "moves") return true;
  if (!StartsWith(line, "moves ")) return Refuse("line 3 is not the moves line", why);
  std::string_view rest = line.substr(6);
  while (true) {
    const std::size_t space = rest.find(' ');
    // Without a further space, find gives npos and the token is all that remains. Two spaces in a
    // row, or one at the end, give an empty token, which is refused with its own reason.
    const std::string_view token = rest.substr(0, space);
    Move move = 0;
    if (!ParseMove(token, &move)) {
      MoveFault fault;
      // Places count from 1: a bad token after two good moves is reported as move 3.
      fault.place = static_cast<int>(moves->size()) + 1;
      fault.token = std::string(token);
      fault.reason = token.empty() ? "is empty: one space between moves, none at the end"
                                   : "is not a square (a1 to h8) or --";
      return Refuse("moves: " + DescribeMoveFault(fault), why);
    }
    moves->push_back(move);
    if (space == std::string_view::npos) return true;
    rest = rest.substr(space + 1);
  }
}

}  // namespace

std::string FormatGameRecord(const GameRecord& record) {
  std::string text = kFormatLine;
  text += "\nlevel " + std::to_string(record.level) + "\nmoves";
  for (Move move : record.moves) text += " " + FormatMove(move);
  text += "\nundone " + std::to_string(record.undone) + "\n";
  if (!record.styles.empty()) text += "styles " + record.styles + "\n";
  if (record.counted || record.helped) {
    text += "statistics";
    if (record.counted) text += " counted";
    if (record.helped) text += " helped";
    text += "\n";
  }
  text += "end\n";
  return text;
}

bool ParseGameRecord(std::string_view text, GameRecord* record, std::string* why,
                     ReplayedGame* replayed) {
  if (text.size() > kGameRecordMaxBytes) {
    return Refuse("longer than " + std::to_string(kGameRecordMaxBytes) + " bytes", why);
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && (c < 0x20 || c > 0x7E)) {
      char reason[64];
      std::snprintf(reason, sizeof reason, "byte 0x%02X at offset %zu is not printable text",
                    static_cast<unsigned char>(c), i);
      return Refuse(reason, why);
    }
  }
  if (text.empty()) return Refuse("empty", why);

  // The complete lines; a last line without its "\n" is not one of them.
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  const auto cutShort = [&](std::size_t line) {
    return Refuse("cut short at the " + std::string(kLineNames[line]) + " line", why);
  };

  if (lines.empty()) {
    if (!StartsWith(kFormatLine, text) && !StartsWith(text, kFormatWord)) {
      return Refuse("not a Korvalo game record", why);
    }
    return cutShort(0);
  }
  if (lines[0] != kFormatLine) {
    if (!StartsWith(lines[0], kFormatWord)) return Refuse("not a Korvalo game record", why);
    return Refuse("unknown record version " + Shown(lines[0].substr(kFormatWord.size())), why);
  }

  GameRecord read;
  if (lines.size() < 2) return cutShort(1);
  if (!StartsWith(lines[1], "level ")) return Refuse("line 2 is not the level line", why);
  const std::string_view level = lines[1].substr(6);
  if (level.size() != 1 || level[0] < '1' || level[0] > '6') {
    return Refuse("level must be 1 to 6, not " + Shown(level), why);
  }
  read.level = level[0] - '0';

  if (lines.size() < 3) return cutShort(2);
  if (!ParseMovesLine(lines[2], &read.moves, why)) return false;
  if (lines.size() < 4) return cutShort(3);
  if (!StartsWith(lines[3], "undone ")) return Refuse("line 4 is not the undone line", why);
  const std::string_view undone = lines[3].substr(7);
  if (!ParseCount(undone, &read.undone)) {
    return Refuse("undone must be a count of turns, not " + Shown(undone), why);
  }

  std::size_t end = 4;
  if (lines.size() > end && StartsWith(lines[end], "styles ")) {
    const std::string_view styles = lines[end].substr(7);
    if (styles.size() != 64 || styles.find_first_not_of("0123") != std::string_view::npos) {
      return Refuse("styles must be 64 digits 0 to 3", why);
    }
    read.styles = std::string(styles);
    ++end;
  }
  if (lines.size() > end && StartsWith(lines[end], "statistics")) {
    const std::string_view words = lines[end];
    if (words == "statistics counted helped") {
      read.counted = read.helped = true;
    } else if (words == "statistics counted") {
      read.counted = true;
    } else if (words == "statistics helped") {
      read.helped = true;
    } else {
      return Refuse("the statistics line names neither counted nor helped", why);
    }
    ++end;
  }
  if (lines.size() <= end) return cutShort(4);
  if (lines[end] != "end")
    return Refuse("line " + std::to_string(end + 1) + " is not the end line", why);
  if (lines.size() > end + 1 || text.back() != '\n') return Refuse("text after the end line", why);
  // Only what the game itself could have written: played through its own turn rules, it must
  // come out as it stands. That one replay is the game the record brings back.
  ReplayedGame game;
  if (!ReplayGame(read, &game, why)) return false;
  *record = std::move(read);
  if (replayed) *replayed = std::move(game);
  return true;
}

// Rounded up, so that a last black move without a reply is a turn: 5 moves make 3 turns, 6 also
// make 3.
int CountTurns(const std::vector<Move>& moves) { return static_cast<int>((moves.size() + 1) / 2); }
