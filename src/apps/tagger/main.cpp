// tagger: the interactive part-of-speech tagger. Reads words.dat, tag.dat,
// tagtable.tam and examples.dat from the working directory; a file missing
// there is read from the shipped data. It writes none of them.
#include <optional>
#include <string>

#include "analyser/analyser.h"
#include "apps/common/program_shell.h"
#include "apps/common/rules_option.h"
#include "apps/tagger/tagger.h"
#include "base/data_files.h"
#include "base/options.h"

namespace {

enum : int { kBatchDir = 300 };

constexpr tamil::base::Option kOptions[] = {
    tamil::kRulesOption,
    {kBatchDir, "batch-dir", "DIR",
     "read relative file names of batch tagging (f) in DIR (default: here)"},
    tamil::base::kHelpOption,
    tamil::base::kVersionOption};
constexpr tamil::base::Usage kUsage = {
    .program = "tagger",
    .synopsis = "usage: tagger [--rules original|extended] [--batch-dir DIR]\n",
    .description =
    "The interactive part-of-speech tagger. Takes no file names: it reads\n"
    "words.dat, tag.dat, tagtable.tam and examples.dat from the working\n"
    "directory, or the shipped copies of those it does not find there.\n",
    .max_operands = 0};

}  // namespace

// Describes the program to run_screen_program() and passes it the body to run on the session:
// build an analyser over the session's lexicon, collect the file paths, then stay in the prompt
// loop.
int main(int argc, char** argv) {
  using namespace tamil;
  // The option handler fills this and the session body reads it, both by reference, so it has to
  // outlive the two lambdas.
  std::string batch_dir;
  const ScreenProgram program{
      .usage = kUsage,
      .options = kOptions,
      .on_option = [&batch_dir](int id, const std::string& value) -> std::optional<std::string> {
        // With DIR given as "lists", the name "a.txt" typed in the batch dialogue becomes
        // "lists/a.txt"; a name starting with "/" ignores DIR.
        if (id == kBatchDir) batch_dir = value;
        return std::nullopt;
      },
      .record_kinds = kAnalysisRecordKinds,
      .dictionary = [] { return base::find_data_file("words.dat"); }};
  return run_screen_program(program, argc, argv, [&batch_dir](ScreenSession& session) {
    Analyser analyser = make_analyser(session.store.lexicon, session.rules);
    analyser.set_current_token("nul");
    analyser.set_memo_capacity(1 << 16);  // running text repeats its words
    // Filled by position in the order tags, table, examples, batch_dir, words. All are strings, so
    // a swapped pair would still compile. Batch tagging refuses an output that is one of these
    // data files.
    TaggerFiles files{base::find_data_file("tag.dat"), base::find_data_file("tagtable.tam"),
                      base::find_data_file("examples.dat"), batch_dir,
                      base::find_data_file("words.dat")};
    // The tagger keeps references to the screen and the analyser, so both must live until run()
    // returns.
    Tagger tagger(session.screen, analyser, files);
    tagger.run();
    return 0;
  });
}
