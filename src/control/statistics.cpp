// The statistics per level: how a finished game counts, and their text.
#include "control/statistics.h"

#include <algorithm>
#include <vector>

namespace {

const char kFormatLine[] = "korvalo-statistics 1";
// The names stand in the same order as the pointers in Field, and both the writer and the reader
// pair them by index. Changing one list alone would store counts under the wrong names; changing
// both makes older texts unreadable.
const char* const kFieldNames[] = {"played", "won",         "lost",        "tied",
                                   "streak", "best-streak", "best-margin", "helped"};
// The largest number of six digits, the longest ParseCount accepts. A higher limit here would let
// the game write counts it then refuses to read.
constexpr int kMostCount = 999999;

// Gives access to a count by its place in kFieldNames, for reading and for writing. The index must
// be 0 to 7; it is not checked.
int* Field(LevelStatistics* level, int index) {
  int* const fields[] = {&level->played, &level->won,        &level->lost,       &level->tied,
                         &level->streak, &level->bestStreak, &level->bestMargin, &level->helped};
  return fields[index];
}

// Returns false so that a parser can store the reason and leave in one statement.
bool Refuse(const std::string& reason, std::string* why) {
  *why = reason;
  return false;
}

// Plain decimal as FormatStatistics writes it: digits, no sign, no leading zero.
bool ParseCount(const std::string& text, int* count) {
  // "0" passes and "07" does not. The limit of six digits also keeps std::stoi below from
  // overflowing.
  if (text.empty() || text.size() > 6 || (text.size() > 1 && text[0] == '0')) return false;
  if (text.find_first_not_of("0123456789") != std::string::npos) return false;
  *count = std::stoi(text);
  return true;
}

bool Agrees(const LevelStatistics& s) {
  // With won 3, lost 1, tied 1 and played 5 the sum holds, and streak 2, best streak 3 and won 3
  // stand in rising order. A best margin without a win, or a win without one, fails.
  return s.won + s.lost + s.tied == s.played && s.streak <= s.bestStreak && s.bestStreak <= s.won &&
         (s.won > 0) == (s.bestMargin > 0) && s.bestMargin <= 64;
}

}  // namespace

bool Statistics::Empty() const {
  return std::all_of(levels.begin(), levels.end(),
                     [](const LevelStatistics& level) { return level.Empty(); });
}

void CountGame(Statistics* statistics, int level, int margin, bool helped) {
  if (level < 1 || level > 6) return;
  LevelStatistics& s = statistics->Of(level);
  // A helped game leaves before the other counts are touched, so it neither lengthens nor breaks a
  // streak.
  if (helped) {
    s.helped = std::min(kMostCount, s.helped + 1);
    return;
  }
  // At the limit the whole level stops counting, not just this field. Otherwise won, lost and tied
  // would outgrow played, and Agrees would refuse the text at the next reading.
  if (s.played >= kMostCount) return;
  ++s.played;
  if (margin > 0) {
    ++s.won;
    ++s.streak;
    s.bestStreak = std::max(s.bestStreak, s.streak);
    s.bestMargin = std::max(s.bestMargin, margin);
  } else {
    // A tie ends the streak just as a loss does; the best streak and best margin stay.
    s.streak = 0;
    if (margin < 0) {
      ++s.lost;
    } else {
      ++s.tied;
    }
  }
}

std::string FormatStatistics(const Statistics& statistics) {
  std::string text = std::string(kFormatLine) + "\n";
  for (int level = 1; level <= 6; ++level) {
    // A copy, because Field takes a pointer to a level that may be changed and the statistics here
    // are const.
    LevelStatistics s = statistics.Of(level);
    if (s.Empty()) continue;
    text += "level " + std::to_string(level);
    for (int i = 0; i < 8; ++i) {
      text += " " + std::string(kFieldNames[i]) + " " + std::to_string(*Field(&s, i));
    }
    text += "\n";
  }
  return text + "end\n";
}

namespace {
// A text's lines, as getline reads them (the text ends in its last line's "\n"), and a line's
// words, as a stream reads them: no stream, so that the browser's program carries none of the
// C++ library's streams and locales.
std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    // Without a further line break, find gives npos and min turns it into the end of the text.
    // "a\nb\n" gives two lines, with no empty one after the last break.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::vector<std::string> WordsOf(std::string_view line) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t end = std::min(line.find_first_of(" \t\v\f\r", at), line.size());
    // Two separators side by side give an empty stretch, which is skipped. Extra spaces are
    // therefore not noticed here but by the comparison at the end of ParseStatistics.
    if (end > at) words.emplace_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}
}  // namespace

bool ParseStatistics(std::string_view text, Statistics* statistics, std::string* why) {
  if (text.size() > kStatisticsMaxBytes) {
    return Refuse("longer than " + std::to_string(kStatisticsMaxBytes) + " bytes", why);
  }
  // Also guarantees at least one line, which front() and back() below rely on.
  if (text.empty() || text.back() != '\n') return Refuse("cut short", why);
  const std::vector<std::string> lines = LinesOf(text);
  if (lines.front() != kFormatLine) return Refuse("not Korvalo's statistics", why);
  if (lines.back() != "end") return Refuse("cut short: no end line", why);
  // Everything is gathered here and handed over only after the last check, which keeps the
  // caller's statistics unchanged on a refusal.
  Statistics read;
  int lastLevel = 0;
  // Skips the format line and stops before "end". With nothing between them the loop does not run,
  // and empty statistics are accepted.
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string where = "line " + std::to_string(i + 1);
    const std::vector<std::string> word = WordsOf(lines[i]);
    // The 18 words are "level", its digit and eight pairs of name and count. The size is tested
    // first, so the indexes used below exist.
    if (word.size() != 18 || word[0] != "level" || word[1].size() != 1 || word[1][0] < '1' ||
        word[1][0] > '6') {
      return Refuse(where + " is not a level's line", why);
    }
    const int level = word[1][0] - '0';
    // Levels must rise strictly, so a level given twice is refused as well.
    if (level <= lastLevel) return Refuse(where + ": the levels out of order", why);
    lastLevel = level;
    LevelStatistics s;
    for (int f = 0; f < 8; ++f) {
      // Name and count alternate from word 2: f = 0 reads words 2 and 3, f = 7 reads words 16 and
      // 17.
      if (word[2 + 2 * f] != kFieldNames[f] || !ParseCount(word[3 + 2 * f], Field(&s, f))) {
        return Refuse(where + ": " + kFieldNames[f] + " is not a count", why);
      }
    }
    if (s.Empty() || !Agrees(s)) return Refuse(where + ": the counts do not agree", why);
    read.Of(level) = s;
  }
  // Only the text it would write itself: single spaces, nothing else.
  if (FormatStatistics(read) != text) return Refuse("not in the form the game writes", why);
  *statistics = read;
  return true;
}
