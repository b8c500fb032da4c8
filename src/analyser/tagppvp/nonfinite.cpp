// Placeholder: fails every call until the rules are written.
#include "analyser/stages.h"

namespace tamil {

std::optional<TagRoot> analyse_nonfinite(const Lexicon&, std::string_view, std::string_view) { return std::nullopt; }
std::optional<TagRoot> nonfinite_rules(const Lexicon&, std::string_view, std::string_view) { return std::nullopt; }

}  // namespace tamil
