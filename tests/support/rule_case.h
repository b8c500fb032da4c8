// One case shape for rule-table tests: the arguments the rules get and the
// fields of the result they should give, in order, or kFails when they
// should give none; one checker runs a table of such cases.
//
//   const RuleCase cases[] = {
//       {{"marattai"}, {{"acc", "maram"}}},
//       {{"ai"}, kFails},
//   };
//   check_rule_cases(cases, [&](const Fields& in) { return fields(case_rules(...)); });
#ifndef TAMIL_TESTS_SUPPORT_RULE_CASE_H_
#define TAMIL_TESTS_SUPPORT_RULE_CASE_H_

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tamil::test {

using Fields = std::vector<std::string>;

struct RuleCase {
  Fields input;                // the arguments of the rules
  std::optional<Fields> want;  // the result's fields; kFails: no result
};

inline constexpr std::nullopt_t kFails = std::nullopt;

// "[a, b]", or "no result".
inline std::string show(const std::optional<Fields>& f) {
  if (!f) return "no result";
  std::string out = "[";
  for (std::size_t i = 0; i < f->size(); ++i) out += (i ? ", \"" : "\"") + (*f)[i] + "\"";
  return out + "]";
}

// Runs every case through `rules` (const Fields& input -> std::optional<Fields>)
// and reports each case whose result differs, with its input.
template <class Rules>
void check_rule_cases(std::span<const RuleCase> cases, Rules rules) {
  for (const RuleCase& c : cases) {
    const std::optional<Fields> got = rules(c.input);
    EXPECT_EQ(show(got), show(c.want)) << "input " << show(c.input);
  }
}

}  // namespace tamil::test

#endif  // TAMIL_TESTS_SUPPORT_RULE_CASE_H_
