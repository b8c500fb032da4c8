// The verb round-trip check: every verb's stems, built from its own class,
// must be recognised back to the same root in the whole dictionary.
//
// For each "tr"/"intr" entry the past, future, infinitive and verbal
// participle stems of its class, and the present stem root + "kiR", go
// through recognise_past, recognise_future, recognise_infinitive,
// recognise_participle and recognise_present. A failure falls in one of
// three groups:
//   table     the recogniser cannot lead the stem back even in a lexicon
//             holding this entry alone: the class table's own limit;
//   homonym   another entry of the same root decides (the first entry's
//             class builds the past, a noun entry comes first, ...);
//   shadowed  an entry of another root is found first.
#ifndef TAMIL_DICTIONARY_ROUND_TRIP_H_
#define TAMIL_DICTIONARY_ROUND_TRIP_H_

#include <string>
#include <vector>

#include "analyser/lexicon/lexicon.h"

namespace tamil::dictionary {

enum class FailureKind { kTable, kHomonym, kShadowed };

struct StemFailure {
  FailureKind kind;
  OwnedEntry entry;    // the verb checked
  std::string form;    // "past", "future", "infinitive", "participle", "present"
  std::string stem;    // the stem its class builds ("" when none can be built)
  std::string got;     // the root recognised instead ("" for none)
  OwnedEntry shadow;   // kShadowed: the entry found first for the stem
};

// Checks every verb entry of `lex`, in lexicon order.
std::vector<StemFailure> check_round_trip(const Lexicon& lex);

// One line describing a failure, e.g.
// "shadowed: varu intr 2a future varuv -> vaa (shadowed by vaa intr 2d)".
std::string describe(const StemFailure& f);

}  // namespace tamil::dictionary

#endif  // TAMIL_DICTIONARY_ROUND_TRIP_H_
