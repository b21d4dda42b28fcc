// The words of the review, the hints and the statistics. Each sentence is one text of the
// catalogues, whole, with its numbers and squares put in by printf's rules.
#include "control/review_words.h"

#include <cstdarg>
#include <cstdio>

#include "control/announcements.h"
#include "control/game_status.h"
#include "platform/core/translate.h"
#include "rules/colour.h"

namespace {

// The attribute lets the compiler check arguments against a literal pattern. Text arguments must
// be passed as c_str(), since a std::string cannot go through the variable arguments.
__attribute__((format(printf, 1, 2))) std::string Format(const char* pattern, ...) {
  // vsnprintf writes at most 511 characters and the closing zero; a longer sentence is cut there.
  // The result is copied into the returned string before the buffer goes away.
  char text[512];
  va_list args;
  va_start(args, pattern);
  std::vsnprintf(text, sizeof text, pattern, args);
  va_end(args);
  return text;
}

// Searches by the move's own number, which is not taken to be its index in the list. The pointer
// refers into `review`, so it may be used only while that review lives and its moves stay
// unchanged; null means that no move has the number.
const analysis::MoveReview* MoveNumbered(const analysis::GameReview& review, int number) {
  for (const analysis::MoveReview& move : review.moves) {
    if (move.number == number) return &move;
  }
  return nullptr;
}

// The turning point: the move, what it cost, and the outcome the best move would have kept
// (black's value before it: a win or the draw, as a turning point only worsens one of those).
std::string TurningSentence(const analysis::GameReview& review) {
  // A turning number that matches no move is how a game without a turning point arrives here, so
  // null is an ordinary answer.
  const analysis::MoveReview* turn = MoveNumbered(review, review.turning);
  if (turn == nullptr) return Tr("No move of yours turned the game.");
  const std::string played = ReviewMoveName(turn->move);
  const std::string best = ReviewMoveName(turn->best);
  const int cost = turn->Cost();
  // A positive value before the move means a win was there to keep. With bestValue 4 and a cost of
  // 6 the sentence ends "lost 6 discs; ... kept a win by 4."; with bestValue 0 it takes the draw's
  // wording below.
  if (turn->bestValue > 0) {
    // One disc and several discs are separate whole texts, because a translation may need more
    // than a changed noun. The singular text has no %d for the cost, so its argument list is one
    // shorter.
    return cost == 1
               ? Format(Tr("The game turned at move %d: %s lost 1 disc; %s kept a win by %d."),
                        turn->number, played.c_str(), best.c_str(), turn->bestValue)
               : Format(Tr("The game turned at move %d: %s lost %d discs; %s kept a win by "
                           "%d."),
                        turn->number, played.c_str(), cost, best.c_str(), turn->bestValue);
  }
  return cost == 1 ? Format(Tr("The game turned at move %d: %s lost 1 disc; %s kept the draw."),
                            turn->number, played.c_str(), best.c_str())
                   : Format(Tr("The game turned at move %d: %s lost %d discs; %s kept the draw."),
                            turn->number, played.c_str(), cost, best.c_str());
}

std::string MistakeSentence(const analysis::MoveReview& move) {
  const std::string played = ReviewMoveName(move.move);
  const std::string best = ReviewMoveName(move.best);
  return move.Cost() == 1 ? Format(Tr("Move %d, %s: 1 disc lost; %s was best."), move.number,
                                   played.c_str(), best.c_str())
                          : Format(Tr("Move %d, %s: %d discs lost; %s was best."), move.number,
                                   played.c_str(), move.Cost(), best.c_str());
}

std::string CostWords(int cost) {
  // A move that cost nothing gives an empty string, which ReviewRowText uses to leave out both the
  // words and their comma.
  if (cost <= 0) return std::string();
  return cost == 1 ? std::string(Tr("1 disc lost")) : Format(Tr("%d discs lost"), cost);
}

std::string KindWord(analysis::ValueKind kind) {
  return kind == analysis::ValueKind::kExact ? Tr("exact") : Tr("estimated");
}

}  // namespace

// The pass is sorted out first because it is not a square that SquareName could name.
std::string ReviewMoveName(Move move) { return move == kPass ? Tr("pass") : SquareName(move); }

std::string MarkWord(analysis::Mark mark) {
  switch (mark) {
    case analysis::Mark::kInaccuracy:
      return Tr("inaccuracy");
    case analysis::Mark::kMistake:
      return Tr("mistake");
    case analysis::Mark::kBlunder:
      return Tr("blunder");
    // Every mark without a case of its own reads as "best", so a new kind of mark needs its own
    // case above.
    default:
      return Tr("best");
  }
}

std::string HintSentence(const analysis::ValuedMove& best) {
  // Must come before the square is named: the best move is a pass when the player has none.
  if (best.move == kPass) return Tr("You have no move.");
  const std::string square = SquareName(best.move);
  // An estimated value is given only as a signed margin. The sentences below promise a win, a draw
  // or a loss, which only an exact value can bear out.
  if (best.kind != analysis::ValueKind::kExact) {
    return Format(Tr("%s, about %s"), square.c_str(), analysis::SignedMargin(best.margin).c_str());
  }
  if (best.margin > 0) return Format(Tr("%s keeps a win by %d."), square.c_str(), best.margin);
  if (best.margin == 0) return Format(Tr("%s keeps the draw."), square.c_str());
  // Only negative margins are left here, and the sign is turned round for the words: -2 reads
  // "loses by 2 at best."
  return Format(Tr("%s loses by %d at best."), square.c_str(), -best.margin);
}

std::vector<std::string> VerdictLines(const analysis::GameReview& review, const CBoard& board,
                                      bool ended) {
  std::vector<std::string> lines;
  if (ended) {
    const int black = board.CountDiscs(kBlack);
    const int white = board.CountDiscs(kWhite);
    // Black is the player, so 30 black discs against 34 white give StatusYouLost; equal counts
    // fall through to the tie.
    lines.push_back(TurnSentence(black > white   ? StatusYouWon
                                 : black < white ? StatusYouLost
                                                 : StatusTie,
                                 board));
  } else {
    lines.push_back(std::string(Tr("The game is not over yet.")) + " " + ScoreSentence(board));
  }
  lines.push_back(TurningSentence(review));
  if (review.mistakes.empty()) {
    lines.push_back(Tr("You made no mistake."));
  } else {
    lines.push_back(Tr("Your biggest mistakes:"));
    for (int number : review.mistakes) {
      // A number in the mistakes list without a matching move is passed over, and the other
      // mistakes are still listed.
      if (const analysis::MoveReview* move = MoveNumbered(review, number)) {
        lines.push_back(MistakeSentence(*move));
      }
    }
  }
  const analysis::MoveReview* closest = MoveNumbered(review, review.closestCall);
  // The closest call is told only for a game the review counts as won. The test uses the review's
  // own result, not the disc counts above, and a closest call that names no move is left out.
  if (review.result > 0 && closest != nullptr) {
    lines.push_back(Format(
        Tr("Your closest call was move %d, %s: your expected margin fell to %s."), closest->number,
        ReviewMoveName(closest->move).c_str(), analysis::SignedMargin(closest->value).c_str()));
  }
  return lines;
}

// Builds the detail from the mark, the cost if there was one, and the kind of value. A cost of 0
// gives no middle part, as in "best, estimated".
std::string ReviewRowText(const analysis::MoveReview& move) {
  std::string detail = MarkWord(analysis::MarkOf(move.Cost()));
  const std::string cost = CostWords(move.Cost());
  if (!cost.empty()) detail += ", " + cost;
  detail += ", " + KindWord(move.kind);
  const std::string name = ReviewMoveName(move.move);
  return move.colour == kBlack
             ? Format(Tr("%d. You, %s: %s."), move.number, name.c_str(), detail.c_str())
             : Format(Tr("%d. Computer, %s: %s."), move.number, name.c_str(), detail.c_str());
}

// `best` comes from the caller and is not read from move.best. When it is a pass there is no
// square to recommend, and the row stands alone.
std::string ChosenMoveSentence(const analysis::MoveReview& move, Move best) {
  const std::string row = ReviewRowText(move);
  if (best == kPass) return row;
  return row + " " + Format(Tr("Your best move here: %s."), SquareName(best).c_str());
}

std::string ReviewProgressText(int percent) {
  // The doubled %% prints one percent sign. A translation must double it too, since its text also
  // goes through printf's rules.
  return Format(Tr("Reviewing the game: %d %%."), percent);
}

std::string DiscsText(int black, int white) {
  return Format(Tr("Black %d, white %d."), black, white);
}

std::string StatisticsLine(int level, const LevelStatistics& s) {
  // The nine numbers are matched to the pattern by position, so a field added or moved has to
  // change in the text and in the arguments together.
  return Format(Tr("Level %d: played %d, won %d, lost %d, tied %d; winning streak %d, longest %d; "
                   "best margin %d; helped %d."),
                level, s.played, s.won, s.lost, s.tied, s.streak, s.bestStreak, s.bestMargin,
                s.helped);
}

std::string StatisticsSentences(const Statistics& statistics) {
  std::string said;
  for (int level = 1; level <= 6; ++level) {
    // Empty looks at both played and helped, so a level with nothing but helped games is still
    // spoken.
    if (statistics.Of(level).Empty()) continue;
    if (!said.empty()) said += " ";
    said += StatisticsLine(level, statistics.Of(level));
  }
  return said.empty() ? std::string(Tr("No game has been counted yet.")) : said;
}
