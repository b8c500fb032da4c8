// tagger: the interactive part-of-speech tagger. Reads words.dat, tag.dat,
// tagtable.tam and examples.dat from the working directory; a file missing
// there is read from the shipped data. It writes none of them.
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "analyser/lexicon/dictionary.h"
#include "analyser/lexicon/records.h"
#include "analyser/analyser.h"
#include "apps/common/rules_option.h"
#include "apps/common/terminal_screen.h"
#include "base/data_files.h"
#include "base/options.h"
#include "apps/tagger/tagger.h"

namespace {

constexpr tamil::base::Option kOptions[] = {tamil::kRulesOption, tamil::base::kHelpOption,
                                            tamil::base::kVersionOption};
constexpr tamil::base::Usage kUsage = {
    .program = "tagger",
    .synopsis = "usage: tagger [--rules original|extended]\n",
    .description =
    "The interactive part-of-speech tagger. Takes no file names: it reads\n"
    "words.dat, tag.dat, tagtable.tam and examples.dat from the working\n"
    "directory, or the shipped copies of those it does not find there.\n",
    .max_operands = 0};

}  // namespace

int main(int argc, char** argv) {
  tamil::RuleSet rules = tamil::RuleSet::kOriginal;
  std::vector<std::string> operands;
  if (auto stop = tamil::base::parse_command_line(
          kUsage, kOptions, argc, argv, operands,
          [&rules](int, const std::string& value) { return tamil::set_rules(value, rules); }))
    return *stop;
  tamil::RecordStore store(tamil::kAnalysisRecordKinds);
  tamil::Analyser analyser = tamil::make_analyser(store.lexicon, rules);
  analyser.set_current_token("nul");
  std::string warning;
  const tamil::Status loaded =
      tamil::load_dictionary(tamil::base::find_data_file("words.dat"), store, &warning);
  if (!loaded.ok()) {
    std::fprintf(stderr, "tagger: %s\n", loaded.message().c_str());
    return 1;
  }
  if (!warning.empty()) std::fprintf(stderr, "tagger: %s\n", warning.c_str());
  tamil::TerminalOpen terminal = tamil::open_terminal_screen();
  if (!terminal.screen) {
    std::fprintf(stderr, "tagger: %s\n", terminal.message.c_str());
    return 1;
  }
  int status = 0;
  try {
    tamil::TaggerFiles files{tamil::base::find_data_file("tag.dat"),
                             tamil::base::find_data_file("tagtable.tam"),
                             tamil::base::find_data_file("examples.dat")};
    tamil::Tagger tagger(*terminal.screen, analyser, files);
    tagger.run();
  } catch (const tamil::EndOfInput&) {
    if (tamil::caught_signal() != 0) status = 128 + tamil::caught_signal();
  } catch (const std::exception& e) {
    // Unwound this far, every file is closed; the terminal is restored
    // before the reason is shown.
    terminal.screen.reset();
    std::fprintf(stderr, "tagger: %s\n", e.what());
    return 1;
  }
  terminal.screen.reset();
  return status;
}
