// The command line of harvest and correct: --help, --version and file
// names.
#ifndef TAMIL_SPELLTOOLS_OPERANDS_H_
#define TAMIL_SPELLTOOLS_OPERANDS_H_

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/options.h"

namespace tamil::spelltools {

// The file names given, or the exit status when the program is done
// (help or version shown: 0; a usage error: 2).
inline std::optional<int> read_operands(const char* program, const char* usage, int argc,
                                        char** argv, std::vector<std::string>& files) {
  static constexpr base::Option kOptions[] = {base::kHelpOption, base::kVersionOption};
  base::OptionParser parser(kOptions, argc, argv);
  while (std::optional<base::Parsed> p = parser.next()) {
    if (p->kind == base::Parsed::Kind::kError) return base::usage_error(program, p->value);
    if (p->kind == base::Parsed::Kind::kOperand) {
      files.push_back(p->value);
    } else if (p->id == 'h') {
      return std::fputs(usage, stdout) < 0 ? 1 : 0;
    } else {
      base::print_version(program);
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace tamil::spelltools

#endif  // TAMIL_SPELLTOOLS_OPERANDS_H_
