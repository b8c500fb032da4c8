// Result model of the analyser.
#ifndef TAMIL_ANALYSER_ANALYSIS_H_
#define TAMIL_ANALYSER_ANALYSIS_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tamil {

// One reading of one token: primary tag, root, then further tags
// (stem-stage tags first, then clitic tags, innermost clitic first).
using Analysis = std::vector<std::string>;

// The result for one line: exactly one analysis per token, in token order.
using AnalysisList = std::vector<Analysis>;

// The parts of an analysis. The analyser always gives a primary tag and a
// root; an analysis read from elsewhere may lack them, and then gives "" and
// no further tags.
inline std::string_view primary_tag(const Analysis& a) {
  return a.empty() ? std::string_view() : std::string_view(a[0]);
}
inline std::string_view root_of(const Analysis& a) {
  return a.size() > 1 ? std::string_view(a[1]) : std::string_view();
}
inline std::span<const std::string> further_tags(const Analysis& a) {
  return a.size() > 2 ? std::span<const std::string>(a).subspan(2)
                      : std::span<const std::string>();
}
// The root to rewrite in place (shown in another script); nullptr when the
// analysis has none.
inline std::string* mutable_root(Analysis& a) { return a.size() > 1 ? &a[1] : nullptr; }

// True when `list` is the unaccountable result: exactly one analysis whose
// primary tag is "nul".
inline bool is_unaccountable(const AnalysisList& list) {
  return list.size() == 1 && primary_tag(list[0]) == "nul";
}

}  // namespace tamil

#endif  // TAMIL_ANALYSER_ANALYSIS_H_
