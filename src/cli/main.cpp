// `tamil`: command-line front end of the toolkit.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/options.h"
#include "cli/commands.h"
#include "spell/command.h"

namespace tamil::cli {
std::string program_path;
}

namespace {

constexpr tamil::base::Usage kUsage = {
    "tamil", "usage: tamil COMMAND [OPTIONS] [FILE...]\n",
    "commands:\n"
    "  analyse    analyse romanized (or Unicode) Tamil lines\n"
    "  romanize   UTF-8 Tamil to the romanization\n"
    "  decode     glyph code page bytes to UTF-8 Tamil\n"
    "  toscript   romanized lines to glyph code page bytes\n"
    "  unicode    romanized text to UTF-8 Tamil\n"
    "  spell      check spelling (ispell pipe -a, -l, --format gnu)\n"
    "  pdf        romanized text to a PDF (typeset and XeLaTeX)\n",
    "Run 'tamil COMMAND --help' for the options of a command.\n"};

}  // namespace

// Exit status is whatever the chosen command returns; the command name must match exactly and come
// first.
int main(int argc, char** argv) {
  using namespace tamil::cli;
  // Set before any command runs, since commands may look for data beside the program. With argc 0,
  // argv[0] is null, which a std::string must not be assigned.
  program_path = argc > 0 ? argv[0] : "tamil";
  if (argc < 2) return tamil::base::usage_error(kUsage.program, "no command", kUsage.synopsis);
  std::string cmd = argv[1];
  // A lone "-" is not taken as an option and ends as an unknown command.
  if (cmd.starts_with('-') && cmd != "-") {  // an option of `tamil` itself
    std::vector<std::string> operands;
    // Only the first argument is parsed here; whatever follows it is ignored.
    if (auto stop = tamil::base::parse_command_line(
            kUsage, tamil::base::kStandardOptions, {cmd}, operands))
      return *stop;
    return tamil::base::usage_error(kUsage.program, "no command", kUsage.synopsis);
  }
  // The check for argc < 2 above keeps this range valid: `tamil pdf a.txt` has argc 3 and gives
  // {"a.txt"}, while argc 2 gives an empty list.
  Args args(argv + 2, argv + argc);
  // The commands report a line they cannot hold themselves; memory that
  // runs out anywhere else still ends the run with a message, not an abort.
  try {
    if (cmd == "analyse") return analyse_command(args);
    if (cmd == "romanize") return romanize_command(args);
    if (cmd == "decode") return decode_command(args);
    if (cmd == "toscript") return toscript_command(args);
    if (cmd == "unicode") return unicode_command(args);
    if (cmd == "spell") return tamil::spell::run_spell_command("tamil spell", args);
    if (cmd == "pdf") return pdf_command(args);
  } catch (const std::bad_alloc&) {
    // Prints from the existing string, so no new one has to be built when memory is short.
    std::fprintf(stderr, "tamil %s: out of memory\n", cmd.c_str());
    return 1;
  }
  return tamil::base::usage_error(kUsage.program, "unknown command '" + cmd + "'",
                                  kUsage.synopsis);
}
