// Noun stem tables: the noun in front of a case ending or a clitic, and the
// noun behind an attributive form. Used by the noun, verb and clitic rules
// (internal).
#ifndef TAMIL_ANALYSER_STEMS_STEMS_H_
#define TAMIL_ANALYSER_STEMS_STEMS_H_

#include <optional>
#include <string>
#include <string_view>

#include "analyser/lexicon/lexicon.h"

namespace tamil {

std::optional<std::string> case_stem_to_root(const Lexicon& lex, std::string_view stem);
std::optional<std::string> clitic_stem_to_root(const Lexicon& lex, std::string_view stem);
std::optional<std::string> adjectival_noun_stem(const Lexicon& lex, std::string_view w);

}  // namespace tamil

#endif  // TAMIL_ANALYSER_STEMS_STEMS_H_
