// The command line of the converters: `scriptify file1 file2` and
// `typeset file1 file2` read file1 and write the converted text to file2.
#ifndef TAMIL_TOOLS_COMMAND_LINE_H_
#define TAMIL_TOOLS_COMMAND_LINE_H_

#include <string>
#include <string_view>

#include "tools/engine.h"

namespace tamil::tools {

// The texts one converter prints on standard output.
struct ConverterTexts {
  std::string_view name;              // program name, for error messages
  std::string_view wait;              // wait message as written to a file or pipe
  std::string_view wait_on_terminal;  // the same message as shown on a terminal
  std::string_view usage;             // all lines of the usage text
  std::string_view after_not_found;   // lines after the not-found message
};

// Converts all that `in_fd` holds to `out` with one writer, counting in
// `misses` the letters it has no form for; "" or the reason a read failed.
using Conversion = std::string (*)(int in_fd, Output& out, Misses* misses);

// Runs one converter. --help and --version (before the file names) print
// the help or the version and return 0; an unknown option is a usage error
// (status 2, on standard error). Otherwise, when standard output is a
// terminal the screen is cleared and the wait message stands at row 15,
// column 20. Returns the exit status: 0 after a completed conversion (also
// of an empty input, which leaves file2 empty); 2 with the usage text when
// a file name is missing; 1 when file1 cannot be read (after "Sorry! I
// don't find the file  NAME" for a file that cannot be opened) or file2
// cannot be created or written, or is file1 itself. Every failure is also
// reported on standard error, "NAME: FILE: what failed: REASON".
// file2 is written through a temporary file beside it that replaces it
// only after a complete conversion: on any failure an existing file2 stays
// as it was. A device or a folder is refused as file2; a symbolic link is
// written through to the file it names.
// After the run the letters that could not be converted are counted on
// standard error, with the place of the first few; with the option
// --strict any such letter makes the status 1.
int run_converter(int argc, const char* const* argv, const ConverterTexts& texts,
                  Conversion conversion);

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_COMMAND_LINE_H_
