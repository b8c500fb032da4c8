// The UD view remembers each token's word and its written row from line to
// line and applies the context rules only where they could fire: a token
// remembered from one neighbourhood must come out as the line it stands in
// asks, exactly as without the memo.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/support.h"

namespace {

const std::string kDict = TAMIL_SOURCE_DIR "/data/words.dat";

tamil::test::RunResult analyse(const std::vector<std::string>& options, const std::string& input) {
  std::vector<std::string> argv = {tamil::test::built_program("tamil"), "analyse", "--dict",
                                   kDict};
  argv.insert(argv.end(), options.begin(), options.end());
  return tamil::test::run_program(argv, {.input = input});
}

// The output of `format` in `script` for `input`, checked to be the same
// as without the memo.
std::string same_without_memo(const char* format, const char* script, const std::string& input) {
  const std::vector<std::string> options = {"--format", format, "--script", script};
  std::vector<std::string> off = options;
  off.insert(off.end(), {"--memo", "0"});
  tamil::test::RunResult with = analyse(options, input);
  EXPECT_EQ(with.status, 0) << with.err;
  EXPECT_EQ(with.out, analyse(off, input).out) << format << " " << script;
  return with.out;
}

// A token in a line, and its UPOS there; each token stands in two lines, a
// context rule firing in one of them.
struct Case {
  const char* line;
  const char* token;
  const char* upos;
};
constexpr Case kCases[] = {
    {"avan vandtu viTTaan", "viTTaan", "AUX"},  // after a verbal participle
    {"viTTaan avan", "viTTaan", "VERB"},
    {"ndaaLai varum naaL", "varum", "ADJ"},  // the future before a noun
    {"avan ndaaLai varum .", "varum", "VERB"},
    {"vaa viiTTukku", "vaa", "NOUN"},  // a bare root before a word
    {"ingkee vaa .", "vaa", "VERB"},
    {"avanukku aaka ceytaan", "aaka", "ADP"},  // after a dative
    {"atu ndanRaaka aaka", "aaka", "PART"},
    {"uTaikkap paTTaal", "paTTaal", "AUX"},  // read again as a verb after an infinitive
    {"paTTaal .", "paTTaal", "NOUN"},
    {"avan ceytatu .", "ceytatu", "VERB"},  // the verbal noun ending a clause: FEATS
    {"avan ceytatu periyatu", "ceytatu", "VERB"},
    // The same letters as a Latin word of a Tamil line, as Tamil text and
    // as a romanized word; a token glued to punctuation.
    {"\xe0\xae\x85\xe0\xae\xb5\xe0\xae\xa9\xe0\xaf\x8d avan", "avan", "PRON"},
    {"avan \xe0\xae\xb5\xe0\xae\xa8\xe0\xaf\x8d\xe0\xae\xa4\xe0\xae\xbe\xe0\xae\xa9\xe0\xaf\x8d",
     "avan", "PRON"},
    {"avan.", "avan", "PRON"},
};

TEST(UdMemo, RememberedTokensFollowTheirLine) {
  std::string forward, backward;
  for (const Case& c : kCases) forward += std::string(c.line) + "\n";
  for (auto it = std::rbegin(kCases); it != std::rend(kCases); ++it)
    backward += std::string(it->line) + "\n";
  // Each line twice in a row as well, so that the second time is remembered.
  const std::string input = forward + backward + forward + forward;

  for (const char* format : {"conllu", "tsv", "jsonl"}) {
    for (const char* script : {"roman", "tamil"}) {
      const std::vector<std::string> options = {"--format", format, "--script", script};
      tamil::test::RunResult with = analyse(options, input);
      std::vector<std::string> off = options;
      off.insert(off.end(), {"--memo", "0"});
      tamil::test::RunResult without = analyse(off, input);
      ASSERT_EQ(with.status, 0) << with.err;
      ASSERT_EQ(without.status, 0) << without.err;
      EXPECT_EQ(with.out, without.out) << format << " " << script;
      if (std::string(format) != "jsonl") continue;
      // The same as each line alone.
      std::string alone;
      for (const Case& c : kCases) alone += analyse(off, std::string(c.line) + "\n").out;
      EXPECT_EQ(with.out.substr(0, alone.size()), alone) << script;
    }
  }

  // And the rules do fire: the token's UPOS in each line.
  tamil::test::RunResult tsv = analyse({"--format", "tsv"}, input);
  std::istringstream rows(tsv.out);
  std::string row;
  for (std::size_t round = 0; round < 4; ++round) {
    for (std::size_t k = 0; k < std::size(kCases); ++k) {
      const Case& c = round == 1 ? kCases[std::size(kCases) - 1 - k] : kCases[k];
      bool seen = false;
      while (std::getline(rows, row) && !row.empty()) {
        std::vector<std::string> f;
        std::istringstream fields(row);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() > 4 && f[0] == c.token) {
          EXPECT_EQ(f[4], c.upos) << c.line;
          seen = true;
        }
      }
      EXPECT_TRUE(seen) << c.line;
    }
  }
  EXPECT_NE(tsv.out.find("VerbForm=Ger"), std::string::npos);
  EXPECT_NE(tsv.out.find("Tense=Past|VerbForm=Fin"), std::string::npos);
}

// Tokens kept by their bytes in the memo up to a length and by their word
// beyond it, and rows longer than a remembered word holds in place: each
// seen twice, with neighbours that differ only in their last letter.
TEST(UdMemo, LongTokensAndRowsComeBackWhole) {
  const std::string k21(21, 'k'), k22(22, 'k'), k23(23, 'k');
  const std::string long_word = std::string(190, 'a') + "van";
  std::string input;
  for (int round = 0; round < 2; ++round)
    input += k21 + " " + k22 + "a " + k22 + " " + k21.substr(1) + "a " + k23 + "\n" + long_word +
             " " + long_word + "m " + k23 + " " + long_word + "\n";
  for (const char* format : {"conllu", "tsv", "jsonl"}) {
    for (const char* script : {"roman", "tamil"}) {
      const std::string out = same_without_memo(format, script, input);
      if (std::string(script) == "roman") {
        EXPECT_NE(out.find(long_word + "m"), std::string::npos) << format;
      }
    }
  }
}

// A token the context rules change one way in one line and another way in
// the next (a main verb after a noun, an auxiliary after an infinitive),
// the lines taking turns: each time it comes out as its own line asks,
// never as the change remembered from the other.
TEST(UdMemo, ATokenChangedTwoWaysFollowsEachLine) {
  const std::string noun_first = "HTML maRutuvakkam ceykiRatu.\n";
  const std::string infinitive_first = "rattuc ceyyavoo ceykiRatu.\n";
  std::string input;
  for (int round = 0; round < 3; ++round) input += noun_first + infinitive_first;
  for (const char* format : {"conllu", "tsv", "jsonl"}) {
    for (const char* script : {"roman", "tamil"}) same_without_memo(format, script, input);
  }
  std::istringstream rows(analyse({"--format", "tsv"}, input).out);
  std::vector<std::string> upos;
  for (std::string row; std::getline(rows, row);) {
    if (!row.starts_with("ceykiRatu\t")) continue;
    std::vector<std::string> f;
    std::istringstream fields(row);
    for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
    ASSERT_GT(f.size(), 4u) << row;
    upos.push_back(f[4]);
  }
  EXPECT_EQ(upos, (std::vector<std::string>{"VERB", "AUX", "VERB", "AUX", "VERB", "AUX"}));
}

// Tokens of every length a remembered word is keyed by in two numbers, and
// just past it, with each of their bytes changed in turn: every one is its
// own word, never another of the same hash or key.
TEST(UdMemo, ShortTokensDifferingInOneByteAreTheirOwn) {
  std::string line;
  for (std::size_t size = 1; size <= 18; ++size) {
    const std::string token(size, 'k');
    line += token + " ";
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = token;
      other[at] = 'a';
      line += other + " " + token + "a ";
    }
  }
  const std::string input = line + "\n" + line + "\n";
  for (const char* format : {"conllu", "tsv"}) {
    const std::string out = same_without_memo(format, "roman", input);
    EXPECT_NE(out.find("kkkkkkkkkkkkkkkkak"), std::string::npos) << format;
  }
}

// A line whose rows outgrow the room a writer collects a line's rows in at
// first (a few KiB), remembered rows and long ones among them.
TEST(UdMemo, ManyRowsInOneLine) {
  const std::string long_word = std::string(200, 'a') + "van";
  std::string line;
  for (int i = 0; i < 300; ++i) line += i % 7 == 0 ? long_word + " " : "avan vandtaan . ";
  const std::string input = line + "\n" + line + "\n";
  for (const char* format : {"tsv", "jsonl"}) {
    for (const char* script : {"roman", "tamil"})
      EXPECT_GT(same_without_memo(format, script, input).size(), 2 * 300 * 40u) << format;
  }
}

// Pieces of Tamil text are remembered by their own bytes: each must come
// out as its romanization's tokens would, in any line, the first time and
// once remembered.
struct TamilCase {
  const char* line;
  const char* why;
};
constexpr TamilCase kTamilCases[] = {
    {"அவன் வந்தான் .", "one token each: FORM is the piece's own bytes"},
    {"அவள் வந்தாள் .", "the same length and letters but one"},
    {"அவன்௧௨ வந்தான்", "Tamil digits: a piece of several tokens"},
    {"ஸ்ரீராம் ௐ", "the sri ligature, a sign"},
    {"காிமா ்அவன", "marks out of place, a piece starting with one"},
    {"அவ\xe0\xaeன் வந்தான்", "a broken character inside a word"},
    {"அவ\u200cன் வந்தான்", "a joiner inside a word"},
    {"அவன்.வந்தான் avan", "pieces glued to punctuation, a Latin word"},
    // A letter written in two parts, which the conversion back from the
    // token writes as one: a word that was a whole piece, in a piece of
    // several words later in its line and in a later line.
    {"\u0b92\u0bd7வை \u0b92\u0bd7வை௧", "a whole piece, then in a piece of several"},
    {"\u0b92\u0bd7டதம் .", "a whole piece, its row written"},
    {"\u0b92\u0bd7டதம்௧ .", "then in a piece of several: not that row"},
    {"உடைக்கப் பட்டால்", "a context rule fires on a remembered piece"},
    {"பட்டால் .", "and not here"},
};

TEST(UdMemo, TamilPiecesComeOutAsTheirTokens) {
  std::string forward, backward;
  for (const TamilCase& c : kTamilCases) forward += std::string(c.line) + "\n";
  for (auto it = std::rbegin(kTamilCases); it != std::rend(kTamilCases); ++it)
    backward += std::string(it->line) + "\n";
  const std::string input = forward + backward + forward + forward;
  for (const char* format : {"conllu", "tsv", "jsonl"}) {
    for (const char* script : {"roman", "tamil"}) {
      const std::string out = same_without_memo(format, script, input);
      if (std::string(format) == "conllu") continue;  // its sentence ids count the lines
      std::string alone;
      for (const TamilCase& c : kTamilCases)
        alone += analyse({"--format", format, "--script", script, "--memo", "0"},
                         std::string(c.line) + "\n")
                     .out;
      EXPECT_EQ(out.substr(0, alone.size()), alone) << format << " " << script;
      EXPECT_EQ(out.substr(out.size() - alone.size()), alone) << format << " " << script;
    }
  }
  // FORM of a whole piece is its own bytes, a vowel in two parts composed
  // (as UD writes it), also before a Tamil digit, which is a token of its
  // own. The line twice: the second time from the memo.
  const std::string parts = "\u0b92\u0bd7வை", whole = "\u0b94வை";
  for (const char* memo : {"0", "1000"}) {
    const std::string out = analyse({"--format", "tsv", "--script", "tamil", "--memo", memo},
                                    parts + " " + parts + "௧\n" + parts + " " + parts + "௧\n")
                                .out;
    std::istringstream rows(out);
    std::vector<std::string> forms;
    for (std::string row; std::getline(rows, row);)
      if (!row.empty()) forms.push_back(row.substr(0, row.find('\t')));
    const std::vector<std::string> line = {whole, whole, "௧"};
    std::vector<std::string> both = line;
    both.insert(both.end(), line.begin(), line.end());
    EXPECT_EQ(forms, both) << memo;
  }
}

// More distinct Tamil words than the memo holds, then the first of them
// again: pieces remembered before the memo was emptied are not read.
TEST(UdMemo, TamilPiecesAfterTheMemoIsEmptied) {
  const char* consonants[] = {"க", "ச", "ட", "த", "ப", "ம", "ய", "ர", "ல",
                              "வ", "ழ", "ள", "ற", "ன", "ந", "ண", "ங", "ஞ"};
  const char* signs[] = {"", "ா", "ி", "ீ", "ு", "ூ", "ெ", "ே", "ை", "ொ", "ோ", "்"};
  std::vector<std::string> syllables;
  for (const char* c : consonants)
    for (const char* v : signs) syllables.push_back(std::string(c) + v);
  std::string head, input;
  std::size_t words = 0;
  for (std::size_t a = 0; a < syllables.size() && words < 70000; ++a)
    for (std::size_t b = 0; b < syllables.size() && words < 70000; ++b)
      for (std::size_t c = 0; c < 2 && words < 70000; ++c, ++words) {
        input += syllables[a] + syllables[b] + syllables[(a + b + c) % syllables.size()];
        input += words % 10 == 9 ? "\n" : " ";
        if (words == 999) head = input;
      }
  input += "\n" + head;
  same_without_memo("tsv", "tamil", input);
}

}  // namespace
