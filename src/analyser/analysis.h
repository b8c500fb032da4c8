// Result model of the analyser.
#ifndef TAMIL_ANALYSER_ANALYSIS_H_
#define TAMIL_ANALYSER_ANALYSIS_H_

#include <string>
#include <vector>

namespace tamil {

// One reading of one token: primary tag, root, then further tags
// (stem-stage tags first, then clitic tags, innermost clitic first).
using Analysis = std::vector<std::string>;

// The result for one line: exactly one analysis per token, in token order.
using AnalysisList = std::vector<Analysis>;

// True when `list` is the unaccountable result: exactly one analysis whose
// primary tag is "nul".
inline bool is_unaccountable(const AnalysisList& list) {
  return list.size() == 1 && !list[0].empty() && list[0][0] == "nul";
}

}  // namespace tamil

#endif  // TAMIL_ANALYSER_ANALYSIS_H_
