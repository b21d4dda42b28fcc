// What the game says and shows of the review, the hints and the statistics, in the player's
// language (Tr): the verdict on a game, one line for each of its moves, a hint's value, and the
// statistics of a level. The values come from the analysis engine (analysis/analysis.h), whose
// review the engine tool prints too, so both tell the same verdict.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "control/statistics.h"
#include "rules/board.h"

// The square as players write it ("C4"), or "pass".
std::string ReviewMoveName(Move move);
// "best", "inaccuracy", "mistake", "blunder".
std::string MarkWord(analysis::Mark mark);

// The best move for the player now: "C4 keeps a win by 2.", "C4 keeps the draw.", "C4 loses by
// 2 at best." when the value is exact, "C4, about +3" when it is estimated; "You have no move."
// when the player has none.
std::string HintSentence(const analysis::ValuedMove& best);

// The verdict on the game as `review` found it, a sentence a line: how it ended (`board` as it
// stands; `ended` when neither side can move), the turning point, the player's biggest
// mistakes (at most three), and for a won game the closest call.
std::vector<std::string> VerdictLines(const analysis::GameReview& review, const CBoard& board,
                                      bool ended);
// A move of the review as its row reads: "12. You, D3: mistake, 6 discs lost, exact.",
// "13. Computer, C5: best, estimated.".
std::string ReviewRowText(const analysis::MoveReview& move);
// Said when the position of a reviewed move is shown: its row, then the best move there.
std::string ChosenMoveSentence(const analysis::MoveReview& move, Move best);

// "Reviewing the game: 40 %."
std::string ReviewProgressText(int percent);
// "Black 6, white 2."
std::string DiscsText(int black, int white);

// "Level 2: played 5, won 3, lost 1, tied 1; winning streak 2, longest 3; best margin 12;
// helped 2."
std::string StatisticsLine(int level, const LevelStatistics& statistics);
// Every level that has a game, one line each; "No game has been counted yet." when none has.
std::string StatisticsSentences(const Statistics& statistics);
