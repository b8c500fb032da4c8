// speller: the interactive Tamil spell checker. Works in the current
// directory: reads "words.dat" and "tagtable.tam", writes "error.dat" and
// appends new roots to "words.dat". A folder without words.dat gets a copy
// of the shipped one first; the shipped copy itself is never written.
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "analyser/analyser.h"
#include "analyser/lexicon/dictionary.h"
#include "apps/common/rules_option.h"
#include "apps/common/terminal_screen.h"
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
  RuleSet rules = RuleSet::kOriginal;
  std::vector<std::string> operands;
  if (auto stop = base::parse_command_line(
          kUsage, kOptions, argc, argv, operands,
          [&rules](int, const std::string& value) { return set_rules(value, rules); }))
    return *stop;
  std::string told;
  if (base::Status s = copy_shipped_dictionary(told); !s.ok()) {
    std::fprintf(stderr, "speller: %s\n", s.message().c_str());
    return 1;
  }
  RecordStore store(speller::kSpellerRecordKinds);
  std::string warning;
  Status loaded = load_dictionary(speller::kWordsFile, store, &warning);
  if (!loaded.ok()) {
    std::fprintf(stderr, "speller: %s\n", loaded.message().c_str());
    return 1;
  }
  if (!warning.empty()) std::fprintf(stderr, "speller: %s\n", warning.c_str());
  TerminalOpen terminal = open_terminal_screen();
  if (terminal.screen == nullptr) {
    std::fputs(told.c_str(), stderr);
    std::fprintf(stderr, "speller: %s\n", terminal.message.c_str());
    return 1;
  }
  speller::RunResult result;
  try {
    result = speller::run_speller(*terminal.screen, store, rules);
  } catch (const std::exception& e) {
    // Unwound this far, error.dat is closed; the terminal is restored
    // before the reason is shown.
    terminal.screen.reset();
    std::fputs(told.c_str(), stderr);
    std::fprintf(stderr, "speller: %s\n", e.what());
    return 1;
  }
  terminal.screen.reset();  // restores the terminal
  std::fputs(told.c_str(), stderr);
  if (result.ending == speller::Ending::kDone) {
    // The closing screen again, on the normal screen, where it stays.
    std::fwrite(result.closing_text.data(), 1, result.closing_text.size(), stdout);
    std::fputs("\n", stdout);
  }
  if (int sig = caught_signal(); sig != 0) return 128 + sig;
  return 0;
}
