// The results of the analyser's rule stages as the fields the rule-case
// checker compares (tests/support/rule_case.h).
#ifndef TAMIL_TESTS_ANALYSER_RULE_FIELDS_H_
#define TAMIL_TESTS_ANALYSER_RULE_FIELDS_H_

#include <optional>
#include <string>

#include "analyser/driver/driver.h"
#include "analyser/stage_types.h"
#include "analyser/verbs/verbs.h"
#include "support/rule_case.h"

namespace tamil::test {

// [tag, root]
inline Fields fields(const TagRoot& r) { return {r.tag, r.root}; }
// [stem, tags...]
inline Fields fields(const StemTags& r) {
  Fields f{r.stem};
  f.insert(f.end(), r.tags.begin(), r.tags.end());
  return f;
}
// [primary, root, tags...]
inline Fields fields(const StemAnalysis& r) {
  Fields f{r.primary, r.root};
  f.insert(f.end(), r.tags.begin(), r.tags.end());
  return f;
}
// [root, rest, suffix]
inline Fields fields(const AuxiliarySplit& r) { return {r.root, r.rest, r.suffix}; }
// [root]
inline Fields fields(const std::string& root) { return {root}; }

template <class T>
std::optional<Fields> fields(const std::optional<T>& r) {
  if (!r) return std::nullopt;
  return fields(*r);
}

}  // namespace tamil::test

#endif  // TAMIL_TESTS_ANALYSER_RULE_FIELDS_H_
