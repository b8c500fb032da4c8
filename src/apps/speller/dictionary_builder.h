// The dictionary builder: the dialogue that teaches the lexicon a new root
// for a word the analyser could not account for.
#ifndef TAMIL_APPS_SPELLER_DICTIONARY_BUILDER_H_
#define TAMIL_APPS_SPELLER_DICTIONARY_BUILDER_H_

#include <string>
#include <string_view>

#include "analyser/lexicon/records.h"
#include "apps/common/screen.h"

namespace tamil::speller {

enum class BuildOutcome {
  kSaved,      // entry added to the lexicon and appended to the file
  kNotSaved,   // entry added to the lexicon; the file could not be written
  kAbandoned,  // empty category line: nothing added
};

// Asks, in window 5 ("Updating dictionary."), for the root of `word`, its
// category (one of noun, adj, adv, tr, intr; anything else is asked again,
// an empty line abandons the update) and then the personal termination of
// a noun or the class of a verb (in a verb class window numbered 2). Calls
// append_entry(words_path, ...) exactly once for a composed entry, so the
// entry is the first match for its root at once. When the file cannot be
// written the dialogue says so and waits for a key. Returns with its own
// windows removed and the window current on entry current again. Lets
// EndOfInput through when the keys run out.
BuildOutcome build_dictionary_entry(Screen& screen, RecordStore& store, std::string_view word,
                                    const std::string& words_path);

}  // namespace tamil::speller

#endif  // TAMIL_APPS_SPELLER_DICTIONARY_BUILDER_H_
