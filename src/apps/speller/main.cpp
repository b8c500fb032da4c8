// speller: the interactive Tamil spell checker. Works in the current
// directory: reads "words.dat" and "tagtable.tam", writes "error.dat" and
// appends new roots to "words.dat". A folder without words.dat gets a copy
// of the shipped one first; the shipped copy itself is never written.
#include <cstdio>
#include <optional>
#include <string>

#include "analyser/analyser.h"
#include "apps/common/program_shell.h"
#include "apps/common/rules_option.h"
#include "apps/speller/speller.h"
#include "base/data_files.h"
#include "base/files.h"
#include "base/options.h"

namespace {

constexpr tamil::base::Option kOptions[] = {tamil::kRulesOption, tamil::base::kHelpOption,
                                            tamil::base::kVersionOption};
constexpr tamil::base::Usage kUsage = {
    .program = "speller",
    .synopsis = "usage: speller [--rules original|extended]\n",
    .description =
    "The interactive spell checker. Takes no file names: it works in the\n"
    "working directory, reads words.dat and tagtable.tam there, writes\n"
    "error.dat and adds new roots to words.dat (a copy of the shipped one\n"
    "when the directory has none).\n",
    .max_operands = 0};

// Copies the shipped words.dat into the working directory when it has none,
// so that taught roots go to the user's copy. Returns what to tell the user
// ("" when nothing was copied), or a Status error.
tamil::base::Status copy_shipped_dictionary(std::string& told) {
  using namespace tamil;
  if (base::exists(speller::kWordsFile)) return base::Status::Ok();
  std::optional<std::string> shipped = base::shipped_data_file(speller::kWordsFile);
  if (!shipped) return base::Status::Ok();  // the load reports the missing file
  std::string bytes;
  if (base::Status s = base::read_file(*shipped, bytes); !s.ok()) return s;
  if (base::Status s = base::write_file(speller::kWordsFile, bytes); !s.ok()) return s;
  told = "speller: no words.dat here; copied the shipped dictionary " + *shipped +
         " into this folder (new roots are added to the copy)\n";
  return base::Status::Ok();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tamil;
  std::string told;
  speller::RunResult result;
  const ScreenProgram program{
      .usage = kUsage,
      .options = kOptions,
      .record_kinds = speller::kSpellerRecordKinds,
      .prepare = [&told] { return copy_shipped_dictionary(told); },
      .dictionary = [] { return std::string(speller::kWordsFile); }};
  return run_screen_program(
      program, argc, argv,
      [&result](ScreenSession& session) {
        result = speller::run_speller(session.screen, session.store, session.rules);
        return 0;
      },
      [&told, &result] {
        std::fputs(told.c_str(), stderr);
        if (result.ending == speller::Ending::kDone) {
          // The closing screen again, on the normal screen, where it stays.
          std::fwrite(result.closing_text.data(), 1, result.closing_text.size(), stdout);
          std::fputs("\n", stdout);
        }
      });
}
