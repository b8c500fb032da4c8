// `tamil`: command-line front end of the toolkit.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/commands.h"
#include "spell/command.h"

namespace tamil::cli {
std::string program_path;
}

namespace {

constexpr const char kUsage[] =
    "usage: tamil COMMAND [OPTIONS] [FILE...]\n"
    "commands:\n"
    "  analyse    analyse romanized (or Unicode) Tamil lines\n"
    "  romanize   UTF-8 Tamil to the romanization\n"
    "  decode     glyph code page bytes to UTF-8 Tamil\n"
    "  toscript   romanized lines to glyph code page bytes\n"
    "  unicode    romanized text to UTF-8 Tamil\n"
    "  spell      check spelling (ispell pipe -a, -l, --format gnu)\n"
    "  pdf        romanized text to a PDF (typeset and XeLaTeX)\n"
    "Run 'tamil COMMAND --help' for the options of a command.\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace tamil::cli;
  program_path = argc > 0 ? argv[0] : "tamil";
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string cmd = argv[1];
  if (cmd == "--help" || cmd == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (cmd == "--version") {
    std::puts("tamil " TAMIL_VERSION);
    return 0;
  }
  Args args(argv + 2, argv + argc);
  if (cmd == "analyse") return analyse_command(args);
  if (cmd == "romanize") return romanize_command(args);
  if (cmd == "decode") return decode_command(args);
  if (cmd == "toscript") return toscript_command(args);
  if (cmd == "unicode") return unicode_command(args);
  if (cmd == "spell") return tamil::spell::run_spell_command("tamil spell", args);
  if (cmd == "pdf") return pdf_command(args);
  std::fprintf(stderr, "tamil: unknown command '%s'\n%s", cmd.c_str(), kUsage);
  return 2;
}
