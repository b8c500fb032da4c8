// Placeholder until the command is written.
#include <cstdio>

#include "cli/commands.h"

namespace tamil::cli {

int unicode_command(const Args&) {
  std::fputs("tamil unicode: not implemented yet\n", stderr);
  return 1;
}

}  // namespace tamil::cli
