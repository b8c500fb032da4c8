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
#include <utility>

#include "analyser/analysis.h"
#include "analyser/driver/driver.h"
#include "analyser/lexicon/lexicon.h"

namespace tamil {

enum class RuleSet { kOriginal, kExtended };

// "original" or "extended"; nullopt for anything else.
std::optional<RuleSet> parse_rule_set(std::string_view name);
std::string_view rule_set_name(RuleSet rules);

class VerbStemIndex;

// The verb stems of a lexicon, built at the first word that needs them.
// The analysers of several threads over one lexicon may share one: it is
// the largest part of an extension stage.
std::shared_ptr<VerbStemIndex> make_verb_index();

// The extension stage over `lexicon` (which must outlive it), with the verb
// index `verbs` (null: one of its own).
std::unique_ptr<WordFallback> make_extension(const Lexicon& lexicon,
                                             std::shared_ptr<VerbStemIndex> verbs = nullptr);

// An analyser running `rules` over `lexicon`; `verbs` as for make_extension.
inline Analyser make_analyser(const Lexicon& lexicon, RuleSet rules,
                              std::shared_ptr<VerbStemIndex> verbs = nullptr) {
  return Analyser(lexicon,
                  rules == RuleSet::kExtended ? make_extension(lexicon, std::move(verbs)) : nullptr);
}

}  // namespace tamil

#endif  // TAMIL_ANALYSER_EXTENDED_EXTENDED_H_
