// The command line of the screen programs: nothing, or the rule set.
#ifndef TAMIL_APPS_COMMON_RULES_OPTION_H_
#define TAMIL_APPS_COMMON_RULES_OPTION_H_

#include <optional>

#include "analyser/analyser.h"

namespace tamil {

// "--rules original|extended" or "--rules=...": the rule set; no arguments:
// the original rules; nullopt for anything else (a usage error).
std::optional<RuleSet> rules_option(int argc, char** argv);

}  // namespace tamil

#endif  // TAMIL_APPS_COMMON_RULES_OPTION_H_
