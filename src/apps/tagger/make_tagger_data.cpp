// make_tagger_data: writes "tag.dat", "tagtable.tam" and "examples.dat" into a data
// directory, the examples analysed with that directory's "words.dat".
//     make_tagger_data DATA_DIR
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "analyser/lexicon/dictionary.h"
#include "analyser/lexicon/records.h"
#include "analyser/analyser.h"
#include "apps/tagger/viewer_data.h"

namespace {

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_tagger_data: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char kUsage[] = "usage: make_tagger_data DATA_DIR\n";
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 2 || std::string_view(argv[1]).starts_with('-')) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string dir = argv[1];
  tamil::RecordStore store(tamil::kAnalysisRecordKinds);
  std::string warning;
  const tamil::Status loaded = tamil::load_dictionary(dir + "/words.dat", store, &warning);
  if (!loaded.ok()) {
    std::fprintf(stderr, "make_tagger_data: %s\n", loaded.message().c_str());
    return 1;
  }
  if (!warning.empty()) std::fprintf(stderr, "make_tagger_data: %s\n", warning.c_str());
  tamil::Analyser analyser(store.lexicon);
  if (!write_file(dir + "/tag.dat", tamil::tag_list_text())) return 1;
  if (!write_file(dir + "/tagtable.tam", tamil::tagtable_text())) return 1;
  if (!write_file(dir + "/examples.dat", tamil::examples_text(analyser))) return 1;
  return 0;
}
