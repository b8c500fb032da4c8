// The command line of every program: a table of options and a parser that
// yields options and operands in order.
//
//   constexpr base::Option kOptions[] = {
//       {'f', "format", "FORMAT", "output format: text, tsv, jsonl, conllu"},
//       base::kHelpOption,
//       base::kVersionOption,
//   };
//   base::OptionParser p(kOptions, argc, argv);
//   while (std::optional<base::Parsed> a = p.next()) { ... }
//
// "-f X", "-fX", "--format X", "--format=X" give option 'f' with "X";
// short options without argument may be grouped ("-ab"); "--" ends the
// options (everything after it is an operand); "-" alone is an operand.
// An option is named in the program by its short letter, or, for one that
// has only a long name, by the number it is given in `id`.
#ifndef TAMIL_BASE_OPTIONS_H_
#define TAMIL_BASE_OPTIONS_H_

#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tamil::base {

struct Option {
  int id;                      // short letter, or a number > 255 for a long-only option
  std::string_view name;       // long name without "--"; may be empty
  std::string_view argument;   // placeholder of its argument ("FILE"); empty: takes none
  std::string_view help;       // one line for the usage text
};

// Id of --version, which has no short letter.
inline constexpr int kVersionId = 256;
inline constexpr Option kHelpOption{'h', "help", "", "show this help and exit"};
inline constexpr Option kVersionOption{kVersionId, "version", "", "show the version and exit"};
// The table of a program that has no options of its own.
inline constexpr Option kStandardOptions[] = {kHelpOption, kVersionOption};

// One item of the command line.
struct Parsed {
  enum class Kind { kOption, kOperand, kError };
  Kind kind;
  int id = 0;         // kOption: the option's id
  std::string value;  // kOption: its argument; kOperand: the operand; kError: the message
};

class OptionParser {
 public:
  // Parses argv[1..argc-1].
  OptionParser(std::span<const Option> table, int argc, const char* const* argv);
  // Parses `args` (without a program name).
  OptionParser(std::span<const Option> table, std::vector<std::string> args);

  // The next item, or nullopt after the last. An unknown option, a missing
  // argument or an argument given to an option that takes none is an item
  // of kind kError whose value says so ("unknown option '--x'").
  std::optional<Parsed> next();

 private:
  const Option* find_short(char c) const;
  const Option* find_long(std::string_view name) const;

  std::span<const Option> table_;
  std::vector<std::string> args_;
  std::size_t index_ = 0;
  std::size_t in_group_ = 0;  // position inside a group of short options
  bool options_done_ = false;
};

// The option lines of a usage text, one per row of `table`:
//   "  -f, --format=FORMAT  output format ..."
std::string option_help(std::span<const Option> table);

// The toolkit's version, as the build sets it.
std::string_view version();

// Writes "PROGRAM (Tamil toolkit) VERSION" and a line feed to standard output.
void print_version(std::string_view program);

// Writes "PROGRAM: MESSAGE", the synopsis (when given) and "Try 'PROGRAM
// --help'." to standard error; returns 2, the exit status of a usage error.
int usage_error(std::string_view program, std::string_view message,
                std::string_view synopsis = "");

// What a program says about its command line. --help prints the synopsis,
// the description, "options:" with one line per option of the table, and
// the epilogue.
struct Usage {
  std::string_view program;      // as in messages: "tagger", "tamil analyse"
  std::string_view synopsis;     // "usage: PROGRAM ...\n" lines
  std::string_view description;  // what the program does; may be empty
  std::string_view epilogue = "";  // after the options (exit status ...)
  std::size_t min_operands = 0;
  std::size_t max_operands = static_cast<std::size_t>(-1);
};

// The --help text of `usage` with the options of `table`.
std::string help_text(const Usage& usage, std::span<const Option> table);

// A program's own option: returns an error message for a value it refuses.
using OptionHandler = std::function<std::optional<std::string>(int id, const std::string& value)>;

// Reads the whole command line the way every program does. An unknown
// option, an option the handler refuses, a missing argument or more
// operands than max_operands is a usage error on standard error; else
// --help (-h) writes help_text() to standard output and --version the
// version line; else fewer operands than min_operands is a usage error.
// Other options go to `on_option`, operands to `operands`. Returns the exit
// status when the program is to stop at once (0 after help or version, 2
// after a usage error), nullopt when it is to go on.
// `table` must hold kHelpOption and kVersionOption.
std::optional<int> parse_command_line(const Usage& usage, std::span<const Option> table, int argc,
                                      const char* const* argv, std::vector<std::string>& operands,
                                      const OptionHandler& on_option = nullptr);
std::optional<int> parse_command_line(const Usage& usage, std::span<const Option> table,
                                      std::vector<std::string> args,
                                      std::vector<std::string>& operands,
                                      const OptionHandler& on_option = nullptr);

}  // namespace tamil::base

#endif  // TAMIL_BASE_OPTIONS_H_
