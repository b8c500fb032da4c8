#include "apps/tagger/tagger.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "analyser/lexicon/dictionary.h"
#include "analyser/lexicon/records.h"
#include "apps/common/memory_screen.h"
#include "script/thamizh.h"

namespace tamil {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& p, std::string_view text) {
  std::ofstream(p, std::ios::binary) << text;
}

// A tagger on the in-memory screen with a one-noun lexicon (kaN), its data
// files in a fresh directory.
class TaggerTest : public testing::Test {
 protected:
  TaggerTest() : store_(kAnalysisRecordKinds), analyser_(store_.lexicon) {
    // Named for the test and the process: builds running at the same time
    // on one machine must not share it.
    dir_ = fs::path(testing::TempDir()) /
           ("tagger_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteFile(dir_ / "words.dat", "word(\"kaN\",\"noun\",\"atu\")\r\n");
    EXPECT_TRUE(load_dictionary((dir_ / "words.dat").string(), store_).ok());
    WriteFile(dir_ / "tag.dat", "nom     nominative\r\n");
    files_.words = (dir_ / "words.dat").string();
    files_.tags = (dir_ / "tag.dat").string();
    files_.table = (dir_ / "tagtable.tam").string();  // left missing
    files_.examples = (dir_ / "examples.dat").string();
    WriteFile(files_.examples, "kaN\n");
  }
  ~TaggerTest() override { fs::remove_all(dir_); }

  std::string Path(const char* name) const { return (dir_ / name).string(); }

  // Types `keys`, then runs the tagger (start-up first, on the first call)
  // until the keys run out or "q" is typed.
  void Run(std::string_view keys) {
    screen_.type(keys);
    try {
      if (!tagger_) {
        tagger_ = std::make_unique<Tagger>(screen_, analyser_, files_);
        tagger_->run();
      } else {
        while (tagger_->prompt_once()) {
        }
      }
      quit_ = true;
    } catch (const EndOfInput&) {
    }
    count_ = tagger_->batch_count();
  }

  // Types `keys` and runs one pass of the prompt loop on windows 1-3 without
  // the help window, so that window 3 can be seen before the next pass.
  void Once(std::string_view keys) {
    screen_.type(keys);
    if (!tagger_) {
      tagger_ = std::make_unique<Tagger>(screen_, analyser_, files_);
      tagger_->create_windows();
    }
    try {
      tagger_->prompt_once();
    } catch (const EndOfInput&) {
    }
    count_ = tagger_->batch_count();
  }

  std::string W(int window, int row) const { return screen_.window_row(window, row); }
  // Rows `from` to `to` of a window as one text without blanks: a message
  // wrapped over them, wherever the wrapping put its line breaks.
  std::string Rows(int window, int from, int to) const {
    std::string text;
    for (int r = from; r <= to; ++r) text += W(window, r);
    return NoBlanks(text);
  }
  static std::string NoBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
  }

  RecordStore store_;
  Analyser analyser_;
  TaggerFiles files_;
  MemoryScreen screen_;
  std::unique_ptr<Tagger> tagger_;
  fs::path dir_;
  bool quit_ = false;
  std::uint64_t count_ = 0;
};

TEST_F(TaggerTest, StartsWithThreeWindowsAndHelpUntilAKey) {
  Run("");
  EXPECT_EQ(screen_.window_count(), 4);
  EXPECT_EQ(screen_.row(0).substr(0, 80),
            "+------------------TAMIL PART-OF-SPEECH TAGGER: ROMAN OUTPUT-------------------+");
  EXPECT_EQ(W(4, 1), "            TAMIL PART-OF-SPEECH TAGGER.");
  EXPECT_EQ(W(4, 3), "             Some useful keys.");
  EXPECT_EQ(W(4, 4), "  Press a <RETURN> to see abbreviation table.");
  EXPECT_EQ(W(4, 9), "  Press q <RETURN> to quit.");
  EXPECT_EQ(W(4, 10), "");
  EXPECT_EQ(W(4, 11), "You must have run GLYPHS.COM first for Tamil letters.");
  EXPECT_EQ(W(4, 12), "Press any key to continue.");
  EXPECT_EQ(screen_.attribute(5, 10), 0x7C);
}

TEST_F(TaggerTest, PromptAfterHelp) {
  Run(" ");
  EXPECT_EQ(screen_.window_count(), 3);
  EXPECT_EQ(screen_.current_window(), 3);
  EXPECT_EQ(W(3, 0), "");
  EXPECT_EQ(W(3, 1), "Enter a Tamil word or sentence: Ex. vandta, colliviTTeen, paTittup paarungkaL");
  EXPECT_EQ(W(3, 2), "keeTTuk koNTirukkiRaarkaLaa, ndiingkaLaavatu paaraaTTuvataavatu etc.");
  EXPECT_EQ(W(3, 3), "Type h and <RETURN> to see help window and q <RETURN> to quit.");
  EXPECT_EQ(screen_.cursor_row(), 4);
  EXPECT_EQ(screen_.row(16).substr(0, 4), "+->s");
}

TEST_F(TaggerTest, WordShownInTamilThenRecordForm) {
  Run(" kaN zzq\n");
  EXPECT_EQ(W(1, 1), "kaN zzq");
  EXPECT_EQ(W(1, 2), "");
  EXPECT_EQ(W(1, 3), "[[\"nom\",\"kaN\"],[\"nul\",\"zzq\"]]");
  const std::string kan = "\x97\xB8\xB9";
  // toscript refuses "z" without "h": the line and that root stay romanized.
  EXPECT_EQ(W(2, 1), "kaN zzq");
  EXPECT_EQ(W(2, 3), "[[\"nom\",\"" + kan + "\"],[\"nul\",\"zzq\"]]");
  screen_.type("kaN paa\n");
  Run("");
  EXPECT_EQ(W(2, 1), *toscript("kaN paa"));
  EXPECT_EQ(W(2, 3).rfind("[[\"nom\",\"" + kan + "\"]", 0), 0u);
}

TEST_F(TaggerTest, LongSentenceKeepsThePromptAndBreaksOnlyBetweenAnalyses) {
  // 12 words: the record form is 12 * 14 + 1 columns, more than two rows;
  // a row of 78 would cut the sixth analysis.
  std::string sentence;
  for (int i = 0; i < 12; ++i) sentence += i ? " kaN" : "kaN";
  Once(sentence + "\n");
  // Window 3 showed the whole sentence on the prompt row without scrolling
  // the prompt away.
  EXPECT_EQ(W(3, 1), "Enter a Tamil word or sentence: Ex. vandta, colliviTTeen, paTittup paarungkaL");
  std::string rows;
  // The list's three rows; the line break after it scrolled window 1 by one.
  for (int r = 2; r < 5; ++r) {
    const std::string row = W(1, r);
    ASSERT_FALSE(row.empty()) << r << "\n" << screen_.dump();
    // Each row starts an analysis (or the list) and ends one.
    EXPECT_TRUE(row.front() == '[') << row;
    EXPECT_TRUE(row.back() == ',' || row.back() == ']') << row;
    rows += row;
  }
  AnalysisList whole = analyser_.analyse_sentence(sentence);
  std::string expected;
  write_analysis_list(expected, whole);
  EXPECT_EQ(rows, expected);
}

TEST_F(TaggerTest, EmptyLineShowsEmptyList) {
  Run(" \n");
  for (int w : {1, 2}) {
    EXPECT_EQ(W(w, 1), "");
    EXPECT_EQ(W(w, 2), "");
    EXPECT_EQ(W(w, 3), "[]");
  }
}

TEST_F(TaggerTest, TextToscriptRefusesIsShownRomanized) {
  Run(" 1998\n");
  EXPECT_EQ(W(2, 1), "1998");
  EXPECT_EQ(W(1, 1), "1998");
  EXPECT_NE(W(2, 3), "");
}

// Tamil typed in Unicode is analysed in its romanized form; a Tamil letter
// whose romanization is a command letter (the vowel a, the aaytham q) is a
// word, not the command.
TEST_F(TaggerTest, UnicodeTamilAtThePromptIsRomanized) {
  screen_.type(" ");
  screen_.type_unicode("\u0b95\u0ba3\u0bcd zzq\n");
  Run("");
  EXPECT_EQ(W(1, 1), "kaN zzq");
  EXPECT_EQ(W(1, 3), "[[\"nom\",\"kaN\"],[\"nul\",\"zzq\"]]");
  EXPECT_EQ(W(2, 3), "[[\"nom\",\"\x97\xB8\xB9\"],[\"nul\",\"zzq\"]]");
  for (const char* letter : {"\u0b85", "\u0b83", "\u0b8e"}) {
    screen_.type_unicode(std::string(letter) + "\n");
    Run("");
    EXPECT_FALSE(quit_) << letter;
    EXPECT_EQ(screen_.window_count(), 3) << letter;
    EXPECT_EQ(W(1, 3).substr(0, 9), "[[\"nul\",\"") << letter;
  }
}

TEST_F(TaggerTest, OnlyExactLowerCaseQQuits) {
  Run(" Q\n q\nq \n");
  EXPECT_FALSE(quit_);
  EXPECT_EQ(W(1, 3), "[[\"nul\",\"q\"]]");  // "q " analysed
  Run("q\n");
  EXPECT_TRUE(quit_);
}

TEST_F(TaggerTest, HelpAgain) {
  Run(" h\n");
  EXPECT_EQ(screen_.window_count(), 4);
  EXPECT_EQ(W(4, 1), "            TAMIL PART-OF-SPEECH TAGGER.");
  EXPECT_EQ(W(4, 12), "Press any key to continue.");
}

TEST_F(TaggerTest, HelpAgainReturnsToPromptAfterAKey) {
  Run(" h\nx");
  EXPECT_EQ(screen_.window_count(), 3);
  EXPECT_EQ(W(3, 1).substr(0, 5), "Enter");
}

TEST_F(TaggerTest, TagListViewerShowsTagFile) {
  Run(" a\n");
  EXPECT_EQ(screen_.current_window(), 4);
  EXPECT_EQ(W(4, 0), "nom     nominative");
  EXPECT_NE(screen_.row(8).find("Tags. Press ESC to return."), std::string::npos);
}

TEST_F(TaggerTest, ViewersReturnToTheSameScreen) {
  Run(" kaN\n");
  const std::string before = screen_.dump();
  screen_.type("t\n");
  screen_.press(kKeyEscape);
  screen_.type("a\n");
  screen_.press(kKeyEscape);
  screen_.type("e\n");
  screen_.press(kKeyEscape);
  Run("");
  EXPECT_EQ(screen_.window_count(), 3);
  EXPECT_EQ(screen_.dump(), before);
  EXPECT_EQ(W(1, 1), "kaN");
  EXPECT_EQ(W(2, 1), "\x97\xB8\xB9");
}

TEST_F(TaggerTest, ViewerOfMissingFileNamesIt) {
  files_.table = "no-such-tagtable.tam";
  Run(" t\n");
  EXPECT_EQ(W(4, 0), "no-such-tagtable.tam: cannot open: No such file or directory");
  EXPECT_NE(screen_.row(0).find("Transliteration Table. Press ESC to return."), std::string::npos);
}

// Keys for one "f" run: input file name, then the two output names; the
// first run begins with the key that closes the help window.
std::string Batch(const std::string& in, const std::string& out, const std::string& problems,
                  bool first = true) {
  std::string keys = first ? " f\n" : "f\n";
  for (const std::string* s : {&in, &out, &problems}) keys += *s + "\n";
  return keys;
}

TEST_F(TaggerTest, BatchTagsKnownWordsAndListsProblemWords) {
  WriteFile(Path("in"), "kaN\r\nzzq\nkaN");  // no final line feed
  Run(Batch(Path("in"), Path("out"), Path("prob")));
  EXPECT_EQ(ReadFile(Path("out")), "wd(\"kaN\",[[\"nom\",\"kaN\"]])\r\nwd(\"kaN\",[[\"nom\",\"kaN\"]])\r\n");
  EXPECT_EQ(ReadFile(Path("prob")), "zzq\r\n");
  EXPECT_EQ(count_, 3u);
  // Window 3 was redrawn by the next pass; the count was shown before that.
}

// Lines in Unicode Tamil are analysed romanized: the record keeps the line
// as it stands in the file, its analyses carry romanized roots, and a
// problem word is listed as written. Every other line is taken as before,
// byte for byte, even one with other UTF-8 letters.
TEST_F(TaggerTest, BatchTakesUnicodeTamilLinesRomanized) {
  const std::string kan = "\u0b95\u0ba3\u0bcd";          // kaN
  const std::string paaku = "\u0baa\u0bbe\u0b95\u0bc1";  // paaku
  const std::string bom = "\xEF\xBB\xBF";                // UTF-8 file signature
  struct Case {
    std::string line;     // as it stands in the input file
    std::string tagged;   // its line in the tagged output file, if any
    std::string problem;  // its line in the problem-words file, if any
  } cases[] = {
      {bom + kan, "wd(\"" + bom + kan + "\",[[\"nom\",\"kaN\"]])", ""},
      {"kaN", "wd(\"kaN\",[[\"nom\",\"kaN\"]])", ""},
      {kan, "wd(\"" + kan + "\",[[\"nom\",\"kaN\"]])", ""},
      {"zzq", "", "zzq"},
      {paaku, "", paaku},
      {kan + " zzq", "wd(\"" + kan + " zzq\",[[\"nom\",\"kaN\"],[\"nul\",\"zzq\"]])", ""},
      {paaku + " " + paaku,
       "wd(\"" + paaku + " " + paaku + "\",[[\"nul\",\"paaku\"],[\"nul\",\"paaku\"]])", ""},
      {"", "wd(\"\",[])", ""},
      {"caf\xC3\xA9",
       "wd(\"caf\xC3\xA9\",[[\"nul\",\"caf\"],[\"nul\",\"\xC3\"],[\"nul\",\"\xA9\"]])", ""},
  };
  std::string input, tagged, problems;
  for (const Case& c : cases) {
    input += c.line + (c.line.size() % 2 ? "\r\n" : "\n");  // both line ends
    if (!c.tagged.empty()) tagged += c.tagged + "\r\n";
    if (!c.problem.empty()) problems += c.problem + "\r\n";
  }
  WriteFile(Path("in"), input);
  Run(Batch(Path("in"), Path("out"), Path("prob")));
  EXPECT_EQ(ReadFile(Path("out")), tagged);
  EXPECT_EQ(ReadFile(Path("prob")), problems);
  EXPECT_EQ(count_, std::size(cases));
}

TEST_F(TaggerTest, BatchCountLineAndDoneInWindowThree) {
  WriteFile(Path("in"), "kaN\nzzq\nkaN\n");
  Once(Batch(Path("in"), Path("out"), Path("prob"), false));
  EXPECT_EQ(W(3, 4), "Number of words processed --> 3done");
  EXPECT_EQ(screen_.window_count(), 3);
}

TEST_F(TaggerTest, TwoUnknownWordsOnOneLineAreTagged) {
  WriteFile(Path("in"), "zzq xxq\n");
  Run(Batch(Path("in"), Path("out"), Path("prob")));
  EXPECT_EQ(ReadFile(Path("out")), "wd(\"zzq xxq\",[[\"nul\",\"zzq\"],[\"nul\",\"xxq\"]])\r\n");
  EXPECT_EQ(ReadFile(Path("prob")), "");
}

TEST_F(TaggerTest, EmptyBatchFileWritesNothingButDone) {
  WriteFile(Path("in"), "");
  Once(Batch(Path("in"), Path("out"), Path("prob"), false));
  EXPECT_EQ(W(3, 4), "f");
  EXPECT_EQ(W(3, 5), "done");
  EXPECT_EQ(ReadFile(Path("out")), "");
  EXPECT_EQ(ReadFile(Path("prob")), "");
  EXPECT_EQ(count_, 0u);
}

TEST_F(TaggerTest, EmptyLineOfBatchFileIsAWdRecord) {
  WriteFile(Path("in"), "\n");
  Run(Batch(Path("in"), Path("out"), Path("prob")));
  EXPECT_EQ(ReadFile(Path("out")), "wd(\"\",[])\r\n");
  EXPECT_EQ(count_, 1u);
}

TEST_F(TaggerTest, QCancelsButCapitalQIsAFileName) {
  Run(" f\nq\n");
  EXPECT_EQ(screen_.window_count(), 3);
  EXPECT_EQ(W(3, 1).substr(0, 5), "Enter");  // straight back to the prompt

  // "Q" is looked for as a file; in this directory there is none. The row
  // after the message names the file looked for.
  Once("f\nQ\n");
  EXPECT_EQ(W(3, 5), "Your file doesn't exist.  Press any key.");
  EXPECT_EQ(W(3, 6), fs::absolute("Q").string().substr(0, 78));
  EXPECT_EQ(screen_.window_count(), 3);
}

TEST_F(TaggerTest, RelativeBatchNamesAreReadInTheFolderTheUserStartedFrom) {
  files_.batch_dir = dir_.string();
  WriteFile(Path("in"), "kaN\nzzq\n");
  Run(Batch("in", "out", "prob"));
  EXPECT_EQ(ReadFile(Path("out")), "wd(\"kaN\",[[\"nom\",\"kaN\"]])\r\n");
  EXPECT_EQ(ReadFile(Path("prob")), "zzq\r\n");
  // Window 1 keeps the summary of the run: lines, and where each kind went.
  std::string summary;  // long names wrap over rows
  for (int row = 1; row < 6; ++row) summary += W(1, row);
  EXPECT_EQ(summary, "2 lines: 1 tagged into " + Path("out") + ", 1 problem words into " +
                         Path("prob") + ".");

  Once(std::string("f\nmissing\n"));
  std::string shown;
  for (int row = 0; row < 7; ++row) shown += W(3, row);
  EXPECT_NE(shown.find("Your file doesn't exist.  Press any key." + Path("missing").substr(0, 20)),
            std::string::npos)
      << shown;
}

TEST_F(TaggerTest, Utf16InputIsRefusedBeforeAnyOutputIsMade) {
  WriteFile(Path("in"), std::string("\xFF\xFEk\0a\0N\0\n\0", 10));
  Once(Batch(Path("in"), Path("out"), Path("prob"), false));
  // The rows of window 3, where the long message wraps; compared without
  // blanks, since a row's trailing blank is not kept where it wraps.
  std::string shown;
  for (int row = 0; row < 17; ++row) shown += W(3, row);
  std::string expected = "the text is UTF-16, not UTF-8; convert it with: iconv -f UTF-16 -t UTF-8 " +
                         Path("in") + " > " + Path("in") + ".utf8.  Press any key.";
  std::erase(shown, ' ');
  std::erase(expected, ' ');
  EXPECT_NE(shown.find(expected), std::string::npos) << shown;
  EXPECT_FALSE(fs::exists(Path("out")));
  EXPECT_FALSE(fs::exists(Path("prob")));
  EXPECT_EQ(count_, 0u);
}

TEST_F(TaggerTest, SecondRunStartsCleanAndCountGoesOn) {
  WriteFile(Path("in"), "kaN\nzzq\n");
  WriteFile(Path("in2"), "kaN\n");
  Run(Batch(Path("in"), Path("out"), Path("prob")) + Batch(Path("in2"), Path("out"), Path("prob"), false));
  EXPECT_EQ(ReadFile(Path("out")), "wd(\"kaN\",[[\"nom\",\"kaN\"]])\r\n");
  EXPECT_EQ(ReadFile(Path("prob")), "");
  EXPECT_EQ(count_, 3u);
}

TEST_F(TaggerTest, OutputThatCannotBeCreatedIsReportedAndNothingRuns) {
  WriteFile(Path("in"), "kaN\n");
  Once(Batch(Path("in"), "", Path("prob"), false));
  EXPECT_EQ(W(3, 5).substr(0, 14), "cannot create:");
  EXPECT_FALSE(fs::exists(Path("prob")));
  EXPECT_EQ(count_, 0u);
}

// Both outputs are opened before either is replaced: when the second
// cannot be created, an existing tagged file keeps its lines.
TEST_F(TaggerTest, SecondOutputThatCannotBeCreatedLeavesTheFirstAlone) {
  WriteFile(Path("in"), "kaN\n");
  WriteFile(Path("out"), "earlier run\r\n");
  const std::string problems = "no_such_folder/prob";  // relative: a short message
  Once(Batch(Path("in"), Path("out"), problems, false));
  EXPECT_EQ(Rows(3, 5, 9), NoBlanks(problems +
                                    ": cannot create a file beside it: No such file or directory."
                                    "  Press any key."));
  EXPECT_EQ(ReadFile(Path("out")), "earlier run\r\n");
  EXPECT_EQ(count_, 0u);
  for (const fs::directory_entry& e : fs::directory_iterator(dir_))
    EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
}

// The tagger's own data files are never outputs, under any name for them.
TEST_F(TaggerTest, DataFilesAreRefusedAsOutputs) {
  WriteFile(Path("in"), "kaN\n");
  WriteFile(Path("tagtable.tam"), "table\r\n");
  struct Case {
    std::string tagged, problems;
    std::string refused;  // the name in the message
    const char* file;     // the data file it stands for
  } cases[] = {
      {Path("words.dat"), Path("prob"), Path("words.dat"), "words.dat"},
      {Path("out"), (dir_ / "." / "words.dat").string(), (dir_ / "." / "words.dat").string(),
       "words.dat"},
      {Path("tag.dat"), Path("prob"), Path("tag.dat"), "tag.dat"},
      {Path("out"), Path("tagtable.tam"), Path("tagtable.tam"), "tagtable.tam"},
      {Path("examples.dat"), Path("examples.dat"), Path("examples.dat"), "examples.dat"},
  };
  for (const Case& c : cases) {
    const std::string before = ReadFile(Path(c.file));
    Once(Batch(Path("in"), c.tagged, c.problems, false));
    EXPECT_EQ(Rows(3, 5, 9), NoBlanks(c.refused + ": cannot write: it is the tagger's data file " +
                                      c.file + ".  Press any key."))
        << c.file;
    EXPECT_EQ(ReadFile(Path(c.file)), before) << c.file;
    EXPECT_FALSE(fs::exists(Path("out")));
    EXPECT_FALSE(fs::exists(Path("prob")));
    Once("x");  // the key that ends the message
  }
  EXPECT_EQ(count_, 0u);
}

TEST_F(TaggerTest, OutputNamedLikeTheInputLeavesTheInputAlone) {
  WriteFile(Path("in"), "kaN\n");
  Run(Batch(Path("in"), Path("out"), Path("in")));
  EXPECT_EQ(ReadFile(Path("in")), "kaN\n");
  EXPECT_FALSE(fs::exists(Path("out")));
  EXPECT_EQ(count_, 0u);
}

TEST_F(TaggerTest, SameNameForBothOutputsKeepsEveryLine) {
  WriteFile(Path("in"), "kaN\nzzq\nkaN\n");
  Run(Batch(Path("in"), Path("out"), Path("out")));
  EXPECT_EQ(ReadFile(Path("out")),
            "wd(\"kaN\",[[\"nom\",\"kaN\"]])\r\nzzq\r\nwd(\"kaN\",[[\"nom\",\"kaN\"]])\r\n");
}

TEST_F(TaggerTest, CountGoesPast32767) {
  std::string lines;
  for (int i = 0; i < 32769; ++i) lines += "\n";
  WriteFile(Path("in"), lines);
  Once(Batch(Path("in"), Path("out"), Path("prob"), false));
  EXPECT_EQ(W(3, 4), "Number of words processed --> 32769done");
  EXPECT_EQ(count_, 32769u);
}

}  // namespace
}  // namespace tamil
