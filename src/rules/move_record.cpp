// Move records: the notation, and a game played again from its moves through the board's rules.
#include "rules/move_record.h"

#include <cstdio>
#include <utility>

namespace {

// Returns false in every case, so a caller can fill in the fault and fail in one return statement.
bool Refuse(int place, std::string token, const char* reason, MoveFault* fault) {
  fault->place = place;
  fault->token = std::move(token);
  fault->reason = reason;
  return false;
}

}  // namespace

// The pass is tested first because kPass is -1 and the range test would turn it into "?". Square
// 19 is column 2, row 3, and gives "c4".
std::string FormatMove(Move move) {
  if (move == kPass) return "--";
  if (move < 0 || move >= 64) return "?";
  const char column = static_cast<char>('a' + squares::ColumnOf(move));
  const char row = static_cast<char>('1' + squares::RowOf(move));
  return std::string{column, row};
}

bool ParseMove(std::string_view token, Move* move) {
  if (token == "--") {
    *move = kPass;
    return true;
  }
  // The length is tested first, so both characters exist when they are read. Capitals are refused,
  // and on failure `*move` keeps its old value.
  if (token.size() != 2 || token[0] < 'a' || token[0] > 'h' || token[1] < '1' || token[1] > '8') {
    return false;
  }
  *move = squares::Square(token[0] - 'a', token[1] - '1');
  return true;
}

// Moves gather in a local list, so on a refusal the caller's list is left as it was.
bool ParseMoves(std::string_view text, std::vector<Move>* moves, MoveFault* fault) {
  std::vector<Move> parsed;
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at == text.size()) break;
    // Every move is two characters, so moves written together split without a separator; a
    // token is cut short by a space or the end of the text.
    std::size_t end = at;
    while (end < text.size() && end - at < 2 && text[end] != ' ') ++end;
    const std::string_view token = text.substr(at, end - at);
    Move move = 0;
    // The spaces are already skipped, so the token holds at least one character and the loop moves
    // on each time. "d3c" splits into "d3" and "c", and "c" is refused as move 2.
    if (!ParseMove(token, &move)) {
      return Refuse(static_cast<int>(parsed.size()) + 1, std::string(token),
                    "is not a square (a1 to h8) or --", fault);
    }
    parsed.push_back(move);
    at = end;
  }
  *moves = std::move(parsed);
  return true;
}

GamePosition StartPosition() {
  GamePosition position;
  position.board.Reset();
  position.side = kBlack;
  return position;
}

bool GameHasEnded(const CBoard& board) {
  return !board.HasLegalMove(kBlack) && !board.HasLegalMove(kWhite);
}

// Plays on a local position, so `*position` changes only when the whole record is accepted.
bool ReplayMoves(const std::vector<Move>& moves, GamePosition* position, MoveFault* fault) {
  GamePosition game = StartPosition();
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const Move move = moves[i];
    const int place = static_cast<int>(i) + 1;
    // Tested before the pass is let through, so even "--" is refused once neither side can move.
    if (GameHasEnded(game.board)) {
      return Refuse(place, FormatMove(move), "comes after the end of the game", fault);
    }
    if (move != kPass) {
      const int column = squares::ColumnOf(move);
      const int row = squares::RowOf(move);
      // The range test must come before IsLegalMove, which then sees only squares on the board.
      if (move < 0 || move >= 64 || !game.board.IsLegalMove(column, row, game.side)) {
        return Refuse(
            place, FormatMove(move),
            game.side == kBlack ? "is not a legal move for black" : "is not a legal move for white",
            fault);
      }
      game.board.PlayMove(column, row, game.side);
    }
    game.side = CBoard::Opponent(game.side);
  }
  *position = game;
  return true;
}

bool ReplayMoveRecord(std::string_view text, GamePosition* position, MoveFault* fault) {
  std::vector<Move> moves;
  // A text fault anywhere is reported ahead of an illegal move earlier in the record, since
  // nothing is replayed until all of it parses.
  return ParseMoves(text, &moves, fault) && ReplayMoves(moves, position, fault);
}

std::string DescribeMoveFault(const MoveFault& fault) {
  std::string shown;
  for (char c : fault.token) {
    if (c >= 0x20 && c < 0x7F) {
      shown += c;
    } else {
      char escaped[8];
      // Where char is signed, byte 0xE9 is negative; without the cast it would widen to FFFFFFE9
      // instead of printing as \xE9.
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
      shown += escaped;
    }
  }
  return "move " + std::to_string(fault.place) + " '" + shown + "' " + fault.reason;
}
