/*
 * Appends analyses to the caller's string as record text; the Tamil variants first swap the root,
 * the item at index 1, for its remembered Tamil form.
 */
#include <string>
#include <string_view>

#include "analyser/lexicon/records.h"
#include "cli/writers.h"

namespace tamil::cli {

const std::string& tamil_root(std::string_view roman) { return ud::remembered_tamil(roman); }

void write_record_roman(std::string& out, const Analysis& analysis) {
  write_analysis(out, analysis);
}

void write_record_roman_pair(std::string& out, std::string_view tag, std::string_view root) {
  write_analysis_pair(out, tag, root);
}

void write_record_tamil_pair(std::string& out, std::string_view tag, std::string_view root) {
  write_analysis_pair(out, tag, tamil_root(root));
}

void write_record_tamil(std::string& out, const Analysis& analysis) {
  // An analysis of one item or none has no index 1 to convert, so it is written unchanged.
  if (analysis.size() < 2) {
    write_analysis(out, analysis);
    return;
  }
  thread_local Analysis shown;  // its strings keep their room from item to item
  shown = analysis;
  // Only the copy changes; the tag and any items from index 2 on stay as given.
  shown[1] = tamil_root(analysis[1]);
  write_analysis(out, shown);
}

}  // namespace tamil::cli
