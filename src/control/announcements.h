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

// The computer's answer, said once it is made: its move (or its pass, computer.move kPass), then
// the standing on the board after it. userPassed: the answer followed the user's PASS, which is
// said first ("You pass."); a computer without a move there leaves the game as it was ("The
// computer has no move.").
std::string ReplyAnnouncement(const PlayedMove& computer, const CBoard& after, int status,
                              bool userPassed);
// "New game at level 3."
std::string NewGameAnnouncement(int level);
// The game kept from the last run, back at the start: "Your game is back, at level 3.", then the
// standing.
std::string KeptGameAnnouncement(int level, int status, const CBoard& board);

// Answers to the player's questions.
// "Last move: you at D3.", "Last move: the computer at C5." or "No move yet." (lastMove -1).
std::string LastMoveAnswer(const CBoard& board, int lastMove);
// "You may move at C4, D3, E6, F5." (reading order: rows from the top, each from the left),
// "You have no move." or, while the computer is to reply, "The computer is thinking.".
std::string LegalMovesAnswer(const CBoard& board, bool thinking);
// "Level 3."
std::string LevelAnswer(int level);

// A square as the cursor finds it: "D3, empty, you may move here.", "E4, black.", "C5, white, the
// computer's last move.", "D3, black, your last move.". disc: kBlack, kEmpty or kWhite.
std::string SquareAnswer(int square, int disc, bool hint, bool lastMove);
