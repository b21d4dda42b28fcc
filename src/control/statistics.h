// The player's statistics per level, kept between runs as a short text:
//
//   korvalo-statistics 1
//   level 2 played 5 won 3 lost 1 tied 1 streak 2 best-streak 3 best-margin 12 helped 2
//   end
//
// One line for each level that has a game, the lowest first. A game counts once, when it first
// ends. Games played with a hint or an undo are counted apart, as helped: they change neither
// the games played, won, lost and tied nor the streaks and the best margin.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

struct LevelStatistics {
  int played = 0, won = 0, lost = 0, tied = 0;
  int streak = 0;      // games won one after the other up to the last one
  int bestStreak = 0;  // the longest such run
  int bestMargin = 0;  // the widest win: the player's discs less the computer's; 0 before one
  int helped = 0;      // games with a hint or an undo

  bool operator==(const LevelStatistics& o) const {
    return played == o.played && won == o.won && lost == o.lost && tied == o.tied &&
           streak == o.streak && bestStreak == o.bestStreak && bestMargin == o.bestMargin &&
           helped == o.helped;
  }
  bool Empty() const { return played == 0 && helped == 0; }
};

struct Statistics {
  std::array<LevelStatistics, 6> levels{};  // level 1 first
  LevelStatistics& Of(int level) { return levels[static_cast<std::size_t>(level - 1)]; }
  const LevelStatistics& Of(int level) const { return levels[static_cast<std::size_t>(level - 1)]; }
  bool operator==(const Statistics& o) const { return levels == o.levels; }
  bool Empty() const;
};

// Longer texts are refused: six levels' lines take a few hundred bytes.
constexpr std::size_t kStatisticsMaxBytes = 2048;

// A game that ended at `level` (1 to 6), `margin` the player's discs less the computer's.
void CountGame(Statistics* statistics, int level, int margin, bool helped);

std::string FormatStatistics(const Statistics& statistics);
// Reads only what FormatStatistics writes, with counts that agree (won, lost and tied make the
// games played; a streak no longer than the best, the best no longer than the games won; a best
// margin from 1 to 64 exactly when a game was won); anything else is refused whole with a
// one-line reason, *statistics unchanged.
bool ParseStatistics(std::string_view text, Statistics* statistics, std::string* why);
