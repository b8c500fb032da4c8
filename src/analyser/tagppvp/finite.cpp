// Placeholder: fails every call until the rules are written.
#include "analyser/stages.h"

namespace tamil {

std::optional<TagRoot> analyse_finite(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<TagRoot> finite_tense(const Lexicon&, std::string_view) { return std::nullopt; }

}  // namespace tamil
