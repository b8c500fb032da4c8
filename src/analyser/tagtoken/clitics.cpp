// Placeholder: fails every call until the rules are written.
#include "analyser/stages.h"

namespace tamil {

std::optional<StemTags> clitic_rules(const Lexicon&, std::string_view, std::string_view) { return std::nullopt; }

}  // namespace tamil
