// Placeholder: fails every call until the rules are written.
#include "analyser/stages.h"

namespace tamil {

std::optional<TagRoot> case_rules(const Lexicon&, std::string_view, std::string_view) { return std::nullopt; }
StemTags number_rules(std::string_view n) { return {std::string(n), {}}; }
std::string plural_to_singular(std::string_view p) { return std::string(p); }
std::optional<std::string> adverb_stem(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<std::string> adjectival_noun_stem(const Lexicon&, std::string_view) { return std::nullopt; }

}  // namespace tamil
