// typeset file1 file2: romanized Tamil text to a LaTeX document.

#include <string>

#include "tools/command_line.h"
#include "tools/convert_file.h"
#include "tools/typeset_writer.h"

namespace {

constexpr std::string_view kWait = "Please wait!";

constexpr std::string_view kUsage =
    "\n\nUsage:  typeset file1 file2 \n \n"
    "file1 is a Tamil text file in Roman transliteration.\n"
    "file2 will be the output TeX file to be processed using LaTeX.\n"
    "Use zorva fonts to get the postscript file for printing.\n";

// Binds convert_file to TypesetWriter, which gives run_converter a plain function to call; the
// string that convert_file returns goes back to it untouched.
std::string conversion(int in_fd, tamil::tools::Output& out, tamil::tools::Misses* misses) {
  return tamil::tools::convert_file<tamil::tools::TypesetWriter>(in_fd, out, misses);
}

}  // namespace

int main(int argc, char** argv) {
  // The texts are matched to the fields of ConverterTexts by position, so their order must follow
  // that struct; kWait fills two of them.
  const tamil::tools::ConverterTexts texts = {"typeset", kWait, kWait, kUsage, ""};
  return tamil::tools::run_converter(argc, argv, texts, conversion);
}
