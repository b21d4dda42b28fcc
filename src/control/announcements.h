// What the game says about itself, for a player who listens rather than looks: each completed
// change worded as a few short sentences, and the answers to the player's questions. Every text
// is in the player's language (Tr). Squares are named as players write them: the column A to H
// from the left, the row 1 to 8 from the top ("D3").
#pragma once

#include <cstdint>
#include <string>

#include "control/turn_rules.h"
#include "rules/board.h"

// "D3" for squares::Square(3, 2).
std::string SquareName(int square);

// A move on a square as the turn rules played it, with the discs it turned: "You played D3,
// turning E4." for black, "The computer played C5, turning D5, D6." for white.
std::string MoveSentence(const PlayedMove& move);
// "Black 6, white 2."
std::string ScoreSentence(const CBoard& board);
// How the turn stands for the user by the status code: "Your turn.", "Your turn again." (the
// computer passed), "You have to pass.", "The computer is thinking.", or the result with the
// discs, the user's first: "You won, 40 to 24.", "You lost, 24 to 40.", "A tie, 32 to 32.".
std::string TurnSentence(int status, const CBoard& board);
// The score, then the turn; a finished game's result alone, which holds the score already.
std::string StandingSentences(int status, const CBoard& board);

// Who leads: kBlack, kWhite, or kEmpty for neither.
int Leader(const CBoard& board);

// The computer's answer, said once it is made, as short as it can be, so that it is heard before
// the player's next key: its move (or its pass, computer.move kPass) first, the score on the board
// after it only with withScore (the lead changed since the player last heard the score), then the
// turn; a finished game's result, which holds the score. userPassed: the answer followed the
// user's PASS, which is said first ("You pass."); a computer without a move there leaves the game
// as it was ("The computer has no move.").
std::string ReplyAnnouncement(const PlayedMove& computer, const CBoard& after, int status,
                              bool userPassed, bool withScore);
// "New game at level 3."
std::string NewGameAnnouncement(int level);
// The game kept from the last run, back at the start: "Your game is back, at level 3.", then the
// standing.
std::string KeptGameAnnouncement(int level, int status, const CBoard& board);

// Answers to the player's questions.
// The last move again, as it was said: "You played D3, turning E4.", "The computer played C5,
// turning D5, D6.", or "No move yet." (lastMove -1). turned: the discs it turned.
std::string LastMoveAnswer(const CBoard& board, int lastMove, SquareSet turned);
// "You may move at C4, D3, E6, F5." (reading order: rows from the top, each from the left),
// "You have no move." or, while the computer is to reply, "The computer is thinking.".
std::string LegalMovesAnswer(const CBoard& board, bool thinking);
// "Level 3."
std::string LevelAnswer(int level);
// The levels as the menu of a new game beside the screen names them: "Level 1, the easiest",
// "Level 2" (the status line's words) to "Level 5", "Level 6, the strongest".
std::string LevelName(int level);
// The level and the discs as the page shows them above its buttons: "Level 2 · 2 – 2", the level
// in the status line's words, then black's discs (the player's) and white's.
std::string ScoreLine(int level, int black, int white);

// A key or tap that did nothing, answered in a few words (the host hears a refusal).
// "No move at E3." for a square where the user may not move.
std::string NoMoveAnswer(int square);
// "Edge." for an arrow that would take the cursor off the board.
std::string EdgeAnswer();
// "The computer is thinking." for a move, PASS, undo or redo while the computer is to reply.
std::string ThinkingAnswer();
// "Nothing to take back." for undo, "Nothing to play again." for redo, with nothing to step over.
std::string NothingToStepAnswer(bool undo);
// "N opens the level menu." for a digit pressed while the menu is closed.
std::string NoLevelMenuAnswer();
// "The computer has no move." for PASS that the computer cannot answer.
std::string NoReplyAnswer();

// The level menu: "Level menu: press 1 to 6." as it opens, "Level menu closed." when a key or
// tap closed it without choosing a level.
std::string LevelMenuAnnouncement(bool open);
// The About box read out as it opens: its caption and lines, and how it closes; then, once it is
// closed, that it is ("About box closed."). version: the program's version ("1.4.0").
std::string AboutBoxAnnouncement(const char* version);
std::string AboutBoxClosedAnnouncement();
// "Enter closes the About box." for a key of the game's pressed while the box is open.
std::string AboutBoxKeyAnswer();

// A square as the cursor finds it: "D3, empty, you may move here.", "E4, black.", "C5, white, the
// computer's last move.", "D3, black, your last move.". disc: kBlack, kEmpty or kWhite.
std::string SquareAnswer(int square, int disc, bool hint, bool lastMove);
