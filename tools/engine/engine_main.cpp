// korvalo-engine: the computer player, the evaluation and perft from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "tools/engine/engine_cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return engine::Run(args, std::cin, std::cout, std::cerr);
}
