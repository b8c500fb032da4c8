/*
 * Parses the rule set name; `rules` is written only on success, so a bad name leaves it unchanged.
 */
#include "apps/common/rules_option.h"

namespace tamil {

std::optional<std::string> set_rules(const std::string& value, RuleSet& rules) {
  std::optional<RuleSet> set = parse_rule_set(value);
  if (!set) return "unknown rule set '" + value + "' (original or extended)";
  rules = *set;
  return std::nullopt;
}

}  // namespace tamil
