// Placeholder: fails every call until the rules are written.
#include "analyser/stages.h"

namespace tamil {

std::optional<std::string> case_stem_to_root(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<std::string> clitic_stem_to_root(const Lexicon&, std::string_view) { return std::nullopt; }
std::optional<StemTags> split_personal_ending(std::string_view) { return std::nullopt; }

}  // namespace tamil
