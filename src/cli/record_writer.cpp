#include "analyser/lexicon/records.h"
#include "cli/writers.h"

namespace tamil::cli {

void write_record_item(std::string& out, std::size_t index, const Analysis& analysis,
                       bool tamil_script) {
  if (index) out.push_back(',');
  if (!tamil_script) {
    write_analysis(out, analysis);
    return;
  }
  Analysis shown = analysis;
  if (std::string* root = mutable_root(shown)) *root = ud::to_tamil(*root);
  write_analysis(out, shown);
}

}  // namespace tamil::cli
