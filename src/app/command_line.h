// The desktop program's own options: --help and --version answer and end the program before any
// window opens; --speak turns speech on; anything else on the command line is refused.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct CommandLineOutcome {
  bool play;           // no option asked for anything: open the window and play
  int status;          // otherwise the program's exit status: 0 answered, 2 refused
  bool speak = false;  // speech on from the start (--speak)
};

// Arguments after the program name. Answers go to `out`; a refusal is one line on `err`.
CommandLineOutcome RunCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err);
