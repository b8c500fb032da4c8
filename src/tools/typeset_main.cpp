// typeset file1 file2: romanized Tamil text to a LaTeX document.
#include <memory>

#include "tools/command_line.h"
#include "tools/typeset_writer.h"

namespace {

constexpr std::string_view kWait = "Please wait!";

constexpr std::string_view kUsage =
    "\n\nUsage:  typeset file1 file2 \n \n"
    "file1 is a Tamil text file in Roman transliteration.\n"
    "file2 will be the output TeX file to be processed using LaTeX.\n"
    "Use zorva fonts to get the postscript file for printing.\n";

std::unique_ptr<tamil::tools::Writer> make_writer(tamil::tools::Output& out) {
  return std::make_unique<tamil::tools::TypesetWriter>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const tamil::tools::ConverterTexts texts = {"typeset", kWait, kWait, kUsage, ""};
  return tamil::tools::run_converter(argc, argv, texts, make_writer);
}
