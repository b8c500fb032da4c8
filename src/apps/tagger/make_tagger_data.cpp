// make_tagger_data: writes "tag.dat", "tagtable.tam" and "examples.dat" into a data
// directory, the examples analysed with that directory's "words.dat".
//     make_tagger_data DATA_DIR
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "analyser/lexicon/dictionary.h"
#include "analyser/lexicon/records.h"
#include "analyser/analyser.h"
#include "apps/tagger/viewer_data.h"
#include "base/files.h"
#include "base/options.h"

namespace {

constexpr tamil::base::Usage kUsage = {
    .program = "make_tagger_data",
    .synopsis = "usage: make_tagger_data DATA_DIR\n",
    .description =
    "Writes tag.dat, tagtable.tam and examples.dat into DATA_DIR, the examples\n"
    "analysed with DATA_DIR/words.dat.\n",
    .min_operands = 1,
    .max_operands = 1};

// Reports a failure itself, so main() only has to turn false into exit code 1.
bool write_file(const std::string& path, const std::string& text) {
  const tamil::base::Status s = tamil::base::write_file(path, text);
  if (!s.ok()) tamil::base::report(kUsage.program, s);
  return s.ok();
}

}  // namespace

// Loads the dictionary before writing anything, so a failed load leaves the three files as they
// were. The writes then run in sequence, and the first failure ends the run with the files already
// written left in place.
int main(int argc, char** argv) {
  std::vector<std::string> operands;
  // A value here is the exit code of a run that ends at the command line. Past this point
  // operands[0] exists, because kUsage asks for exactly one operand.
  if (auto stop = tamil::base::parse_command_line(
          kUsage, tamil::base::kStandardOptions, argc, argv, operands))
    return *stop;
  const std::string dir = operands[0];
  tamil::RecordStore store(tamil::kAnalysisRecordKinds);
  std::string warning;
  const tamil::Status loaded = tamil::load_dictionary(dir + "/words.dat", store, &warning);
  if (!loaded.ok()) {
    std::fprintf(stderr, "make_tagger_data: %s\n", loaded.message().c_str());
    return 1;
  }
  // A warning does not stop the run; the files are still written from what was loaded.
  if (!warning.empty()) std::fprintf(stderr, "make_tagger_data: %s\n", warning.c_str());
  tamil::Analyser analyser(store.lexicon);
  if (!write_file(dir + "/tag.dat", tamil::tag_list_text())) return 1;
  if (!write_file(dir + "/tagtable.tam", tamil::tagtable_text())) return 1;
  // The only one of the three texts that needs the analyser, and through it the loaded lexicon.
  if (!write_file(dir + "/examples.dat", tamil::examples_text(analyser))) return 1;
  return 0;
}
