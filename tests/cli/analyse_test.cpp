// Runs the built `tamil analyse` on small fixtures.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/support.h"

namespace {

using Result = tamil::test::RunResult;

// Gives each test its own folder with a small dict.dat in it and runs the built program from
// there, so that relative names such as dict.dat or words.dat are looked up in that folder. gtest
// builds a new fixture object for every test, so dir_ is not shared between them.
class AnalyseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write("dict.dat",
          "word(\"kaN\",\"noun\",\"atu\")\r\nword(\"col\",\"tr\",\"3a\")\r\n"
          "word(\"viTu\",\"tr\",\"4\")\r\nword(\"avan\",\"noun\",\"aan\")\r\n");
  }

  void write(const std::string& name, const std::string& bytes) { dir_.write(name, bytes); }

  // Runs `tamil analyse ARGS` (words split at blanks) with `input` on
  // standard input, in the fixture directory.
  Result analyse(const std::string& args, const std::string& input) {
    std::vector<std::string> argv = {tamil::test::built_program("tamil"), "analyse"};
    std::istringstream words(args);
    // There is no quoting: an argument can hold no blank and cannot be empty, and an args of ""
    // adds nothing after "analyse".
    for (std::string w; words >> w;) argv.push_back(w);
    return tamil::test::run_program(argv, {.input = input, .cwd = dir_.path()});
  }

  tamil::test::TempDir dir_;
};

TEST_F(AnalyseTest, RecordFormatOneLinePerInputLine) {
  // The empty second line still gives a row, [], which keeps rows and input lines in step. The
  // comma is cut from "kaN," as a token of its own, and a root can differ from the word, as ndaan
  // does for en.
  Result r = analyse("--dict dict.dat", "teeti en kaN, kaN\n\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "[[\"dt\",\"teeti\"],[\"gen\",\"ndaan\"],[\"nom\",\"kaN\"],[\"nul\",\",\"],"
            "[\"nom\",\"kaN\"]]\n[]\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(AnalyseTest, LineEndingsAndUnterminatedLastLine) {
  // The CR is not taken into the word, a line of blanks counts as empty, and the last line is
  // analysed without its LF. A word that nothing matches comes back whole under the tag nul.
  Result r = analyse("--dict dict.dat", "kaN\r\n  \r\nzzzk");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "[[\"nom\",\"kaN\"]]\n[]\n[[\"nul\",\"zzzk\"]]\n");
}

TEST_F(AnalyseTest, TsvJsonlAndConllu) {
  const std::string line = "kaN, colliviTTeen\n";
  const std::string kNoun = "Case=Nom|Gender=Neut|Number=Sing|Person=3";
  const std::string kVerb =
      "Mood=Ind|Number=Sing|Person=1|Polarity=Pos|Tense=Past|VerbForm=Fin|Voice=Act";
  // Each token is a row of seven columns, the fourth holding the tags and staying empty when there
  // are none. An empty row closes each input line, so the three LFs at the end are the end of the
  // last row, the close of the first line and the close of the empty one.
  Result tsv = analyse("--dict dict.dat --format tsv", line + "\n");
  EXPECT_EQ(tsv.status, 0) << tsv.err;
  EXPECT_EQ(tsv.out, "kaN\tnom\tkaN\t\tNOUN\t" + kNoun + "\tkaN\n"
                     ",\tnul\t,\t\tPUNCT\tPunctType=Comm\t,\n"
                     "colliviTTeen\tpa_compl\tcol\t1sg\tVERB\t" + kVerb + "\tcol\n\n\n");

  // The input is the letter a, a quote, a backslash, the byte 01, a blank and kaN, which makes
  // five tokens. Escapes are needed in the line and again in the fields of each token. The key
  // "guessed" appears for the unknown word a and is left out for the other four.
  Result json = analyse("--format=jsonl --dict=dict.dat", "a\"\\\x01 kaN\n");
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out,
            "{\"line\":\"a\\\"\\\\\\u0001 kaN\",\"analyses\":["
            "{\"token\":\"a\",\"tag\":\"nul\",\"root\":\"a\",\"tags\":[],\"upos\":\"PROPN\","
            "\"feats\":\"" + kNoun + "\",\"lemma\":\"a\",\"guessed\":true},"
            "{\"token\":\"\\\"\",\"tag\":\"nul\",\"root\":\"\\\"\",\"tags\":[],\"upos\":\"PUNCT\","
            "\"feats\":\"PunctType=Comm\",\"lemma\":\"\\\"\"},"
            "{\"token\":\"\\\\\",\"tag\":\"nul\",\"root\":\"\\\\\",\"tags\":[],\"upos\":\"PUNCT\","
            "\"feats\":\"PunctType=Comm\",\"lemma\":\"\\\\\"},"
            "{\"token\":\"\\u0001\",\"tag\":\"nul\",\"root\":\"\\u0001\",\"tags\":[],\"upos\":\"X\","
            "\"feats\":\"\",\"lemma\":\"\\u0001\"},"
            "{\"token\":\"kaN\",\"tag\":\"nom\",\"root\":\"kaN\",\"tags\":[],\"upos\":\"NOUN\","
            "\"feats\":\"" + kNoun + "\",\"lemma\":\"kaN\"}]}\n");

  // The empty second line writes no sentence but uses up its number, so the next sentence is 3.
  // SpaceAfter=No stands on kaN because the comma follows it directly, while the comma has a blank
  // after it.
  Result conllu = analyse("--dict dict.dat --format conllu", line + "\n" + "avanmeelee 12\n");
  EXPECT_EQ(conllu.status, 0) << conllu.err;
  EXPECT_EQ(conllu.out,
            "# sent_id = 1\n# text = kaN, colliviTTeen\n"
            "1\tkaN\tkaN\tNOUN\tnom\t" + kNoun + "\t_\t_\t_\tSpaceAfter=No\n"
            "2\t,\t,\tPUNCT\tnul\tPunctType=Comm\t_\t_\t_\t_\n"
            "3\tcolliviTTeen\tcol\tVERB\tpa_compl\t" + kVerb + "\t_\t_\t_\tTags=1sg\n"
            "\n"
            "# sent_id = 3\n# text = avanmeelee 12\n"
            "1\tavanmeelee\tavan\tNOUN\tnoun\tCase=Nom|Gender=Masc|Number=Sing|Person=3\t_\t_\t_\t"
            "Tags=loc.pp,empe\n"
            "2\t12\t12\tNUM\tnul\tNumForm=Digit|NumType=Card\t_\t_\t_\t_\n\n");
}

TEST_F(AnalyseTest, SentenceIdPrefixAndTokenisedInput) {
  // The prefix is joined to the line number with a hyphen; the empty line in between takes number
  // 2, hence doc-3.
  Result r = analyse("--dict dict.dat --format conllu --sent-id-prefix doc", "kaN\n\nkaN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("# sent_id = doc-1\n"), 0u) << r.out;
  EXPECT_NE(r.out.find("# sent_id = doc-3\n"), std::string::npos) << r.out;
  // Comments and HEAD/DEPREL stay; the word's fields are filled.
  r = analyse("--dict dict.dat --input conllu",
              "# sent_id = x\n1\tkaN\t_\t_\t_\t_\t0\troot\t_\t_\n\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "# sent_id = x\n1\tkaN\tkaN\tNOUN\tnom\t"
                   "Case=Nom|Gender=Neut|Number=Sing|Person=3\t0\troot\t_\t_\n\n");
  // Two fields cannot be filled in as a word line, so the run ends with status 1 and a message
  // that names the input and the line.
  r = analyse("--dict dict.dat --input conllu", "1\tkaN\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tamil analyse: standard input: line 1: a word line needs 10 fields, not 2\n");
}

TEST_F(AnalyseTest, UnicodeTamilInputAndTamilOutput) {
  // The code points 0B95, 0BA3 and 0BCD are matched as the romanized kaN of dict.dat, and the root
  // is printed in that form.
  Result r = analyse("--dict dict.dat", "\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d\n");  // கண்
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "[[\"nom\",\"kaN\"]]\n");
  r = analyse("--dict dict.dat", "\xef\xbb\xbf\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d\n");  // BOM first
  EXPECT_EQ(r.out, "[[\"nom\",\"kaN\"]]\n");
  // Roots in Tamil; a text the display conversion refuses stays romanized.
  r = analyse("--dict dict.dat --script tamil", "kaN zzz,\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "[[\"nom\",\"\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d\"],[\"nul\",\"zzz\"],"
            "[\"nul\",\",\"]]\n");
}

// The line as jsonl repeats it: each byte a JSON string cannot hold, and
// each character that is not UTF-8, escaped wherever it stands in lines of
// every length up to a few of the blocks the scan tests at once.
TEST_F(AnalyseTest, JsonlLineEscapedAtEveryPosition) {
  // One byte at a time: what the line's bytes must become.
  auto expected = [](const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto c = static_cast<unsigned char>(line[i]);
      // The lead byte alone gives the length: C2 to DF two bytes, E0 to EF three, F0 to F4 four.
      // C0, C1 and F5 upwards begin no valid character, so they count as 1, as ASCII and stray
      // continuation bytes do.
      const std::size_t len = c >= 0xf5 ? 1 : c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 1;
      // Only a lead byte whose whole length fits in the line can pass; the loop then wants
      // 10xxxxxx in each byte after it. A cut E0 AE followed by k fails there and is escaped one
      // byte at a time.
      bool whole = len > 1 && i + len <= line.size();
      for (std::size_t k = 1; whole && k < len; ++k)
        whole = (static_cast<unsigned char>(line[i + k]) & 0xc0) == 0x80;
      // No overlong form, no surrogate, nothing past U+10FFFF.
      const auto next = whole ? static_cast<unsigned char>(line[i + 1]) : 0;
      // The second byte decides these cases: E0 80 80, ED A0 80 and F4 90 80 80 all have
      // well-formed continuation bytes and would pass the loop above. When whole is already false,
      // next is 0 and the result stays false.
      if ((c == 0xe0 && next < 0xa0) || (c == 0xed && next >= 0xa0) ||
          (c == 0xf0 && next < 0x90) || (c == 0xf4 && next >= 0x90))
        whole = false;
      if (whole) {
        out.append(line, i, len);
        // The loop's own ++i makes the last step, so a three-byte character adds 2 here.
        i += len - 1;
      } else if (c == '"' || c == '\\') {
        out += {'\\', static_cast<char>(c)};
      } else if (c == '\t') {
        out += "\\t";
      } else if (c < 0x20 || c >= 0x80) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\u%04x", c);
        out += hex;
      } else {
        // 7F ends up here too: JSON lets it stand unescaped, unlike the control bytes below 20.
        out.push_back(static_cast<char>(c));
      }
    }
    return out;
  };
  const std::string kOdd[] = {"\"", "\\", "\x01", "\t", "\x7f", "\xff", "\xc3\xa9",
                              "\xe0\xae\x95", "\xe0\xae", "\xe0\xae\x95\xe0\xaf\x8d\\",
                              "\xe0\x80\x80", "\xed\xa0\x80", "\xef\xbf\xbf",
                              "\xf0\x9f\x98\x80", "\xf4\x90\x80\x80"};
  std::string input;
  std::vector<std::string> lines;
  for (std::size_t size = 1; size <= 40; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      // Size plus position picks one of 15 pieces, so a given position meets the next piece when
      // the line grows by one. For size 20 and position 5, 25 % 15 is 10, the overlong E0 80 80.
      const std::string& odd = kOdd[(size + at) % std::size(kOdd)];
      std::string line(size, 'k');
      // The piece replaces a single k, so the longest, of seven bytes, makes the line six bytes
      // longer than size.
      line.replace(at, 1, odd);
      lines.push_back(line);
      input += line + "\n";
    }
  }
  // All 820 lines (1 + 2 + ... + 40) go through one run, so the rows must come back in the order
  // of the input.
  Result r = analyse("--dict dict.dat --format jsonl", input);
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream out(r.out);
  std::string row;
  for (const std::string& line : lines) {
    ASSERT_TRUE(std::getline(out, row));
    const std::string head = "{\"line\":\"" + expected(line) + "\",\"analyses\":[";
    // Only the start of the row, up to the analyses, is compared; how the odd tokens are analysed
    // does not matter here. A row shorter than head simply compares unequal.
    EXPECT_EQ(row.substr(0, head.size()), head);
  }
}

TEST_F(AnalyseTest, RomanizedInputIsAnalysedByteForByte) {
  // Bytes above 7F that are not Tamil UTF-8 stay as they are.
  Result r = analyse("--dict dict.dat", "\x80\x81 \xc3\xa9\n");
  // The bytes 80 81 stay together as one token, while C3 A9, a valid é, is split into two. The
  // record format writes the bytes back raw, with no escaping.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "[[\"nul\",\"\x80\x81\"],[\"nul\",\"\xc3\"],[\"nul\",\"\xa9\"]]\n");
}

TEST_F(AnalyseTest, ConlluIsUtf8WhateverTheInputBytes) {
  // Bytes that are not UTF-8 become U+0080..U+00FF, as in jsonl; a UTF-8
  // character stays whole, a token of its own.
  struct Case {
    const char* input;
    const char* out;
  };
// A macro, because only literals next to each other join into the single const char* that the
// table holds.
#define NOUN "Case=Nom|Gender=Neut|Number=Sing|Person=3"
  // A stray byte is written as the code point with the same number: 80 becomes C2 80 and FF
  // becomes C3 BF. C3 A9 is valid already and is copied, so the same two output bytes could also
  // come from a lone E9.
  const Case kCases[] = {
      {"\x80\x81\n",
       "# sent_id = 1\n# text = \xc2\x80\xc2\x81\n"
       "1\t\xc2\x80\xc2\x81\t\xc2\x80\xc2\x81\tPROPN\tnul\t" NOUN "\t_\t_\t_\tGuess=Yes\n\n"},
      {"\xc3\xa9\n",
       "# sent_id = 1\n# text = \xc3\xa9\n"
       "1\t\xc3\xa9\t\xc3\xa9\tX\tnul\t_\t_\t_\t_\t_\n\n"},
      {"kaN\xe2\x80\x9d \xff\n",
       "# sent_id = 1\n# text = kaN\xe2\x80\x9d \xc3\xbf\n"
       "1\tkaN\tkaN\tNOUN\tnom\t" NOUN "\t_\t_\t_\tSpaceAfter=No\n"
       "2\t\xe2\x80\x9d\t\xe2\x80\x9d\tPUNCT\tnul\tPunctType=Comm\t_\t_\t_\t_\n"
       "3\t\xc3\xbf\t\xc3\xbf\tPROPN\tnul\t" NOUN "\t_\t_\t_\tGuess=Yes\n\n"},
  };
  for (const Case& c : kCases) {
    Result r = analyse("--dict dict.dat --format conllu", c.input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.input;
  }
}

TEST_F(AnalyseTest, ConlluTextFromFormsIsUtf8) {
  // A line in Tamil letters, or any line in the Tamil script, has its text
  // put together from the forms: a byte that is not UTF-8 is escaped there
  // too, a tab is a space, and text without either is written as it is.
  struct Case {
    const char* args;
    const char* input;
    const char* text;
  };
#define KAN "\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d"
  // The last two rows differ only in the Tamil word at the end of the line: with it, the Latin kaN
  // is kept as typed; without it, --script tamil turns each kaN into Tamil letters. In both, the
  // tab comes out as a blank.
  const Case kCases[] = {
      {"--script tamil", "kaN \xff\tkaN\n", "# text = " KAN " \xc3\xbf " KAN},
      {"", KAN " \xff\n", "# text = kaN \xc3\xbf"},
      {"--script tamil", KAN " \xff\n", "# text = " KAN " \xc3\xbf"},
      // Latin letters in a line of Tamil letters stay as written.
      {"--script tamil", "kaN\tkaN, " KAN "\n", "# text = kaN kaN, " KAN},
      {"--script tamil", "kaN\tkaN,\n", "# text = " KAN " " KAN ","},
  };
#undef KAN
  for (const Case& c : kCases) {
    Result r = analyse(std::string("--dict dict.dat --format conllu ") + c.args, c.input);
    EXPECT_EQ(r.status, 0) << r.err;
    // Cuts out the text line alone, up to its LF, so the word rows below it play no part. The
    // assertion has to come before substr, which throws when from is npos.
    const std::size_t from = r.out.find("# text");
    ASSERT_NE(from, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(from, r.out.find('\n', from) - from), c.text) << c.input;
  }
}

TEST_F(AnalyseTest, DictionaryLookupOrder) {
  // ./words.dat when no --dict is given.
  write("words.dat", "word(\"kaN\",\"adv\",\"\")\n");
  // The word kaN is an adverb in this file and a noun in dict.dat, so the tag in the output tells
  // which dictionary was used.
  Result r = analyse("", "kaN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "[[\"adv\",\"kaN\"]]\n");
  // --dict wins over ./words.dat.
  r = analyse("--dict dict.dat", "kaN\n");
  EXPECT_EQ(r.out, "[[\"nom\",\"kaN\"]]\n");
  // Without either, the shipped dictionary is found beside the program.
  std::remove(dir_.file("words.dat").c_str());
  r = analyse("", "teeti\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "[[\"dt\",\"teeti\"]]\n");
}

TEST_F(AnalyseTest, BadDictionaryStopsBeforeAnyOutput) {
  struct Case {
    std::string bytes;
    std::string message;
  };
  // In the first case a good record comes before the bad one, and still nothing may be printed.
  // The record kind is all the text before the bracket, so the blank in "word (" makes it a
  // different kind. An empty file and an empty line are errors as well.
  const Case cases[] = {
      {"word(\"kaN\",\"noun\",\"atu\")\r\nword (\"a\",\"b\",\"c\")\r\n",
       "tamil analyse: bad.dat:2: unknown record kind \"word \""},
      {"", "tamil analyse: bad.dat: empty file"},
      {"word(\"kaN\",\"noun\",\"atu\")\n\n", "tamil analyse: bad.dat:2: empty line"},
      {"misspel(\"a\",\"b\")\n", "tamil analyse: bad.dat:1: unknown record kind \"misspel\""},
      {"word\n", "tamil analyse: bad.dat:1: expected '(' after record kind"},
  };
  for (const Case& c : cases) {
    write("bad.dat", c.bytes);
    Result r = analyse("--dict bad.dat", "kaN\n");
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    // With position 0, rfind matches only at the start of the text, so each message here is a
    // prefix and the program may add more after it.
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
  }
  Result r = analyse("--dict none.dat", "kaN\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tamil analyse: none.dat: cannot open: No such file or directory\n");
}

TEST_F(AnalyseTest, FilesInOrderAndUnreadableFileReported) {
  write("a.txt", "kaN\n");
  write("b.txt", "teeti");
  // The "-" stands for standard input, whose line is answered in its place between the files. The
  // missing file sets the status to 1 and is reported, but the inputs after it are still read.
  Result r = analyse("--dict dict.dat a.txt missing.txt - b.txt", "en\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "[[\"nom\",\"kaN\"]]\n[[\"gen\",\"ndaan\"]]\n[[\"dt\",\"teeti\"]]\n");
  EXPECT_EQ(r.err, "tamil analyse: missing.txt: cannot open: No such file or directory\n");
  // Sentence ids stay unique over several inputs.
  r = analyse("--dict dict.dat --format conllu a.txt b.txt", "");
  EXPECT_EQ(r.status, 0) << r.err;
  // The number runs on from one file to the next: the only line of b.txt is sentence 2, not 1
  // again.
  EXPECT_EQ(r.out,
            "# sent_id = 1\n# text = kaN\n1\tkaN\tkaN\tNOUN\tnom\t"
            "Case=Nom|Gender=Neut|Number=Sing|Person=3\t_\t_\t_\t_\n\n"
            "# sent_id = 2\n# text = teeti\n1\tteeti\tteeti\tNOUN\tdt\t"
            "Case=Nom|Gender=Neut|Number=Sing|Person=3\t_\t_\t_\t_\n\n");
  // A folder can be opened but gives an error when read, so the message says "cannot read" where a
  // missing file has "cannot open".
  r = analyse("--dict dict.dat .", "");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("tamil analyse: .: cannot read"), std::string::npos) << r.err;
}

TEST_F(AnalyseTest, UsageErrorsHelpAndVersion) {
  // Wrong values, an unknown option and missing arguments all end with status 2, which sets them
  // apart from the 1 of an input or dictionary that cannot be read. The usage text goes to
  // standard error and standard output stays empty.
  for (const char* args :
       {"--format xml", "--script latin", "--bogus", "--dict", "--format", "--rules new"}) {
    Result r = analyse(args, "");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_NE(r.err.find("usage: tamil analyse"), std::string::npos) << args << r.err;
  }
  // Help that was asked for is no error: it goes to standard output, with status 0.
  Result help = analyse("--help", "");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: tamil analyse [--dict FILE]", 0), 0u);
  Result version = analyse("--version", "");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("tamil ", 0), 0u);
}

TEST_F(AnalyseTest, RuleSets) {
  // kaNkaL is read by the original rules, TikkeTTil (a loanword in T) only
  // by the extension; extended is the default.
  write("rules.dat", "word(\"kaN\",\"noun\",\"atu\")\r\nword(\"TikkeT\",\"noun\",\"atu\")\r\n");
  // The dictionary lists only kaN and TikkeT, so both words need the rules to strip an ending.
  // TikkeTTil also doubles the T of its root before the ending.
  const std::string line = "kaNkaL TikkeTTil\n";
  Result ext = analyse("--dict rules.dat", line);
  EXPECT_EQ(ext.status, 0) << ext.err;
  EXPECT_EQ(ext.out, "[[\"nom\",\"kaN\",\"noun\",\"pl\"],[\"loc\",\"TikkeT\",\"noun\"]]\n");
  EXPECT_EQ(analyse("--dict rules.dat --rules extended", line).out, ext.out);
  Result orig = analyse("--dict rules.dat --rules=original", line);
  EXPECT_EQ(orig.status, 0) << orig.err;
  // Without the extension the second word matches nothing and comes back whole as nul, while the
  // first reads the same under both sets.
  EXPECT_EQ(orig.out, "[[\"nom\",\"kaN\",\"noun\",\"pl\"],[\"nul\",\"TikkeTTil\"]]\n");
  EXPECT_NE(analyse("--help", "").out.find("--rules"), std::string::npos);
}

TEST_F(AnalyseTest, VeryLongLine) {
  std::string line;
  // Builds one line of 800000 bytes that ends in a blank, which must not add a token of its own.
  for (int i = 0; i < 200000; ++i) line += "kaN ";
  Result r = analyse("--dict dict.dat --format tsv", line + "\n");
  EXPECT_EQ(r.status, 0) << r.err;
  std::string row = "kaN\tnom\tkaN\t\tNOUN\tCase=Nom|Gender=Neut|Number=Sing|Person=3\tkaN\n";
  std::string expected;
  for (int i = 0; i < 200000; ++i) expected += row;
  // The extra LF is the empty row that closes the line; there is one for the whole input, however
  // many tokens the line has.
  EXPECT_EQ(r.out, expected + "\n");
}

}  // namespace
