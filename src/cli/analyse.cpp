// Placeholder until the command is written.
#include <cstdio>

#include "cli/commands.h"

namespace tamil::cli {

int analyse_command(const Args&) {
  std::fputs("tamil analyse: not implemented yet\n", stderr);
  return 1;
}

}  // namespace tamil::cli
