/*
 * Checks the text form of dictionary records in both directions: the write functions against exact
 * strings, and read_record against the RecordStore it fills. A store is built with the record
 * kinds it accepts, so the same line can be good for one store and an error for another.
 * read_record returns nullopt on success, otherwise a RecordError whose message and column are
 * compared. Tests that read several entries turn the lexicon back into text with entries, so one
 * string comparison covers fields, escapes and order.
 */
#include "analyser/lexicon/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamil {
namespace {

// The kinds of the tagger's and of the speller's files.
constexpr RecordKind kTagger[] = {RecordKind::kFstop, RecordKind::kWord, RecordKind::kWd,
                                  RecordKind::kCount};
// The expected errors for a kind not held name the accepted kinds in the same order as these
// arrays, so a change here also touches the "(this file holds ...)" rows below.
constexpr RecordKind kSpeller[] = {RecordKind::kFstop, RecordKind::kMisspel, RecordKind::kWord,
                                   RecordKind::kWd};

// Joins the records with no separator, in the order for_each visits them, so a comparison with the
// result also checks the order of entries.
std::string entries(const Lexicon& lex) {
  std::string out;
  lex.for_each([&](const Entry& e) {
    out += word_record(e);
    // Returning false lets the walk go on to the next entry.
    return false;
  });
  return out;
}

TEST(RecordText, WritesQuotedEscapedTextsAndNestedLists) {
  std::string out;
  // Only the quote, the backslash and the newline gain a backslash; the tab and the bytes above
  // 0x7f must come out unchanged.
  write_text(out, "a\"b\\c\nd\x80\xff\t");
  EXPECT_EQ(out, "\"a\\\"b\\\\c\\nd\x80\xff\t\"");
  EXPECT_EQ(word_record({"ndalla", "adj", ""}), "word(\"ndalla\",\"adj\",\"\")");
  EXPECT_EQ(wd_record("kaN", {{"nom", "kaN"}}), "wd(\"kaN\",[[\"nom\",\"kaN\"]])");
  std::string empty;
  write_analysis_list(empty, {});
  EXPECT_EQ(empty, "[]");
  // Appended to what is there; one text to escape among plain ones, and
  // the empty analysis.
  std::string list = "x";
  write_analysis_list(list, {{"nul", "a\"b", ""}, {}, {"nom", "kaN"}});
  EXPECT_EQ(list, "x[[\"nul\",\"a\\\"b\",\"\"],[],[\"nom\",\"kaN\"]]");
}

// Compares the two writers with each other over all 64 pairs of the texts, so no expected string
// is spelled out. The texts mix empty, plain and escaped ones, because either half of a pair may
// need escaping while the other does not.
TEST(RecordText, APairIsWrittenAsTheAnalysisOfTwo) {
  const std::vector<std::string> texts = {"", "kaN", "a\"b", "back\\slash", "line\nbreak",
                                          "\x80\xff", "\"\"\\\n", "twelve bytes"};
  for (const std::string& tag : texts)
    for (const std::string& root : texts) {
      // Starting from "x" shows up a writer that replaces the string while the other appends to
      // it.
      std::string pair = "x", list = "x";
      write_analysis_pair(pair, tag, root);
      write_analysis(list, {tag, root});
      EXPECT_EQ(pair, list) << tag << " " << root;
    }
}

TEST(RecordText, ReadsBackWhatItWrites) {
  // A real newline and the two characters backslash and n must stay distinct after a round trip.
  // The text ending in a backslash checks that its escaped form does not swallow the closing
  // quote.
  const std::vector<std::string> texts = {"", "kaN", "a\"b", "back\\slash", "line\nbreak",
                                          "\x80\x9a\xa5\xff", "\\n", "x\\"};
  for (const std::string& t : texts) {
    // A new store for each text, so the entry found by root can only come from the line just read.
    RecordStore store(kTagger);
    std::string line = word_record({t, "noun", t});
    ASSERT_EQ(read_record(line, store), std::nullopt) << line;
    const Entry* e = store.lexicon.first_by_root(t);
    ASSERT_NE(e, nullptr) << line;
    EXPECT_EQ(e->cls, t);
    EXPECT_EQ(word_record(*e), line);
  }
}

// Here the text written differs from the text read: the raw literal holds one backslash before t,
// and writing it back doubles it.
TEST(RecordText, BackslashBeforeOtherByteStaysABackslash) {
  RecordStore store(kTagger);
  ASSERT_EQ(read_record(R"(word("a\tb\"c","noun","\x"))", store), std::nullopt);
  // \t and \x are not escapes: the backslash stays; \" is one.
  EXPECT_EQ(entries(store.lexicon), "word(\"a\\\\tb\\\"c\",\"noun\",\"\\\\x\")");
}

struct LineCase {
  std::span<const RecordKind> program;
  const char* line;
  bool ok;
  const char* message;  // substring of the error, when not ok
  // Counted from 1; rows with ok set carry 0, which is not compared.
  std::size_t column;
};

// The column points at where the faulty part starts. An unclosed text is reported at its opening
// quote, so the third field of a word line gives 19, and a number out of range at its first
// character, 7 in "count(40000)". A line that stops too soon gives the column just past its end,
// as 5 for "word". Spaces count as part of the kind's name, which is why "word " is unknown.
TEST(RecordText, AcceptsExactlyTheFormOfEachKind) {
  const std::span<const RecordKind> T = kTagger, S = kSpeller;
  const LineCase cases[] = {
      {T, R"(word("kaN","noun","atu"))", true, "", 0},
      {T, R"(word("kaN","noun","atu")   anything, after ) is ignored)", true, "", 0},
      {T, R"(fstop("nul"))", true, "", 0},
      {T, R"(wd("kaN",[["nom","kaN"],["nul",","]]))", true, "", 0},
      {T, R"(wd("kaN",[]))", true, "", 0},
      {T, R"(wd("kaN",[[]]))", true, "", 0},
      {T, R"(wd("kaN",[[],["a"]]))", true, "", 0},
      {T, "count(0)", true, "", 0},
      {T, "count(-32768)", true, "", 0},
      {T, "count(32767)", true, "", 0},
      {T, "count(-0)", true, "", 0},
      {T, "count(007)", true, "", 0},
      {S, R"(misspel("teeti","teetii"))", true, "", 0},
      {S, R"(word("kaN","noun","atu"))", true, "", 0},
      {T, "", false, "empty line", 1},
      {T, R"( word("kaN","noun","atu"))", false, "unknown record kind \" word\"", 1},
      {T, R"(word ("kaN","noun","atu"))", false, "unknown record kind \"word \"", 1},
      {T, R"(Word("kaN","noun","atu"))", false, "unknown record kind \"Word\"", 1},
      {T, R"(word("kaN", "noun","atu"))", false, "expected '\"' to start a text", 12},
      {T, R"(word("kaN","noun","atu" ))", false, "expected ')' after the last field", 24},
      {T, R"(word("kaN","noun"))", false, "expected ',' between fields", 18},
      {T, R"(word("kaN","noun","atu","x"))", false, "expected ')' after the last field", 24},
      {T, R"(word("kaN","noun","atu)", false, "text not closed", 19},
      {T, R"(word("kaN","noun","atu\"))", false, "text not closed", 19},
      {T, R"(word(kaN,"noun","atu"))", false, "expected '\"' to start a text", 6},
      {T, "word", false, "expected '(' after record kind", 5},
      {T, R"(word,("kaN","noun","atu"))", false, "expected '(' after record kind", 5},
      {T, R"(word["kaN"])", false, "unknown record kind \"word[\"kaN\"\"", 1},
      {T, R"(word("kaN","noun","atu")", false, "expected ')' after the last field", 24},
      {T, R"(misspel("teeti","teetii"))", false, "(this file holds fstop, word, wd, count)", 1},
      {S, "count(0)", false, "(this file holds fstop, misspel, word, wd)", 1},
      {T, "count(+5)", false, "expected an integer", 7},
      {T, "count(- 1)", false, "expected an integer", 7},
      {T, "count(-)", false, "expected an integer", 7},
      {T, "count()", false, "expected an integer", 7},
      {T, "count(40000)", false, "out of range", 7},
      {T, "count(-32769)", false, "out of range", 7},
      {T, "count(99999999999999999999)", false, "out of range", 7},
      {T, "count(1 )", false, "expected ')'", 8},
      {T, R"(count("1"))", false, "expected an integer", 7},
      {T, R"(wd("kaN",["nom"]))", false, "expected '[' to start a list", 11},
      {T, R"(wd("kaN",[["nom"],]))", false, "expected '[' to start a list", 19},
      {T, R"(wd("kaN",[["nom" ]]))", false, "expected ',' or ']'", 17},
      {T, R"(wd("kaN",[["nom"]))", false, "expected ',' or ']'", 18},
      {T, R"(wd("kaN","nom"))", false, "expected '[' to start a list", 10},
      {T, R"(fstop("a","b"))", false, "expected ')' after the last field", 10},
  };
  for (const LineCase& c : cases) {
    RecordStore store(c.program);
    std::optional<RecordError> e = read_record(c.line, store);
    if (c.ok) {
      EXPECT_EQ(e, std::nullopt) << c.line << ": " << (e ? e->message : "");
      continue;
    }
    // Stops the test here when a bad line is accepted, since the checks below dereference the
    // error.
    ASSERT_NE(e, std::nullopt) << c.line;
    EXPECT_NE(e->message.find(c.message), std::string::npos) << c.line << ": " << e->message;
    EXPECT_EQ(e->column, c.column) << c.line << ": " << e->message;
    // Some rejected word lines have three good fields before the error, so this checks that no
    // entry is added before the whole record has been accepted.
    EXPECT_EQ(store.lexicon.size(), 0u) << c.line;
  }
}

TEST(RecordText, RecordsGoToTheEndOfTheirKindsSequence) {
  RecordStore store(kTagger);
  for (const char* line : {R"(fstop("x"))", "count(-5)", R"(wd("w",[[],["a","b"]]))",
                           R"(word("a","noun","atu"))", R"(word("a","tr","1"))"})
    ASSERT_EQ(read_record(line, store), std::nullopt) << line;
  // Only "x" was read: a store made for these kinds already holds "nul", and records from the file
  // follow it.
  EXPECT_EQ(store.fstop, (std::vector<std::string>{"nul", "x"}));
  EXPECT_EQ(store.count, (std::vector<std::int16_t>{-5}));
  ASSERT_EQ(store.wd.size(), 1u);
  EXPECT_EQ(store.wd[0].word, "w");
  EXPECT_EQ(store.wd[0].analyses, (AnalysisList{{}, {"a", "b"}}));
  // Two entries with the same root are both kept, in the order read; neither replaces the other.
  EXPECT_EQ(entries(store.lexicon),
            R"(word("a","noun","atu")word("a","tr","1"))");

  RecordStore speller(kSpeller);
  // In this raw literal \n is a backslash and an n, which the reader turns into one newline byte.
  ASSERT_EQ(read_record(R"(misspel("a\nb","c"))", speller), std::nullopt);
  ASSERT_EQ(speller.misspel.size(), 1u);
  EXPECT_EQ(speller.misspel[0].word, "a\nb");
  EXPECT_EQ(speller.misspel[0].replacement, "c");
}

}  // namespace
}  // namespace tamil
