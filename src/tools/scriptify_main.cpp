// scriptify file1 file2: romanized Tamil text to the glyph code page.
#include <string>

#include "script/thamizh.h"
#include "tools/command_line.h"
#include "tools/convert_file.h"
#include "tools/scriptify_writer.h"

namespace {

// "Please wait a little" in the glyph code page.
constexpr std::string_view kWait =
    "\x90\x97\x8D\xE2\x98\xAD\x20\x90\x9B\x8D\xED\xE4\x97\x8C\x2E";

constexpr std::string_view kUsage =
    "\n\nUsage:  scriptify file1 file2 \n \n"
    "file1 is your source Tamil text in Roman transliteration.\n"
    "file2 will be the output file with Tamil script.\n"
    "You must have run glyphs.com prior to reading file2 by any\n"
    "text editor.  You can also use write.exe to read file2.\n\n";

constexpr std::string_view kAfterNotFound =
    "KALVET. (Transliteration program. (scriptify.exe).\n";

// Fixes the writer type of the convert_file template, which gives run_converter a plain function
// to call. The returned string and the misses pass through unread.
std::string conversion(int in_fd, tamil::tools::Output& out, tamil::tools::Misses* misses) {
  return tamil::tools::convert_file<tamil::tools::ScriptifyWriter>(in_fd, out, misses);
}

}  // namespace

int main(int argc, char** argv) {
  // A named local rather than a temporary, so the converted text lives until run_converter returns
  // even if `texts` keeps only a view of it.
  const std::string wait_on_terminal = tamil::glyphs_to_unicode(kWait);
  // Filled by position: the glyph-coded wait text comes before its Unicode twin.
  const tamil::tools::ConverterTexts texts = {
      "scriptify", kWait, wait_on_terminal, kUsage, kAfterNotFound};
  return tamil::tools::run_converter(argc, argv, texts, conversion);
}
