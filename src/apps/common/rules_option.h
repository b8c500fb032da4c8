// The --rules option of the screen programs, a row of their option tables.
#ifndef TAMIL_APPS_COMMON_RULES_OPTION_H_
#define TAMIL_APPS_COMMON_RULES_OPTION_H_

#include <optional>
#include <string>

#include "analyser/analyser.h"
#include "base/options.h"

namespace tamil {

inline constexpr base::Option kRulesOption = {
    'r', "rules", "SET",
    "original (default): the original rules alone; extended: the extension rules too"};

// Sets `rules` from the value of --rules; the usage error for a name that
// is not a rule set.
std::optional<std::string> set_rules(const std::string& value, RuleSet& rules);

}  // namespace tamil

#endif  // TAMIL_APPS_COMMON_RULES_OPTION_H_
