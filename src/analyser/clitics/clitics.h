// Clitics, particles and postpositions at the end of a word (internal).
#ifndef TAMIL_ANALYSER_CLITICS_CLITICS_H_
#define TAMIL_ANALYSER_CLITICS_CLITICS_H_

#include <optional>
#include <string>
#include <string_view>

#include "analyser/lexicon/lexicon.h"
#include "analyser/stage_types.h"

namespace tamil {

// ---- Clitics: (stem, clitic tags) for word w ending with clitic s ----
// The clitic one layer takes off w: the first of the clitics, in their
// search order, that w ends with.
std::optional<std::string_view> clitic_suffix(std::string_view w);
std::optional<StemTags> clitic_rules(const Lexicon& lex, std::string_view w, std::string_view s);
// clitic_stem_to_root of w without its final c; fails unless w ends with c.
std::optional<std::string> clitic_body(const Lexicon& lex, std::string_view w, std::string_view c);
// Stem of a word ending in the conjunctive "um".
std::optional<std::string> um_stem(const Lexicon& lex, std::string_view w);
// Stem of a word ending in the emphatic "taan" (no lexicon test).
std::optional<std::string> taan_stem(std::string_view w);

}  // namespace tamil

#endif  // TAMIL_ANALYSER_CLITICS_CLITICS_H_
