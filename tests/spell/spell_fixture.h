// The shipped dictionary, loaded once for the spelling tests.
#ifndef TAMIL_TESTS_SPELL_SPELL_FIXTURE_H_
#define TAMIL_TESTS_SPELL_SPELL_FIXTURE_H_

#include <gtest/gtest.h>

#include "analyser/analyser.h"

namespace tamil::spell {

inline const Lexicon& shipped_lexicon() {
  static RecordStore* store = [] {
    auto* s = new RecordStore(kAnalysisRecordKinds);
    Status st = load_dictionary(TAMIL_SOURCE_DIR "/data/words.dat", *s);
    EXPECT_TRUE(st.ok()) << st.message();
    return s;
  }();
  return store->lexicon;
}

}  // namespace tamil::spell

#endif  // TAMIL_TESTS_SPELL_SPELL_FIXTURE_H_
