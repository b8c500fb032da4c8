// The speller: after the lexicon is loaded, asks for a word list, runs
// every line of it through the analyser, asks the user about each word the
// analyser cannot account for, and writes word and answer to "error.dat".
#ifndef TAMIL_APPS_SPELLER_SPELLER_H_
#define TAMIL_APPS_SPELLER_SPELLER_H_

#include <string>

#include "analyser/analyser.h"
#include "analyser/lexicon/records.h"
#include "apps/common/screen.h"

namespace tamil::speller {

// The record kinds the speller's words.dat may hold.
inline constexpr RecordKind kSpellerRecordKinds[] = {RecordKind::kFstop, RecordKind::kMisspel,
                                                     RecordKind::kWord, RecordKind::kWd};

// Files of the working directory.
inline constexpr char kWordsFile[] = "words.dat";
inline constexpr char kTableFile[] = "tagtable.tam";
inline constexpr char kErrorFile[] = "error.dat";

enum class Ending {
  kDone,        // the list was checked; the closing screen is shown
  kQuit,        // "q" at the word list prompt or at a question
  kEndOfInput,  // the keyboard went away; ended as by "q"
};

struct RunResult {
  Ending ending = Ending::kQuit;
  // The text of the closing screen when ending is kDone, so that it can be
  // printed again once the terminal is restored.
  std::string closing_text;
};

// Runs the speller on `screen` with the lexicon already loaded into
// `store`: the three fixed windows, the help window, the word list
// dialogue (repeated until a readable list is named and "error.dat" is
// created, or "q"), the checking loop and the closing screen. Every answer
// is in "error.dat" as soon as it is given; the file is closed on return,
// however the run ends. Words asked about are added to store.misspel,
// entries made with "d" to the lexicon and to "words.dat".
// `rules` chooses the analyser's rule set (the original rules by default).
RunResult run_speller(Screen& screen, RecordStore& store, RuleSet rules = RuleSet::kOriginal);

}  // namespace tamil::speller

#endif  // TAMIL_APPS_SPELLER_SPELLER_H_
