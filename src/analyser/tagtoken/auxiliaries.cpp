// Placeholder: fails every call until the rules are written.
#include "analyser/stages.h"

namespace tamil {

std::optional<AuxiliarySplit> auxiliary_split(const Lexicon&, std::string_view) { return std::nullopt; }

}  // namespace tamil
