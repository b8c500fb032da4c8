#include "apps/common/rules_option.h"

#include <string_view>

namespace tamil {

std::optional<RuleSet> rules_option(int argc, char** argv) {
  if (argc == 1) return RuleSet::kOriginal;
  std::string_view a = argv[1];
  if (argc == 3 && a == "--rules") return parse_rule_set(argv[2]);
  if (argc == 2 && a.starts_with("--rules=")) return parse_rule_set(a.substr(8));
  return std::nullopt;
}

}  // namespace tamil
