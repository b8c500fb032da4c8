// Building data/words.dat from the sources: which entries go in, in which
// order, and what the verb round-trip check found.
//
// Order is behaviour: root_from_stem takes the first "tr", then "intr", root
// of the lexicon that begins a stem, and every query returns the first entry
// of a root. So the builder
//   - leaves out withheld entries and repeated (root, category, class) rows;
//   - orders each verb category longest root first, so that a root that
//     begins another comes after it. No other order does better: a root
//     placed before a longer root that it begins takes at least that
//     root's present stem (root + "kiR", which is not rebuilt), and any
//     stems that begin with it;
//   - puts the entries of one root in the order of first.tsv, otherwise
//     the noun first (class 3 verbs before it), then verbs ("tr" before
//     "intr"), adjectives, adverbs and numerals.
// The file lists the transitive verbs, then the intransitive ones, then the
// rest in source order; an entry that must precede one of its root's entries
// is written just before it.
#ifndef TAMIL_DICTIONARY_BUILDER_H_
#define TAMIL_DICTIONARY_BUILDER_H_

#include <map>
#include <string>
#include <vector>

#include "dictionary/round_trip.h"
#include "dictionary/sources.h"

namespace tamil::dictionary {

struct BuildResult {
  std::vector<OwnedEntry> entries;      // in dictionary order
  std::vector<StemFailure> failures;    // round-trip check of that order
  std::vector<std::string> notes;       // dropped rows
};

BuildResult build_dictionary(const Sources& sources);

// The record text form of the entries, one word(...) record per line,
// each line ended by CR LF.
std::string dictionary_text(const std::vector<OwnedEntry>& entries);

// Number of entries per category, for the summary.
std::map<std::string, int> count_by_category(const std::vector<OwnedEntry>& entries);

}  // namespace tamil::dictionary

#endif  // TAMIL_DICTIONARY_BUILDER_H_
