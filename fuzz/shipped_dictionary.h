// The shipped dictionary, loaded once for the whole fuzzing run; a fuzz
// target that cannot load it stops at once.
#ifndef TAMIL_FUZZ_SHIPPED_DICTIONARY_H_
#define TAMIL_FUZZ_SHIPPED_DICTIONARY_H_

#include <cstdio>
#include <cstdlib>

#include "analyser/analyser.h"

inline tamil::RecordStore& shipped() {
  static tamil::RecordStore* store = [] {
    auto* s = new tamil::RecordStore(tamil::kAnalysisRecordKinds);
    tamil::Status st = tamil::load_dictionary(TAMIL_DATA_DIR "/words.dat", *s);
    if (!st.ok()) {
      std::fprintf(stderr, "%s\n", st.message().c_str());
      std::abort();
    }
    return s;
  }();
  return *store;
}

#endif  // TAMIL_FUZZ_SHIPPED_DICTIONARY_H_
