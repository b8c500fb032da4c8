// The extended rule set: the original rules first, and for a word they
// leave "nul" a further stage of ordered rules (perfect with uL, passive
// and other auxiliaries after any verb, third person plural in -anar,
// polite imperative in -uka, compound verbs whose past a shorter root
// takes, verbal nouns, consonant-final loanwords, noun stems the stem
// tables lack, postpositions after case forms, demonstrative prefixes).
//
// Shape: this folder sits above driver/ and uses it and every folder below;
// the driver knows only the WordFallback interface, which the Analyser
// consults where its rule 12 would give "nul". So the original results are
// the same under both rule sets, by construction.
#ifndef TAMIL_ANALYSER_EXTENDED_EXTENDED_H_
#define TAMIL_ANALYSER_EXTENDED_EXTENDED_H_

#include <memory>
#include <optional>
#include <string_view>

#include "analyser/analysis.h"
#include "analyser/driver/driver.h"
#include "analyser/lexicon/lexicon.h"

namespace tamil {

enum class RuleSet { kOriginal, kExtended };

// "original" or "extended"; nullopt for anything else.
std::optional<RuleSet> parse_rule_set(std::string_view name);
std::string_view rule_set_name(RuleSet rules);

// The extension stage over `lexicon` (which must outlive it).
std::unique_ptr<WordFallback> make_extension(const Lexicon& lexicon);

// An analyser running `rules` over `lexicon`.
inline Analyser make_analyser(const Lexicon& lexicon, RuleSet rules) {
  return Analyser(lexicon, rules == RuleSet::kExtended ? make_extension(lexicon) : nullptr);
}

}  // namespace tamil

#endif  // TAMIL_ANALYSER_EXTENDED_EXTENDED_H_
