// Placeholder until the command is written.
#include <cstdio>

#include "cli/commands.h"

namespace tamil::cli {

int romanize_command(const Args&) {
  std::fputs("tamil romanize: not implemented yet\n", stderr);
  return 1;
}

int decode_command(const Args&) {
  std::fputs("tamil decode: not implemented yet\n", stderr);
  return 1;
}

int toscript_command(const Args&) {
  std::fputs("tamil toscript: not implemented yet\n", stderr);
  return 1;
}

}  // namespace tamil::cli
