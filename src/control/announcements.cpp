// The game's spoken texts. Each sentence is one text of the catalogues, whole, with its numbers
// and squares put in by printf's rules, so a translator words it as the language needs.
#include "control/announcements.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>

#include "control/game_status.h"
#include "platform/core/translate.h"
#include "rules/colour.h"
#include "rules/move_record.h"

namespace {

// The buffer holds 511 bytes and the terminator, and vsnprintf cuts off whatever is longer. The
// longest square list, all 64 names with 63 separators, takes 254 of them. Strings go in as
// c_str(), because a std::string cannot pass through the variable arguments.
__attribute__((format(printf, 1, 2))) std::string Format(const char* pattern, ...) {
  char text[512];
  va_list args;
  va_start(args, pattern);
  std::vsnprintf(text, sizeof text, pattern, args);
  va_end(args);
  return text;
}

// Squares joined as a list: "E4, F4, G4".
std::string SquareList(SquareSet set) {
  std::string list;
  for (int square = 0; square < 64; ++square) {
    if (!(set & squares::Bit(square))) continue;
    if (!list.empty()) list += ", ";
    list += SquareName(square);
  }
  return list;
}

// The same squares in reading order: rows from the top, each from the left.
std::string SquareListByRows(SquareSet set) {
  std::string list;
  // Each index is built from column and row, so the spoken order does not depend on how squares
  // are numbered.
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (!(set & squares::Bit(column, row))) continue;
      if (!list.empty()) list += ", ";
      list += SquareName(squares::Square(column, row));
    }
  }
  return list;
}

// An empty part brings no space with it, so callers can pass a sentence that may be missing
// without testing for it.
std::string Join(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  return first + " " + second;
}

}  // namespace

// The square must be 0 to 63. Column 3 and row 2 give 'A' + 3 and '1' + 2, so "D3".
std::string SquareName(int square) {
  const char name[3] = {static_cast<char>('A' + squares::ColumnOf(square)),
                        static_cast<char>('1' + squares::RowOf(square)), '\0'};
  return name;
}

std::string MoveSentence(const PlayedMove& move) {
  assert(move.move != kPass);
  const std::string played = SquareName(move.move);
  const std::string list = SquareList(move.turned);
  return move.colour == kBlack
             ? Format(Tr("You played %s, turning %s."), played.c_str(), list.c_str())
             : Format(Tr("The computer played %s, turning %s."), played.c_str(), list.c_str());
}

std::string ScoreSentence(const CBoard& board) {
  return Format(Tr("Black %d, white %d."), board.CountDiscs(kBlack), board.CountDiscs(kWhite));
}

std::string TurnSentence(int status, const CBoard& board) {
  const int user = board.CountDiscs(kBlack);
  const int computer = board.CountDiscs(kWhite);
  switch (status) {
    case StatusYouWon:
      return Format(Tr("You won, %d to %d."), user, computer);
    case StatusYouLost:
      return Format(Tr("You lost, %d to %d."), user, computer);
    case StatusTie:
      return Format(Tr("A tie, %d to %d."), user, computer);
    case StatusThinking:
      return ThinkingAnswer();
    case StatusPassed:
      return Tr("Your turn again.");
    case StatusYouMustPass:
      return Tr("You have to pass.");
    default:  // StatusYourTurn, and StatusLevel at the start of a game
      return Tr("Your turn.");
  }
}

std::string StandingSentences(int status, const CBoard& board) {
  // The three results state both counts themselves; with the score in front the numbers would be
  // heard twice.
  const bool over = status == StatusYouWon || status == StatusYouLost || status == StatusTie;
  if (over) return TurnSentence(status, board);
  return Join(ScoreSentence(board), TurnSentence(status, board));
}

int Leader(const CBoard& board) {
  const int black = board.CountDiscs(kBlack);
  const int white = board.CountDiscs(kWhite);
  return black > white ? kBlack : white > black ? kWhite : kEmpty;
}

std::string ReplyAnnouncement(const PlayedMove& computerMove, const CBoard& after, int status,
                              bool userPassed, bool withScore) {
  std::string computer;
  if (computerMove.move != kPass) {
    computer = MoveSentence(computerMove);
  } else if (userPassed) {
    computer = NoReplyAnswer();
  } else if (status == StatusPassed) {
    computer = Tr("The computer passes.");
  }
  const std::string standing =
      withScore ? StandingSentences(status, after) : TurnSentence(status, after);
  const std::string said = Join(computer, standing);
  return userPassed ? Join(Tr("You pass."), said) : said;
}

std::string NewGameAnnouncement(int level) { return Format(Tr("New game at level %d."), level); }

std::string KeptGameAnnouncement(int level, int status, const CBoard& board) {
  return Join(Format(Tr("Your game is back, at level %d."), level),
              StandingSentences(status, board));
}

std::string LastMoveAnswer(const CBoard& board, int lastMove, SquareSet turned) {
  if (lastMove < 0) return Tr("No move yet.");
  const int disc = board.GetDisc(squares::ColumnOf(lastMove), squares::RowOf(lastMove));
  return MoveSentence(PlayedMove{static_cast<Colour>(disc), lastMove, turned});
}

std::string LegalMovesAnswer(const CBoard& board, bool thinking) {
  // Asked first, because black's legal moves on this board are no answer while white is to move.
  if (thinking) return Tr("The computer is thinking.");
  const SquareSet moves = board.LegalMoves(kBlack);
  if (moves == 0) return Tr("You have no move.");
  return Format(Tr("You may move at %s."), SquareListByRows(moves).c_str());
}

std::string LevelAnswer(int level) { return Format(Tr("Level %d."), level); }

// The status line's name of a level, so that a level is called the same on the screen and
// beside it; the menu's first and last say which way the levels go.
std::string LevelName(int level) {
  // TRANSLATORS: the first and the last of the levels in the menu of a new game beside the screen.
  if (level == 1) return Tr("Level 1, the easiest");
  if (level == 6) return Tr("Level 6, the strongest");
  return Format(Tr("Level %d"), level);
}

std::string ScoreLine(int level, int black, int white) {
  return Format("%s · %d – %d", Format(Tr("Level %d"), level).c_str(), black, white);
}

std::string NoMoveAnswer(int square) {
  return Format(Tr("No move at %s."), SquareName(square).c_str());
}

std::string EdgeAnswer() {
  // TRANSLATORS: said when an arrow key would take the cursor off the board; one short word.
  return Tr("Edge.");
}

std::string ThinkingAnswer() { return Tr("The computer is thinking."); }

std::string NothingToStepAnswer(bool undo) {
  return undo ? Tr("Nothing to take back.") : Tr("Nothing to play again.");
}

std::string NoLevelMenuAnswer() {
  // TRANSLATORS: said when a digit is pressed while the level menu is closed; N is the key.
  return Tr("N opens the level menu.");
}

std::string NoReplyAnswer() { return Tr("The computer has no move."); }

std::string LevelMenuAnnouncement(bool open) {
  // TRANSLATORS: said as the menu of levels for a new game opens; the keys 1 to 6 choose a level.
  return open ? Tr("Level menu: press 1 to 6.") : Tr("Level menu closed.");
}

std::string AboutBoxAnnouncement(const char* version) {
  // TRANSLATORS: the About box read out as it opens: its caption, its two lines ("Korvalo
  // Version", "One-player Reversi") as you translated them, and the key that closes it.
  return Format(Tr("About Korvalo: Korvalo Version %s. One-player Reversi. Enter closes it."),
                version);
}

std::string AboutBoxClosedAnnouncement() { return Tr("About box closed."); }

std::string AboutBoxKeyAnswer() {
  // TRANSLATORS: said when a key of the game is pressed while the About box is open; call the
  // box as in "About box closed.".
  return Tr("Enter closes the About box.");
}

std::string SquareAnswer(int square, int disc, bool hint, bool lastMove) {
  const std::string name = SquareName(square);
  // The disc decides before the hint does, so a hint counts only on an empty square, and lastMove
  // only on an occupied one. Each pattern takes the name as its one %s.
  const char* pattern = Tr("%s, empty.");
  if (disc == kBlack) {
    pattern = lastMove ? Tr("%s, black, your last move.") : Tr("%s, black.");
  } else if (disc == kWhite) {
    pattern = lastMove ? Tr("%s, white, the computer's last move.") : Tr("%s, white.");
  } else if (hint) {
    pattern = Tr("%s, empty, you may move here.");
  }
  return Format(pattern, name.c_str());
}
