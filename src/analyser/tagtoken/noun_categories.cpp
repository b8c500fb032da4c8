// Placeholder: fails every call until the rules are written.
#include "analyser/stages.h"

namespace tamil {

std::optional<TagRoot> noun_category_rules(const Lexicon&, std::string_view) { return std::nullopt; }

}  // namespace tamil
