// The engine tool's command line: argument parsing, board text and the four commands.
#include "tools/engine/engine_cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <istream>
#include <ostream>
#include <set>

#include "ai/computer_player.h"
#include "analysis/analysis.h"
#include "korvalo_version.h"
#include "rules/board.h"
#include "rules/move_record.h"
#include "tools/engine/perft.h"

namespace engine {
namespace {

// Prefixes the messages sent to the error stream, so answers on standard output stay free of it.
const char kProgram[] = "korvalo-engine: ";
// Shown both when the command is missing and when it is unknown. ParseArguments tests the names
// separately, so a new command has to be added there, here and in kHelp.
const char kCommands[] = "move, eval, perft, board, solve, hint or review";

// The limits quoted in this text are enforced elsewhere: levels up to 6 in ApplyOption, depths up
// to 15 in ParseArguments. A change to either has to be made in both places.
const char kHelp[] =
    "Usage: korvalo-engine COMMAND [OPTIONS] [BOARD | --moves RECORD]\n"
    "Answers questions about Reversi positions with Korvalo's rules, computer player and\n"
    "analysis engine.\n"
    "\n"
    "Commands:\n"
    "  move --level L [--colour white|black] [--stats] [BOARD | --moves RECORD]\n"
    "      the square the computer player (white by default) chooses at level L (1 to 6),\n"
    "      such as d3, or pass; --stats adds what the choice cost\n"
    "  eval --as white|black [--colour white|black] [BOARD | --moves RECORD]\n"
    "      the computer player's evaluation of the position for the colour given\n"
    "  perft DEPTH [--side black|white] [BOARD | --moves RECORD]\n"
    "      the number of leaves of the game tree at each depth from 1 to DEPTH (at most 15)\n"
    "  board --moves RECORD\n"
    "      the board after the moves, a space, and the side to move (black or white)\n"
    "  solve [--side black|white] [--stats] [BOARD]\n"
    "      the best move and the exact final margin for the side to move (black by\n"
    "      default), such as g8 +18; pass SCORE when it must pass, end SCORE when neither\n"
    "      side can move; --stats adds the positions searched (nodes=N)\n"
    "  hint [--side black|white] [BOARD | --moves RECORD]\n"
    "      the best move for the side to move with its value and whether that is exact or an\n"
    "      estimate, such as c4 +2 exact or f5 -3 estimate (exact with 20 empty squares or\n"
    "      fewer)\n"
    "  review --moves RECORD\n"
    "      one line per move: NUMBER COLOUR MOVE VALUE BEST BEST_VALUE KIND, the value of the\n"
    "      position after the move and of the best move before it for the side that moved;\n"
    "      then result SCORE (black's margin as played) and turning NUMBER (or none): the\n"
    "      black move after which black's best outcome got worse for good\n"
    "  --help, -h     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "BOARD is 64 characters, the top row first and each row from the left: X black, O white,\n"
    "- empty; without it perft starts from the opening position, and move, eval, solve and hint\n"
    "read one board a line from standard input (for solve and hint a line may name the side\n"
    "to move after the board and a space, X or O; the rest of the line is ignored).\n"
    "Squares are named a-h from the left, 1-8 from the top. Margins are final disc counts,\n"
    "own less the opponent's, empty squares to the winner, always signed.\n"
    "RECORD is a game's moves from the opening position, black first and the sides taking\n"
    "turns, -- a pass: \"d3 c3 c4 -- e6\" or \"d3c3c4--e6\". With it the side to move after\n"
    "the moves is the computer player's colour (--colour) and the side to move of perft and\n"
    "hint (--side), unless those options say otherwise.\n"
    "Exit status: 0 answered, 1 answer not written, 2 bad or unreadable input.\n";

// What ParseArguments gathers from the command line. The defaults matter: level and as start at 0,
// which no valid option value gives, so 0 still there after parsing means the option was missing.
// colour and side start at real colours, so only the set of given options tells a default from a
// choice.
struct Command {
  std::string name;
  int level = 0;   // move
  int colour = 1;  // move, eval: the computer player's colour
  int as = 0;      // eval: the colour the score is taken for
  int side = -1;   // perft: the side to move
  int depth = 0;   // perft
  bool stats = false;
  bool hasBoard = false;
  std::string board;
  bool hasMoves = false;
  std::string moves;            // the record --moves gives
  // Serves two purposes: a failed insertion reveals a repeated option, and Run looks here to learn
  // whether --colour or --side should override the side taken from the record.
  std::set<std::string> given;  // the options on the command line
};

// Which options a command takes, and whether each needs a value.
struct OptionRule {
  // A pair is matched as a whole, so the same option can be valid for one command and unknown for
  // another: --stats is accepted for solve but refused for eval.
  const char* command;
  const char* option;
  bool takesValue;
};

// ParseArguments accepts an option only if its command has a row here. A new option that is not a
// colour also needs its own branch in ApplyOption, whose last branch parses the value as white or
// black.
const OptionRule kOptions[] = {
    {"move", "--level", true},  {"move", "--colour", true}, {"move", "--stats", false},
    {"move", "--moves", true},  {"eval", "--as", true},     {"eval", "--colour", true},
    {"eval", "--moves", true},  {"perft", "--side", true},  {"perft", "--moves", true},
    {"board", "--moves", true}, {"solve", "--side", true},  {"solve", "--stats", false},
    {"hint", "--side", true},   {"hint", "--moves", true},  {"review", "--moves", true},
};

// ParseArguments uses this to accept the three names, and Run to pick the analysis engine over the
// computer player.
bool IsAnalysis(const std::string& name) {
  return name == "solve" || name == "hint" || name == "review";
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Plain decimal digits only, so "+3", "3x" and "" are refused like any other non-number.
bool ParseNumber(const std::string& text, int low, int high, int* value) {
  // Three digits at most keeps the sum below at 999 or less, so it cannot overflow. Leading zeros
  // pass: "007" reads as 7.
  if (text.empty() || text.size() > 3) return false;
  int number = 0;
  for (char digit : text) {
    if (digit < '0' || digit > '9') return false;
    number = number * 10 + (digit - '0');
  }
  // *value is written only after this check, so a refused number leaves the caller's setting as it
  // was.
  if (number < low || number > high) return false;
  *value = number;
  return true;
}

// Gives 1 for white and -1 for black, the same numbers ParseBoard places for O and X. Only the
// full lower-case words match; on anything else *colour is left alone.
bool ParseColour(const std::string& text, int* colour) {
  if (text == "white") {
    *colour = 1;
  } else if (text == "black") {
    *colour = -1;
  } else {
    return false;
  }
  return true;
}

// Returns a pointer into the constant table, so it stays valid for the whole run, or null when the
// command does not take the option.
const OptionRule* FindOption(const std::string& command, const std::string& option) {
  for (const OptionRule& rule : kOptions) {
    if (command == rule.command && option == rule.option) return &rule;
  }
  return nullptr;
}

// A word that starts with "--" is an option unless it is board-sized or made of board
// characters only: a board whose first squares are empty starts that way too.
bool LooksLikeOption(const std::string& word) {
  // A word of exactly 64 characters counts as a board even if it holds wrong characters, so the
  // user hears about the bad character and not about an unknown option.
  if (word.compare(0, 2, "--") != 0 || word.size() == 64) return false;
  // For example "--stats" has an s and is an option, while "--XO" is not; it goes on as a board
  // and is refused later for its length.
  return word.find_first_not_of("XO-") != std::string::npos;
}

// Stores one option that FindOption has already accepted for the command. The value is an empty
// string for an option that takes none, such as --stats.
bool ApplyOption(const std::string& option, const std::string& value, Command* command,
                 std::string* error) {
  if (option == "--level") {
    if (!ParseNumber(value, 1, 6, &command->level)) {
      *error = "level must be 1 to 6, not " + Quoted(value);
      return false;
    }
  } else if (option == "--stats") {
    command->stats = true;
  } else if (option == "--moves") {
    // The record is kept as text here; Run parses and replays it, so errors in its moves are
    // reported after those of the command line.
    command->moves = value;
    command->hasMoves = true;
  } else {
    // The options left, --colour, --as and --side, all take a colour, so they share one parse and
    // one message; the name then selects the field.
    int colour = 0;
    if (!ParseColour(value, &colour)) {
      *error = option + " must be white or black, not " + Quoted(value);
      return false;
    }
    if (option == "--colour") command->colour = colour;
    if (option == "--as") command->as = colour;
    if (option == "--side") command->side = colour;
  }
  return true;
}

// Works in two stages: the loop takes words in whatever order they come, then the checks after it
// look for what is missing or contradictory. Those checks must wait for the loop's end, since a
// required option may be the last one. On failure *error holds the message and *command may be
// partly filled.
bool ParseArguments(const std::vector<std::string>& args, Command* command, std::string* error) {
  if (args.empty()) {
    *error = "missing command (" + std::string(kCommands) + ")";
    return false;
  }
  command->name = args[0];
  if (command->name != "move" && command->name != "eval" && command->name != "perft" &&
      command->name != "board" && !IsAnalysis(command->name)) {
    *error = "unknown command " + Quoted(command->name) + " (" + kCommands + ")";
    return false;
  }
  bool hasDepth = false;
  std::set<std::string>& given = command->given;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (LooksLikeOption(word)) {
      const OptionRule* rule = FindOption(command->name, word);
      if (rule == nullptr) {
        *error = "unknown option " + Quoted(word) + " for " + command->name;
        return false;
      }
      // Two values for one setting are a slip in the caller's script, not a choice to guess at.
      if (!given.insert(word).second) {
        *error = word + " given twice";
        return false;
      }
      std::string value;
      if (rule->takesValue) {
        if (i + 1 == args.size()) {
          *error = "missing value for " + word;
          return false;
        }
        // The next word is taken as the value whatever it looks like, so a record may begin with a
        // pass, "--". It also means "--level --stats" fails on the level '--stats', not on a
        // missing value.
        value = args[++i];
      }
      // Whatever ApplyOption refuses ends the parse with the message it has set.
      if (!ApplyOption(word, value, command, error)) return false;
    } else if (command->name == "perft" && !hasDepth) {
      // For perft the first word that is not an option has to be the depth and the second is the
      // board, so "perft 5 BOARD" works and "perft BOARD 5" is refused with the depth message.
      if (!ParseNumber(word, 1, 15, &command->depth)) {
        *error = "depth must be 1 to 15, not " + Quoted(word);
        return false;
      }
      hasDepth = true;
    } else if (!command->hasBoard && command->name != "board" && command->name != "review") {
      // Only stored here; Run checks its length and characters with ParseBoard. A second board
      // falls through to the error below, as does a first one for board or review, which work from
      // a record alone.
      command->board = word;
      command->hasBoard = true;
    } else {
      *error = "unexpected argument " + Quoted(word);
      return false;
    }
  }
  if (command->name == "move" && command->level == 0) {
    *error = "missing --level (1 to 6)";
    return false;
  }
  if (command->name == "eval" && command->as == 0) {
    *error = "missing --as (white or black)";
    return false;
  }
  if (command->name == "perft" && !hasDepth) {
    *error = "missing depth (1 to 15)";
    return false;
  }
  if ((command->name == "board" || command->name == "review") && !command->hasMoves) {
    *error = "missing --moves RECORD";
    return false;
  }
  // Either one would set the position by itself, so neither is given precedence over the other.
  if (command->hasBoard && command->hasMoves) {
    *error = "BOARD and --moves both given";
    return false;
  }
  return true;
}

// ": " and the system's words for the last error, if a system call failed.
std::string SystemReason(int error) {
  return error == 0 ? std::string() : std::string(": ") + std::strerror(error);
}

// Writes and flushes, so that a reader sees every answer at once; false when the text could not
// all be written, with *error the system's error number (0 when it gave none).
bool Write(std::ostream& out, const std::string& text, int* error) {
  // A successful call need not reset errno, so an old value could pass for the reason of this
  // failure. It is cleared before the output and copied straight after, before another call can
  // change it.
  errno = 0;
  out << text << std::flush;
  *error = errno;
  // Flushing first matters for this test: buffered text may only fail once it is really sent on,
  // as with a full disk.
  return !out.fail();
}

// Returns the exit status as well as printing the message, so callers can write `return
// CannotWrite(...)`.
int CannotWrite(std::ostream& err, int error) {
  err << kProgram << "cannot write standard output" << SystemReason(error) << '\n';
  return 1;
}

// The side to move of a line of boards: the board, then optionally a space and X or O, then
// anything. Without a side the default stands.
bool ParseBoardLine(const std::string& line, CBoard* board, int* side, std::string* error) {
  // With 64 characters or fewer there is no room for a side, so *side keeps the caller's default
  // and ParseBoard reports a short line.
  if (line.size() <= 64) return ParseBoard(line, board, error);
  const std::size_t next = line.find_first_not_of(" \t", 64);
  if (line[64] != ' ' && line[64] != '\t') {
    return ParseBoard(line, board, error);  // says how long the board is
  }
  // Past this point the first 64 characters are a valid board and a blank follows. With only
  // blanks after it, next is npos and the default side stands.
  if (!ParseBoard(line.substr(0, 64), board, error)) return false;
  if (next == std::string::npos) return true;
  // Just the first character after the blanks is examined, so a board followed by " O to play"
  // means white.
  if (line[next] != 'X' && line[next] != 'O') {
    *error = "side to move must be X or O, not " + Quoted(line.substr(next, 1));
    return false;
  }
  *side = line[next] == 'X' ? kBlack : kWhite;
  return true;
}

// Gives a line without its newline, which the caller adds. An ended game is tested before the
// pass, so it reads "end" whatever move the answer carries.
std::string SolveAnswer(const Command& command, const GamePosition& position) {
  const analysis::Answer answer = analysis::Solve(position);
  std::string line = GameHasEnded(position.board) ? "end"
                     : answer.best.move == kPass  ? "pass"
                                                  : FormatMove(answer.best.move);
  line += ' ' + analysis::SignedMargin(answer.best.margin);
  if (command.stats) line += " nodes=" + std::to_string(answer.nodes);
  return line;
}

std::string HintAnswer(const GamePosition& position) {
  // The analysis call wants a stop flag, and nothing here ever sets it, so this tool does not
  // interrupt a search.
  const std::atomic<bool> stop{false};
  const analysis::Answer answer = analysis::BestMove(position, analysis::Budget(), stop);
  const std::string move = GameHasEnded(position.board) ? "end"
                           : answer.best.move == kPass  ? "pass"
                                                        : FormatMove(answer.best.move);
  return move + ' ' + analysis::SignedMargin(answer.best.margin) + ' ' +
         analysis::KindName(answer.best.kind);
}

// Builds the whole review before anything is written: a line for each move, then the result, then
// the turning point. The last line has no newline, because Run adds one as it does for the other
// answers.
std::string ReviewAnswer(const std::vector<Move>& moves) {
  const std::atomic<bool> stop{false};
  analysis::GameReview review;
  analysis::ReviewGame(moves, analysis::Budget(), stop, nullptr, &review);
  std::string lines;
  for (const analysis::MoveReview& move : review.moves) {
    lines += std::to_string(move.number) + (move.colour == kBlack ? " black " : " white ") +
             FormatMove(move.move) + ' ' + analysis::SignedMargin(move.value) + ' ' +
             FormatMove(move.best) + ' ' + analysis::SignedMargin(move.bestValue) + ' ' +
             analysis::KindName(move.kind) + '\n';
  }
  lines += "result " + analysis::SignedMargin(review.result) + '\n';
  lines +=
      "turning " + (review.turning == 0 ? std::string("none") : std::to_string(review.turning));
  return lines;
}

// Serves solve and hint only, since Run answers review earlier. The analysis engine takes a
// GamePosition, so the board is copied into one and joined with the side to move.
std::string AnalysisAnswer(const Command& command, const CBoard& board, int side) {
  GamePosition position;
  board.CopyTo(position.board);
  position.side = side;
  return command.name == "solve" ? SolveAnswer(command, position) : HintAnswer(position);
}

// Serves move and eval. An evaluation returns at once, so column, row and the statistics concern
// move alone; the counts are read after GetMove because the search is what they describe.
std::string Answer(const Command& command, CComputerPlayer& player, const CBoard& board) {
  if (command.name == "eval") return std::to_string(player.Evaluate(board, command.as));
  int column = 0;
  int row = 0;
  std::string line = player.GetMove(board, &column, &row) ? SquareName(column, row) : "pass";
  if (command.stats) {
    line += " searches=" + std::to_string(player.GetSearchCount()) +
            " evaluations=" + std::to_string(player.GetEvaluationCount());
  }
  return line;
}

// Answers every line of the input with `answer`, which says false (with the error) for a line
// it cannot take.
int AnswerLines(std::istream& in, std::ostream& out, std::ostream& err,
                const std::function<bool(const std::string& line, std::string* answer,
                                         std::string* error)>& answer) {
  int writeError = 0;
  std::string line;
  std::string error;
  std::string text;
  for (int lineNumber = 1;; ++lineNumber) {
    // Cleared before each read so that, if the loop ends here on a failure, errno below belongs to
    // this read and not to an earlier write.
    errno = 0;
    if (!std::getline(in, line)) break;
    // std::getline removes only the newline, so a line from a file with Windows line endings would
    // otherwise count 65 characters and be refused.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Files of boards often end in an empty line, or carry spaces where a board was deleted.
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (!answer(line, &text, &error)) {
      // The number counts blank lines too, since the loop's increment also runs on `continue`; it
      // therefore matches the line in the input file. Answers to earlier lines have already been
      // written by then.
      err << kProgram << "line " << lineNumber << ": " << error << '\n';
      return 2;
    }
    if (!Write(out, text + '\n', &writeError)) return CannotWrite(err, writeError);
  }
  // The loop ends at the end of the input, or where it could no longer be read.
  if (in.bad() || !in.eof()) {
    err << kProgram << "cannot read standard input" << SystemReason(errno) << '\n';
    return 2;
  }
  return 0;
}

}  // namespace

// Checks the whole text before placing a disc, so *board is unchanged on failure. That lets Run
// reuse one board for all input lines.
bool ParseBoard(const std::string& text, CBoard* board, std::string* error) {
  if (text.size() != 64) {
    *error = "board has " + std::to_string(text.size()) + " characters, not 64";
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == 'X' || c == 'O' || c == '-') continue;
    char shown[8];
    if (c >= 0x20 && c < 0x7F) {
      std::snprintf(shown, sizeof shown, "'%c'", c);
    } else {
      // The cast keeps a negative char from being widened to a long hexadecimal number: the byte
      // 0xC3 shows as 0xC3, which fits the buffer.
      std::snprintf(shown, sizeof shown, "0x%02X", static_cast<unsigned char>(c));
    }
    *error = std::string("board character ") + shown + " at position " + std::to_string(i + 1) +
             " is not X, O or -";
    return false;
  }
  for (int i = 0; i < 64; ++i) {
    const char c = text[static_cast<std::size_t>(i)];
    // Index 19 gives column 3 and row 2, the square d3. Empty squares are written as 0 as well, so
    // discs from a previous line do not remain.
    board->PlaceDisc(i % 8, i / 8, c == 'X' ? -1 : c == 'O' ? 1 : 0);
  }
  return true;
}

// The inverse of ParseBoard: it visits rows from the top and columns from the left, so its text
// can be parsed back into the same board.
std::string FormatBoard(const CBoard& board) {
  std::string text;
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const int value = board.GetDisc(column, row);
      text += value == -1 ? 'X' : value == 1 ? 'O' : '-';
    }
  }
  return text;
}

// Counts both from 0: column 3 and row 2 give "d3". Values must be 0 to 7 to name a square of the
// board.
std::string SquareName(int column, int row) {
  return std::string(1, static_cast<char>('a' + column)) + static_cast<char>('1' + row);
}

// Returns the process's exit status. Settings and the position are settled first, then each
// command either answers once and returns or, when no position was given and it reads input, goes
// on line by line. Streams come in as parameters, so the function is not tied to the standard
// ones.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
  int writeError = 0;
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    return Write(out, kHelp, &writeError) ? 0 : CannotWrite(err, writeError);
  }
  if (!args.empty() && args[0] == "--version") {
    return Write(out, "korvalo-engine " KORVALO_VERSION "\n", &writeError)
               ? 0
               : CannotWrite(err, writeError);
  }
  Command command;
  std::string error;
  if (!ParseArguments(args, &command, &error)) {
    err << kProgram << error << '\n';
    return 2;
  }
  CBoard board;
  // This is the position perft counts from when neither a board nor a record is given; otherwise
  // it is overwritten below or by each input line.
  board.Reset();
  if (command.hasBoard && !ParseBoard(command.board, &board, &error)) {
    err << kProgram << error << '\n';
    return 2;
  }
  std::vector<Move> recordMoves;
  if (command.hasMoves) {
    GamePosition position;
    MoveFault fault;
    // Parsing comes first and replaying only if it succeeds, so fault describes whichever step
    // failed. After the record "d3" alone the side to move is white, and that becomes the default
    // for --colour and --side below.
    if (!ParseMoves(command.moves, &recordMoves, &fault) ||
        !ReplayMoves(recordMoves, &position, &fault)) {
      err << kProgram << "--moves: " << DescribeMoveFault(fault) << '\n';
      return 2;
    }
    position.board.CopyTo(board);
    // The record says whose turn it is; an option given on the command line still decides.
    if (command.given.count("--colour") == 0) command.colour = position.side;
    if (command.given.count("--side") == 0) command.side = position.side;
  }

  if (command.name == "board") {
    // No --side is accepted for board, so the side printed is always the one the record leaves to
    // move.
    const std::string line =
        FormatBoard(board) + (command.side == kBlack ? " black\n" : " white\n");
    return Write(out, line, &writeError) ? 0 : CannotWrite(err, writeError);
  }
  if (command.name == "perft") {
    const std::vector<std::uint64_t> counts = Perft(board, command.side, command.depth);
    std::string lines;
    for (std::size_t d = 0; d < counts.size(); ++d) {
      // Counts start at depth 1, so index 0 is printed as depth 1.
      lines += std::to_string(d + 1) + ' ' + std::to_string(counts[d]) + '\n';
    }
    return Write(out, lines, &writeError) ? 0 : CannotWrite(err, writeError);
  }

  // Uses the parsed moves and not the board, which holds only the final position. It has to come
  // before the IsAnalysis branch, which would treat it as a hint.
  if (command.name == "review") {
    return Write(out, ReviewAnswer(recordMoves) + '\n', &writeError) ? 0
                                                                     : CannotWrite(err, writeError);
  }
  if (IsAnalysis(command.name)) {
    // Without a record or an option the side to move is black.
    const int side = command.side == kWhite ? kWhite : kBlack;
    if (command.hasBoard || command.hasMoves) {
      return Write(out, AnalysisAnswer(command, board, side) + '\n', &writeError)
                 ? 0
                 : CannotWrite(err, writeError);
    }
    return AnswerLines(in, out, err,
                       [&](const std::string& text, std::string* answer, std::string* lineError) {
                         // Starts again from the command's side for each line, so an X or O on one
                         // line does not carry over to the next.
                         int lineSide = side;
                         if (!ParseBoardLine(text, &board, &lineSide, lineError)) return false;
                         *answer = AnalysisAnswer(command, board, lineSide);
                         return true;
                       });
  }

  // One player, set up once, answers every line of the input.
  CComputerPlayer player;
  player.SetColour(command.colour);
  player.SetLevel(command.level);
  if (command.hasBoard || command.hasMoves) {
    return Write(out, Answer(command, player, board) + '\n', &writeError)
               ? 0
               : CannotWrite(err, writeError);
  }
  return AnswerLines(in, out, err,
                     [&](const std::string& text, std::string* answer, std::string* lineError) {
                       // Unlike solve and hint, these lines hold a board and nothing else: with "
                       // X" added, a line is refused as having 66 characters.
                       if (!ParseBoard(text, &board, lineError)) return false;
                       *answer = Answer(command, player, board);
                       return true;
                     });
}

}  // namespace engine
