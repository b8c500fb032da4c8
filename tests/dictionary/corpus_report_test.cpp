#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dictionary/corpus_report.h"

namespace tamil::dictionary {
namespace {

// Columns in another order than the treebank file, a multiword token with
// its parts, punctuation, and words the fixture lexicon reads rightly,
// wrongly and not at all.
const char kCorpus[] =
    "mwt\tform\tupos\tlemma\tsent_id\n"
    "no\tmaram\tNOUN\tmaram\ts1\n"
    "no\tmarattai\tNOUN\tmaram\ts1\n"
    "no\t,\tPUNCT\t,\ts1\n"
    "whole\tmarattil\tNOUN+ADP\tmaram+il\ts1\n"
    "part\tmaratt\tNOUN\tmaram\ts1\n"
    "part\til\tADP\til\ts1\n"
    "no\tpaarttaan\tVERB\tpaar\ts1\n"
    "no\tkiLi\tNOUN\tkiLi\ts1\n"
    "no\tkiLi\tNOUN\tkiLi\ts2\n"
    "no\tcaaLai\tNOUN\tcaalai\ts2\n";

TEST(CorpusReport, CountsSurfaceWordTokens) {
  std::vector<CorpusToken> tokens;
  Status s = parse_corpus("c.tsv", kCorpus, tokens);
  ASSERT_TRUE(s.ok()) << s.message();
  ASSERT_EQ(tokens.size(), 7u);
  EXPECT_EQ(tokens[2].form, "marattil");
  EXPECT_EQ(tokens[2].lemma, "maram");
  EXPECT_EQ(tokens[2].upos, "NOUN");

  Lexicon lex;
  lex.append({"maram", "noun", "atu"});
  lex.append({"paar", "tr", "6"});
  lex.append({"caaLai", "noun", "atu"});
  Analyser analyser(lex);
  Report r = measure(tokens, analyser, 1);
  EXPECT_EQ(r.all.tokens, 7);
  EXPECT_EQ(r.all.covered, 5);  // all but the two kiLi
  EXPECT_EQ(r.all.correct, 4);  // caaLai is not the gold caalai
  EXPECT_EQ(r.by_pos["VERB"].correct, 1);
  EXPECT_EQ(r.by_pos["NOUN"].tokens, 6);
  ASSERT_EQ(r.nul_words.size(), 1u);
  EXPECT_EQ(r.nul_words[0], (std::pair<int, std::string>{2, "kiLi"}));
  ASSERT_EQ(r.wrong_roots.size(), 1u);
  EXPECT_EQ(r.wrong_roots[0].second, "caaLai (gold caalai)");

  std::string text = format_report(r);
  EXPECT_NE(text.find("coverage         71.4 %"), std::string::npos) << text;
  EXPECT_NE(text.find("lemma accuracy   57.1 %"), std::string::npos) << text;
}

TEST(CorpusReport, PlainTextWords) {
  // A Unicode line gives its Tamil words only (the placeholder, the emoji
  // right after a word, the Latin word and the number are not Tamil); a
  // romanized line every word.
  std::vector<CorpusToken> tokens;
  Status s = text_tokens("t.txt",
                         "%1 \xE0\xAE\xAE\xE0\xAE\xB0\xE0\xAE\xAE\xE0\xAF\x8D\xF0\x9F\x99\x82 PDF 12 "
                         "\xE0\xAE\x95\xE0\xAE\xBF\xE0\xAE\xB3\xE0\xAE\xBF.\r\n"
                         "maram, kiLi 3\n",
                         tokens);
  ASSERT_TRUE(s.ok()) << s.message();
  std::vector<std::string> forms;
  for (const CorpusToken& t : tokens) forms.push_back(t.form);
  EXPECT_EQ(forms, (std::vector<std::string>{"maram", "kiLi", "maram", "kiLi"}));

  Lexicon lex;
  lex.append({"maram", "noun", "atu"});
  Analyser analyser(lex);
  std::string text = format_report(measure(tokens, analyser), true);
  EXPECT_EQ(text.rfind("word tokens 4\ncoverage         50.0 %\n", 0), 0u) << text;
  EXPECT_EQ(text.find("lemma accuracy"), std::string::npos) << text;
  EXPECT_NE(text.find("  2 kiLi"), std::string::npos) << text;
}

TEST(CorpusReport, RejectsFileWithoutTheColumns) {
  std::vector<CorpusToken> tokens;
  Status s = parse_corpus("c.tsv", "form\tlemma\nmaram\tmaram\n", tokens);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.message(), "c.tsv:1: the header must name the columns form, lemma, upos and mwt");
  s = parse_corpus("c.tsv", "form\tlemma\tupos\tmwt\nmaram\tmaram\n", tokens);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.message(), "c.tsv:2: too few fields");
}

}  // namespace
}  // namespace tamil::dictionary
