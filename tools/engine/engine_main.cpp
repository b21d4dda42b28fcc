// korvalo-engine: the computer player, the evaluation and perft from the command line.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/engine/engine_cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = engine::Run(args, std::cin, std::cout, std::cerr);
  // Some standard libraries (the browser build's) read standard input through the C library,
  // whose read errors the stream takes for the end of the input; the C library remembers them.
  if (status == 0 && std::ferror(stdin)) {
    std::cerr << "korvalo-engine: cannot read standard input\n";
    return 2;
  }
  return status;
}
