// The analyser's public interface: what the programs include. Everything in
// the folders below (extended/, driver/, verbs/, nouns/, clitics/, lexicon/) is
// internal, apart from the headers that say they are shared on purpose.
//
// Two rule sets: make_analyser(lexicon, RuleSet::kOriginal) runs the
// original rules alone (the same as Analyser(lexicon)); RuleSet::kExtended
// adds the extension stage for the words the original rules leave "nul",
// so every other analysis is the same under both.
#ifndef TAMIL_ANALYSER_ANALYSER_H_
#define TAMIL_ANALYSER_ANALYSER_H_

#include "analyser/analysis.h"
#include "analyser/driver/driver.h"
#include "analyser/extended/extended.h"
#include "analyser/lexicon/dictionary.h"
#include "analyser/lexicon/lexicon.h"
#include "analyser/lexicon/records.h"

#endif  // TAMIL_ANALYSER_ANALYSER_H_
