// The engine tool's command line: board text, square names, and one run of a command.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class CBoard;

namespace engine {

// 64 characters, row 0 first and column 0 first within a row: X black, O white, - empty.
// On failure leaves the board alone and says what is wrong.
bool ParseBoard(const std::string& text, CBoard* board, std::string* error);
std::string FormatBoard(const CBoard& board);
// Column letter a-h and row digit 1-8: (3, 2) is d3.
std::string SquareName(int column, int row);

// One invocation, arguments after the program name. Answers go to `out`, one line each. A bad
// argument, board or move record, or input that cannot be read, gets one line on `err` and the
// result 2; an answer that cannot be written one line on `err` and the result 1; otherwise the
// result is 0. Without a board or record on the command line, move and eval answer every line
// of `in`.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace engine
