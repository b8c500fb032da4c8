// Splitting a line of tab-separated fields.
#ifndef TAMIL_BASE_TSV_H_
#define TAMIL_BASE_TSV_H_

#include <string_view>
#include <vector>

namespace tamil::base {

// The fields of `line` between tabs: n tabs give n + 1 fields (empty ones
// included); an empty line is one empty field. The views point into `line`.
inline std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

}  // namespace tamil::base

#endif  // TAMIL_BASE_TSV_H_
