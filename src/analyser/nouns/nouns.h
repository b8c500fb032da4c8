// Noun rules: case and number, adverb stems, nominal categories (internal).
//
//   case_rules.cpp        case, number and adverb stems
//   noun_categories.cpp   participial and adjectival nouns, "oor"
// Each either yields a result or fails (nullopt); none prints or throws.
#ifndef TAMIL_ANALYSER_NOUNS_NOUNS_H_
#define TAMIL_ANALYSER_NOUNS_NOUNS_H_

#include <optional>
#include <string>
#include <string_view>

#include "analyser/lexicon/lexicon.h"
#include "analyser/stage_types.h"

namespace tamil {

// ---- Noun inflection and case ----
// The case suffix the case rules see for `stem`: the first of the case
// suffixes, in their search order, that it ends with.
std::optional<std::string_view> case_suffix(std::string_view stem);
// (case tag, uninflected noun) for stem w ending with case suffix s.
std::optional<TagRoot> case_rules(const Lexicon& lex, std::string_view w, std::string_view s);
// (singular noun, number tags); never fails.
StemTags number_rules(std::string_view n);
std::string plural_to_singular(std::string_view p);
std::optional<std::string> adverb_stem(const Lexicon& lex, std::string_view w);

// ---- Nominal categories: (category tag, root) ----
// `maybe_root` false: the caller knows that `n` is no lexicon root, and the
// rules that need it to be one are not tried.
std::optional<TagRoot> noun_category_rules(const Lexicon& lex, std::string_view n,
                                           bool maybe_root = true);

}  // namespace tamil

#endif  // TAMIL_ANALYSER_NOUNS_NOUNS_H_
