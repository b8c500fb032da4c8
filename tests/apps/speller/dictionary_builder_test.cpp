// The dictionary builder, reached with "d" at the speller's question.
#include "apps/speller/dictionary_builder.h"

#include <string>

#include "script/codepage.h"
#include "speller_fixture.h"

namespace tamil::speller {
namespace {

using DictionaryBuilderTest = SpellerTest;

// Copies the entry into an OwnedEntry and joins its three fields with slashes, so one string
// comparison checks a whole entry. An empty class still leaves its slash, as in "kaN/adj/". A null
// pointer gives "none", so a root that was not found fails as a plain mismatch.
std::string entry_text(const Entry* e) {
  if (e == nullptr) return "none";
  const OwnedEntry o(*e);
  return o.root + "/" + o.category + "/" + o.cls;
}

// A noun and both verb kinds need a third answer, the termination or the class; adj and adv end
// after the category and store an empty third field. An empty root and an empty termination are
// accepted as they are. A quote or backslash in the root gets a backslash before it in the file.
TEST_F(DictionaryBuilderTest, EachCategoryAppendsItsLine) {
  struct Case {
    const char* keys;  // from "d" to the end of the builder
    const char* line;  // appended to words.dat
  } cases[] = {
      {"d\nkaaTu\nnoun\natu\n", "word(\"kaaTu\",\"noun\",\"atu\")"},
      {"d\nciRu\nadj\n", "word(\"ciRu\",\"adj\",\"\")"},
      {"d\nmella\nadv\n", "word(\"mella\",\"adv\",\"\")"},
      {"d\nkuti\nintr\n2b\n", "word(\"kuti\",\"intr\",\"2b\")"},
      {"d\nkoTu\ntr\n4\n", "word(\"koTu\",\"tr\",\"4\")"},
      {"d\n\nnoun\n\n", "word(\"\",\"noun\",\"\")"},
      {"d\na\"b\\c\nnoun\naar\n", "word(\"a\\\"b\\\\c\",\"noun\",\"aar\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each case appends to words.dat, so the file is put back first; check() then loads it into a
    // fresh store.
    put("words.dat", kDictionary);
    // The builder returns to the question about paaku. The extra Enter answers it by keeping the
    // word, which is why error.dat holds "paaku,paaku".
    RunResult r = check("paaku\n", std::string(c.keys) + "\n");
    EXPECT_EQ(r.ending, Ending::kDone);
    // The whole file is compared: the old lines must be untouched and the new one must end in CR
    // LF as they do.
    EXPECT_EQ(slurp("words.dat"), std::string(kDictionary) + c.line + "\r\n");
    EXPECT_EQ(slurp("error.dat"), "paaku,paaku\r\n");
    // Three entries come from kDictionary and one from the builder.
    EXPECT_EQ(store_->lexicon.size(), 4u);
  }
}

// The keys end right after "d", so the run stops with the root question still on the screen.
TEST_F(DictionaryBuilderTest, RootQuestionText) {
  check("paaku\n", "d\n");
  EXPECT_EQ(screen_->current_window(), 5);
  EXPECT_NE(screen_->row(0).find("Updating dictionary."), std::string::npos);
  // Two far corners with the same attribute show that window 5 reaches from row 0, column 0 to row
  // 23, column 79.
  EXPECT_EQ(screen_->attribute(0, 0), 0x7C);
  EXPECT_EQ(screen_->attribute(23, 79), 0x7C);
  EXPECT_EQ(screen_->window_row(5, 0), "The word is paaku");
  EXPECT_EQ(screen_->window_row(5, 2), "Write the root form of this word.");
  EXPECT_EQ(screen_->window_row(5, 5),
            "            Note: t(ea) is T, t is for th as in 'the','thick'");
  EXPECT_EQ(screen_->window_row(5, 6), "");
  EXPECT_EQ(screen_->window_row(5, 7), "  Ex. Madison is meeTican, I is ndaan,");
  EXPECT_EQ(screen_->window_row(5, 10),
            "  If it is a verb, give the root in its imperative form without any PNG");
  // Cursor positions count from the inside of the current window, not from the corner of the
  // screen.
  EXPECT_EQ(screen_->cursor_row(), 11);
  EXPECT_EQ(screen_->cursor_column(), 0);
}

TEST_F(DictionaryBuilderTest, CategoryAndTerminationQuestionTexts) {
  // From here on the heading names the root just typed, paakku, and no longer the asked word
  // paaku.
  check("paaku\n", "d\npaakku\n");
  EXPECT_EQ(screen_->window_row(5, 0), "The word is paakku");
  EXPECT_EQ(screen_->window_row(5, 2),
            "             Choose the appropriate category for this word");
  EXPECT_EQ(screen_->window_row(5, 4), "                    noun/adj/adv/tr/intr");
  EXPECT_EQ(screen_->window_row(5, 6), "   adjective = adj, adverb = adv, transitive verb = tr");
  EXPECT_EQ(screen_->window_row(5, 7), "   intransitive verb = intr");
  EXPECT_EQ(screen_->window_row(5, 9),
            "Use the abbreviation exactly like these and don't use any puncuation please");
  EXPECT_EQ(screen_->cursor_row(), 11);

  // One more answer moves the same window on to the termination question, so its earlier text must
  // be gone.
  check("paaku\n", "d\npaakku\nnoun\n");
  EXPECT_EQ(screen_->window_row(5, 0), "Word: paakku, noun");
  EXPECT_EQ(screen_->window_row(5, 1),
            "   Choose the personal termination: atu/ana/aar/aaL/aarkaL");
  EXPECT_EQ(screen_->window_row(5, 3),
            "   Note: atu is for neuter singluar nouns; ana for neuter plural");
  EXPECT_EQ(screen_->window_row(5, 4), "   aar or aan for human singular nouns; aaL for feminine;");
  EXPECT_EQ(screen_->window_row(5, 5), "   aarkaL is for human plural nouns.");
  EXPECT_EQ(screen_->cursor_row(), 7);
}

// The class window lies over window 5 and takes number 2, which the Tamil output window below
// already has. While it is open, window_row(2, ...) reads the class table; once it closes, the
// same call reads the legend again.
TEST_F(DictionaryBuilderTest, VerbClassWindowAtRowTenColumnFortyFive) {
  check("paaku\n", "d\nkuti\nintr\n");
  EXPECT_EQ(screen_->current_window(), 2);
  // Windows 1, 2 and 3 of the main screen, window 5, and the second window numbered 2.
  EXPECT_EQ(screen_->window_count(), 5);
  // Column 44 is still a blank of window 5. The frame runs from column 45 to 79: a corner, 33
  // dashes and a corner make 35 cells. The widest table lines have exactly 33 characters, so a
  // longer one would not fit.
  EXPECT_EQ(screen_->row(10).substr(44, 36), " +" + std::string(33, '-') + "+");
  EXPECT_EQ(screen_->row(24).substr(45, 35), "+" + std::string(33, '-') + "+");
  EXPECT_EQ(screen_->attribute(10, 45), 0x07);
  EXPECT_EQ(screen_->attribute(11, 46), 0x07);
  const char* table[] = {
      "cey,vai-> 1, aaL-> 1a, kol-> 1b",
      "azhu-> 1c, aRi,teri->2, vizhu->2a",
      "vaLar,aaray->2b, veeku,ndooku->2c",
      "taa,vaa-> 2d,   peecu->3,col->3a",
      "poo->  3b,  cuTu->4",
      "peRu-> 4a, uN ->5,   kaaN -> 5a",
      "tin->  5b, keeL->5c, kal->5d",
      "ndil-> 5e, paar->6,  ndaTa-> 7",
  };
  for (int i = 0; i < 8; ++i) EXPECT_EQ(screen_->window_row(2, i), table[i]);
  EXPECT_EQ(screen_->cursor_row(), 9);
  EXPECT_EQ(screen_->window_row(5, 2), "         Choose the correct verb class number");
  EXPECT_EQ(screen_->window_row(5, 5), "         one of these verbs");
  EXPECT_EQ(screen_->window_row(5, 6), "");

  // Both windows go before the question comes back.
  RunResult r = check("paaku\n", "d\nkuti\nintr\n2b\n");
  EXPECT_EQ(r.ending, Ending::kEndOfInput);
  EXPECT_EQ(screen_->window_count(), 3);
  EXPECT_EQ(screen_->current_window(), 3);
  EXPECT_EQ(screen_->window_row(2, 0), codepage::kSpellerLegend);
  EXPECT_EQ(screen_->window_row(3, 0),
            "The above word is either misspelled or it is unaccountable by this");
  // The typed "d" has been wiped from the answer row.
  EXPECT_EQ(screen_->window_row(3, 4), "");
}

// The builder puts its entry ahead of older ones in memory but at the end of the file. So kaN is
// found as an adjective during this run and as a noun again after loading, while both entries are
// there each time.
TEST_F(DictionaryBuilderTest, NewEntryIsTheFirstMatchAtOnce) {
  RunResult r = check("paaku\n", "d\nkaN\nadj\n\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(entry_text(store_->lexicon.first_by_root("kaN")), "kaN/adj/");
  // After a restart the file order holds: the old entry comes first.
  load();
  EXPECT_EQ(entry_text(store_->lexicon.first_by_root("kaN")), "kaN/noun/atu");
  EXPECT_EQ(store_->lexicon.size(), 4u);
}

TEST_F(DictionaryBuilderTest, SameRootTwiceGivesTwoEntries) {
  // Two passes through the builder for one asked word, then Enter. The builder itself writes
  // nothing to error.dat, so there is a single answer line. The file keeps the order of typing; in
  // memory the later entry, adj, is found first.
  RunResult r = check("paaku\n", "d\nkaaTu\nnoun\natu\nd\nkaaTu\nadj\n\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("words.dat"), std::string(kDictionary) +
                                    "word(\"kaaTu\",\"noun\",\"atu\")\r\n"
                                    "word(\"kaaTu\",\"adj\",\"\")\r\n");
  EXPECT_EQ(entry_text(store_->lexicon.first_by_root("kaaTu")), "kaaTu/adj/");
  EXPECT_EQ(slurp("error.dat"), "paaku,paaku\r\n");
}

// The category must match exactly: a capital letter or a leading blank is enough to have it
// refused. The question then comes back with the same root and two lines of explanation below it.
TEST_F(DictionaryBuilderTest, OtherCategoryIsAskedAgain) {
  check("paaku\n", "d\nkaaTu\nNoun\n");
  EXPECT_EQ(screen_->current_window(), 5);
  EXPECT_EQ(screen_->window_row(5, 0), "The word is kaaTu");
  EXPECT_EQ(screen_->window_row(5, 2),
            "             Choose the appropriate category for this word");
  EXPECT_EQ(screen_->window_row(5, 11),
            "   \"Noun\" is not one of the five categories: noun, adj, adv, tr, intr.");
  EXPECT_EQ(screen_->window_row(5, 12),
            "   Type one of them, or just <ENTER> to leave the dictionary unchanged.");

  // "Noun", " noun" and "verb" are refused in turn, then "noun" and "atu" are taken and Enter
  // keeps paaku. Had one of the three been accepted, the following keys would have answered other
  // questions and the file would differ.
  RunResult r = check("paaku\n", "d\nkaaTu\nNoun\n noun\nverb\nnoun\natu\n\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("words.dat"), std::string(kDictionary) + "word(\"kaaTu\",\"noun\",\"atu\")\r\n");
}

TEST_F(DictionaryBuilderTest, EmptyCategoryAbandonsTheUpdate) {
  // Leaving is possible at the first category question and also after a refused answer.
  for (const char* keys : {"d\nkaaTu\n\n", "d\nkaaTu\nNoun\n\n"}) {
    SCOPED_TRACE(keys);
    RunResult shown = check("paaku\n", keys);
    EXPECT_EQ(shown.ending, Ending::kEndOfInput);
    EXPECT_EQ(screen_->window_count(), 3);
    EXPECT_EQ(screen_->current_window(), 3);
    EXPECT_EQ(screen_->window_row(3, 0),
              "The above word is either misspelled or it is unaccountable by this");

    // The same keys followed by an ordinary answer: the file and the store are as before, and
    // paaku gets its replacement as if "d" had not been typed.
    RunResult r = check("paaku\n", std::string(keys) + "paakku\n");
    EXPECT_EQ(r.ending, Ending::kDone);
    EXPECT_EQ(slurp("words.dat"), kDictionary);
    EXPECT_EQ(store_->lexicon.size(), 3u);
    EXPECT_EQ(slurp("error.dat"), "paaku,paakku\r\n");
  }
}

TEST_F(DictionaryBuilderTest, RootTaughtWithDAccountsForLaterLinesAndSurvivesARestart) {
  const std::string list = "kaaTTai\nkuTTai\nkaaTu\nkaaTTil\nkaaTukaL\n";
  // The keys in order: "d" and three answers add kaaTu, one Enter keeps kaaTTai, another keeps
  // kuTTai. The last three lines use up no keys, because the new root accounts for them.
  RunResult r = check(list, "d\nkaaTu\nnoun\natu\n\n\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  // kaaTTai itself is still asked about; the later forms of kaaTu pass.
  EXPECT_EQ(slurp("error.dat"), "kaaTTai,kaaTTai\r\nkuTTai,kuTTai\r\n");

  // The next run reads the root from words.dat and asks only about kuTTai.
  RunResult again = check(list, "\n");
  EXPECT_EQ(again.ending, Ending::kDone);
  EXPECT_EQ(entry_text(store_->lexicon.first_by_root("kaaTu")), "kaaTu/noun/atu");
  EXPECT_EQ(slurp("error.dat"), "kuTTai,kuTTai\r\n");
}

TEST_F(DictionaryBuilderTest, UnwritableDictionarySaysSoAndTheEntryStillServes) {
  put("list.dat", "paaku\nciRu\n");
  // Loads the dictionary, then puts a directory in the file's place.
  auto run_unwritable = [this](const std::string& keys) {
    std::filesystem::remove_all("words.dat");
    put("words.dat", kDictionary);
    load();
    std::filesystem::remove("words.dat");
    std::filesystem::create_directory("words.dat");
    // run() would load words.dat again and meet the directory, so the store loaded above is used.
    // The keys therefore have to include the help key and the list name.
    return run_loaded(keys);
  };

  RunResult shown = run_unwritable(" list.dat\nd\nciRu\nadj\n");
  EXPECT_EQ(shown.ending, Ending::kEndOfInput);
  EXPECT_EQ(screen_->current_window(), 5);
  const std::string dump = screen_->dump();
  EXPECT_NE(dump.find("   Not saved: "), std::string::npos) << dump;
  EXPECT_NE(dump.find("words.dat"), std::string::npos) << dump;
  EXPECT_NE(
      dump.find("   The new entry serves for the rest of this run, but it is not in the file."),
      std::string::npos)
      << dump;
  EXPECT_NE(dump.find("   Press any key to continue."), std::string::npos) << dump;

  // A verb: the message comes in window 5 once the class window is gone.
  RunResult verb = run_unwritable(" list.dat\nd\nkuti\nintr\n2b\n");
  EXPECT_EQ(verb.ending, Ending::kEndOfInput);
  EXPECT_EQ(screen_->current_window(), 5);
  // Windows 1, 2, 3 and 5; the class window would make five.
  EXPECT_EQ(screen_->window_count(), 4);
  EXPECT_NE(screen_->dump().find("   Not saved: "), std::string::npos);

  // After a key the run goes on; ciRu, now an adjective root, passes.
  RunResult r = run_unwritable(" list.dat\nd\nciRu\nadj\nx\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(entry_text(store_->lexicon.first_by_root("ciRu")), "ciRu/adj/");
  EXPECT_EQ(slurp("error.dat"), "paaku,paaku\r\n");
}

// Calls the builder without the main loop. The screen has just one window, standing in for the one
// the caller has open, and the builder must leave it alone and current.
TEST_F(DictionaryBuilderTest, ReturnsWhatBecameOfTheEntry) {
  load();
  MemoryScreen screen;
  screen.create_window({3, 0x1B, 0x70, "", 16, 0, 9, 80});
  // The first three answers serve the first call. The second call takes the root ciRu and the
  // empty category that abandons it.
  screen.type("kaaTu\nnoun\natu\n" "ciRu\n\n");
  EXPECT_EQ(build_dictionary_entry(screen, *store_, "kaaTTai", kWordsFile), BuildOutcome::kSaved);
  EXPECT_EQ(build_dictionary_entry(screen, *store_, "ciRiya", kWordsFile),
            BuildOutcome::kAbandoned);
  std::filesystem::remove("words.dat");
  std::filesystem::create_directory("words.dat");
  // The final blank is the key that the "Not saved" message waits for.
  screen.type("kuti\nintr\n2b\n ");
  EXPECT_EQ(build_dictionary_entry(screen, *store_, "kutittaan", kWordsFile),
            BuildOutcome::kNotSaved);
  // No key left over means the three calls together read exactly the keys typed for them.
  EXPECT_EQ(screen.pending_keys(), 0u);
  EXPECT_EQ(screen.window_count(), 1);
  EXPECT_EQ(screen.current_window(), 3);
  EXPECT_EQ(entry_text(store_->lexicon.first_by_root("kuti")), "kuti/intr/2b");
  EXPECT_EQ(entry_text(store_->lexicon.first_by_root("kaaTu")), "kaaTu/noun/atu");
  // Three loaded entries plus kaaTu and kuti. The abandoned ciRu is not counted; kuti is, although
  // it did not reach the file.
  EXPECT_EQ(store_->lexicon.size(), 5u);
}

}  // namespace
}  // namespace tamil::speller
