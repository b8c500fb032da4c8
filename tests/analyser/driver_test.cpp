#include "analyser/driver/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamil {
namespace {

std::vector<std::string> tokens_of(std::string_view line) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (auto t = next_token(line, pos)) out.emplace_back(*t);
  return out;
}

TEST(TokenRule, SplitsWordsNumbersAndSingleBytes) {
  using V = std::vector<std::string>;
  struct Case {
    std::string line;
    V tokens;
  };
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {" \t\n\v\f\r", {}},
      {"kaN ", {"kaN"}},
      {"kaN,kaN", {"kaN", ",", "kaN"}},
      {"a_b1 c2_", {"a_b1", "c2_"}},
      {"_ab", {"_", "ab"}},
      {"12ab", {"12", "ab"}},
      {"a1.5", {"a1", ".", "5"}},
      {"1.50", {"1.50"}},
      {"1.", {"1", "."}},
      {"1.x", {"1", ".", "x"}},
      {"12.5e3x", {"12.5e3", "x"}},
      {"1e+5 2E-3 3e7", {"1e+5", "2E-3", "3e7"}},
      {"1e+", {"1", "e", "+"}},
      {"1e", {"1", "e"}},
      {"1.5.6", {"1.5", ".", "6"}},
      {"-1", {"-", "1"}},
      {"\x80\x9a\xa0\xa5x9", {"\x80\x9a\xa0\xa5x9"}},
      {"a\x9b", {"a", "\x9b"}},
      {"\xa6\xa6", {"\xa6", "\xa6"}},
      {"\xe0\xae\x95", {"\xe0", "\xae", "\x95"}},
      {"k\xe9z", {"k", "\xe9", "z"}},
      {std::string("a\0b", 3), {"a", std::string(1, '\0'), "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens_of(c.line), c.tokens) << c.line;
}

class DriverTest : public ::testing::Test {
 protected:
  DriverTest() : analyser_(lex_) {
    lex_.append({"kaN", "noun", "atu"});
    lex_.append({"teeti", "noun", "atu"});
    lex_.append({"col", "tr", "3a"});
    lex_.append({"viTu", "tr", "4"});
    lex_.append({"cey", "tr", "1"});
    lex_.append({"paar", "tr", "6"});
    lex_.append({"koTu", "tr", "4"});
    lex_.append({"vaa", "intr", "2d"});
    lex_.append({"ingku", "adv", ""});
    lex_.append({"ndalla", "adj", ""});
    lex_.append({"avan", "noun", "aan"});
    lex_.append({"paTittu", "noun", "atu"});
    lex_.append({"aRu", "tr", "4"});
    lex_.append({"aRu", "noun", "atu"});
    lex_.append({"onRu", "noun", "atu"});
    lex_.append({"onRu", "num", ""});
    lex_.append({"xyz", "part", ""});
  }
  std::string run(std::string_view line) {
    std::string out;
    write_analysis_list(out, analyser_.analyse_sentence(line));
    return out;
  }
  static void write_analysis_list(std::string& out, const AnalysisList& list) {
    out += "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
      out += i ? ",[" : "[";
      for (std::size_t j = 0; j < list[i].size(); ++j) out += (j ? "," : "") + list[i][j];
      out += "]";
    }
    out += "]";
  }

  Lexicon lex_;
  Analyser analyser_;
};

TEST_F(DriverTest, WordRulesInOrder) {
  struct Case {
    const char* line;
    const char* result;
  };
  const Case cases[] = {
      {"", "[]"},
      {"   ", "[]"},
      {"kaN ", "[[nom,kaN]]"},
      {"teeti en kaN, kaN", "[[dt,teeti],[gen,ndaan],[nom,kaN],[nul,,],[nom,kaN]]"},
      {"maNikku maatam maacam varuTam aaNTu ruupaay",
       "[[hr,maNikku],[mt,maatam],[mt,maacam],[yr,varuTam],[yr,aaNTu],[rup,ruupaay]]"},
      {"un tan", "[[gen,ndii],[gen,taan]]"},
      {"col vaa", "[[imp.imp,col],[imp.imp,vaa]]"},
      {"ingku ndalla xyz", "[[adv,ingku],[adj,ndalla],[part,xyz]]"},
      {"aRu", "[[imp.imp,aRu]]"},    // first entry of a root listed twice
      {"onRu", "[[num1,onRu]]"},     // a numeral entry beats an earlier noun entry
      {"paTittup", "[[nom,paTittu]]"},  // sandhi consonant dropped
      {"kaNk kaNc kaNt kaNT kaNp", "[[nom,kaN],[nom,kaN],[nom,kaN],[nom,kaN],[nom,kaN]]"},
      {"zzzk", "[[nul,zzzk]]"},      // the fallback shows the token as typed
      {"k", "[[nul,k]]"},
      {"12.5 _", "[[nul,12.5],[nul,_]]"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.line), c.result) << c.line;
}

TEST_F(DriverTest, CurrentTokenIsTheLastTokenAsTyped) {
  EXPECT_EQ(analyser_.current_token(), "nul");
  analyser_.analyse_sentence("kaN paTittup");
  EXPECT_EQ(analyser_.current_token(), "paTittup");
  analyser_.analyse_sentence("   ");
  EXPECT_EQ(analyser_.current_token(), "paTittup");  // no token taken
  analyser_.set_current_token("qqq");
  EXPECT_EQ(analyser_.analyse_word("zzz"), (Analysis{"nul", "qqq"}));
}

TEST_F(DriverTest, TokensComeBackWithTheirAnalyses) {
  std::vector<std::string_view> tokens;
  std::string line = "kaN, paTittup";
  AnalysisList list = analyser_.analyse_sentence(line, &tokens);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[2], "paTittup");
  EXPECT_EQ(tokens[2].data(), line.data() + 5);
  EXPECT_EQ(list.size(), 3u);
}

TEST_F(DriverTest, LightVerbSplitsBeforeTheLeftmostLightVerb) {
  using P = std::pair<std::string_view, std::string_view>;
  EXPECT_EQ(split_light_verb(lex_, "paaTTucey"), (P{"paaTTu", "cey"}));
  EXPECT_EQ(split_light_verb(lex_, "aceybcey"), (P{"a", "ceybcey"}));
  EXPECT_EQ(split_light_verb(lex_, "apaarcey"), (P{"apaar", "cey"}));  // "cey" is tried first
  EXPECT_EQ(split_light_verb(lex_, "xkoTu"), (P{"x", "koTu"}));
  EXPECT_EQ(split_light_verb(lex_, "cey"), (P{"", "cey"}));  // a root stays whole
  EXPECT_EQ(split_light_verb(lex_, "kaN"), (P{"", "kaN"}));
  // The root of the analysis keeps what stood before the light verb.
  EXPECT_EQ(run("paaTTucey kaNpaar oorkoTu"),
            "[[tr,paaTTucey],[tr,kaNpaar],[tr,oorkoTu]]");
}

TEST_F(DriverTest, CliticTagsComeInnermostFirst) {
  // avanmeelee: layer 1 takes "ee", layer 2 "meel".
  StemTags s = strip_clitics(lex_, "avanmeelee");
  EXPECT_EQ(s.stem, "avan");
  EXPECT_EQ(s.tags, (std::vector<std::string>{"loc.pp", "empe"}));
  EXPECT_EQ(run("avanmeelee"), "[[noun,avan,loc.pp,empe]]");
}

TEST_F(DriverTest, APunctuationTokenIsAWordLikeAnyOther) {
  lex_.append({".", "punc", ""});
  EXPECT_EQ(run("kaN. kaN,"), "[[nom,kaN],[punc,.],[nom,kaN],[nul,,]]");
}

TEST_F(DriverTest, CliticLayers) {
  lex_.append({"keuLL", "noun", "atu"});
  lex_.append({"kaar", "noun", "atu"});
  struct Case {
    const char* word;
    const char* stem;
    std::vector<std::string> tags;
  };
  const Case cases[] = {
      // Three layers: "oo", "taan", "um"; the tags come innermost first.
      {"avanumtaanoo", "avan", {"conj", "empt", "doubt"}},
      // A fourth clitic stays on: "aa" is layer 1, so "um" is never reached.
      {"avanumtaanooaa", "avanum", {"empt", "doubt", "inte"}},
      // Only the first suffix of the list is tried: "uLLee" fails on "ke",
      // and "ee" (which would leave the noun keuLL) is not tried.
      {"keuLLee", "keuLLee", {}},
      // A layer that keeps the word whole with no tag ("taan" on a past).
      {"vandtaan", "vandtaan", {}},
      {"", "", {}},
  };
  for (const Case& c : cases) {
    StemTags s = strip_clitics(lex_, c.word);
    EXPECT_EQ(s.stem, c.stem) << c.word;
    EXPECT_EQ(s.tags, c.tags) << c.word;
  }
  EXPECT_EQ(run("avanumtaanooaa keuLLee keuLLoo kaaraam"),
            "[[nul,avanumtaanooaa],[nul,keuLLee],[noun,keuLL,doubt],[noun,kaar,rep]]");
}

TEST_F(DriverTest, StemRulesInOrder) {
  lex_.append({"azhaku", "noun", "atu"});
  lex_.append({"azhaku", "adv", ""});
  lex_.append({"veekam", "adv", ""});
  lex_.append({"veekam", "noun", "atu"});
  lex_.append({"ndiingkaL", "pron", ""});
  lex_.append({"ndiingkaL", "noun", "aarkaL"});
  struct Case {
    const char* line;
    const char* result;
  };
  const Case cases[] = {
      // Case rule 12 reads "aaka"/"aay" first when the root is a noun.
      {"azhakaaka", "[[adv,azhaku,noun]]"},
      {"veekamaay", "[[adv,veekam,noun]]"},
      {"ingkaaka", "[[adv,ingku,adv]]"},
      // The case reading fails (the singular ndii is no lexicon word), so
      // the adverbial rule takes the root; its first entry gives the tag.
      {"ndiingkaLaaka", "[[pron,ndiingkaL]]"},
      // The clitic tag follows the stem tags.
      {"kaNkaLum", "[[nom,kaN,noun,pl,conj]]"},
      // The light-verb prefix goes in front of the root found for the rest.
      {"kaNceyya", "[[inf,kaNcey]]"},
      // Nothing after the split accounts for the rest: no other split.
      {"zzceyqq", "[[nul,zzceyqq]]"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.line), c.result) << c.line;
}

TEST_F(DriverTest, FiniteVerbWithAuxiliary) {
  EXPECT_EQ(run("colliviTTeen"), "[[pa_compl,col,1sg]]");
}

// The general rule given the word's lexicon lookup answers as it does
// alone (a plural whose singular is a root, kaNkaL, is still read through
// it); when it fails on a word no light verb splits, the clitics it took
// off are strip_clitics of the word.
TEST_F(DriverTest, GeneralRuleAfterTheRootLookup) {
  EXPECT_EQ(run("kaNkaL"), "[[nom,kaN,noun,pl]]");
  for (std::string_view word : {"kaN", "kaNkaL", "kaNkaLum", "avanmeelee", "kaNceyya", "zzceyqq",
                                "keuLLee", "avanumtaanooaa", "zzzoo", "colliviTTeen", ""}) {
    std::optional<StemTags> clitics;
    const bool root = lex_.first_by_root(word) != nullptr;
    const std::optional<Analysis> a = general_rule(lex_, word, root, clitics);
    EXPECT_EQ(a, general_rule(lex_, word)) << word;
    const bool split = split_light_verb(lex_, word).first.size() > 0;
    ASSERT_EQ(clitics.has_value(), !a && !split) << word;
    if (clitics) {
      EXPECT_EQ(clitics->stem, strip_clitics(lex_, word).stem) << word;
      EXPECT_EQ(clitics->tags, strip_clitics(lex_, word).tags) << word;
    }
  }
}

// The written text of a token is the same whether an analysis [tag, root]
// is written from its two texts or from the list, with the memo or not; a
// longer analysis is never cut to a pair.
void write_joined(std::string& out, const Analysis& a) {
  for (const std::string& t : a) out.append(t).push_back('|');
}
void write_joined_pair(std::string& out, std::string_view tag, std::string_view root) {
  out.append(tag).push_back('|');
  out.append(root).push_back('|');
}

TEST_F(DriverTest, WrittenPairsMatchTheWrittenList) {
  const std::string line =
      "teeti en ruupaay onRu aRu ingku xyz kaN kaNk paTittup zzzk k , 12.5 avanmeelee "
      "kaNkaLum colliviTTeen kaNceyya azhakaaka";
  Analyser plain(lex_);
  std::string expected;
  std::size_t pos = 0;
  while (auto token = next_token(line, pos)) {
    write_joined(expected, plain.analyse_token(*token));
    expected.push_back(';');
  }
  for (std::size_t memo : {0u, 4u, 1024u}) {
    Analyser a(lex_);
    a.set_memo_capacity(memo);
    a.set_written_form(write_joined, write_joined_pair);
    for (int round = 0; round < 2; ++round) {
      std::string out;
      a.for_each_written(line, [&](std::string_view, std::string_view text) {
        out.append(text).push_back(';');
      });
      EXPECT_EQ(out, expected) << memo;
      EXPECT_EQ(a.current_token(), "azhakaaka");
      // The analysis asked for after a written token is whole.
      EXPECT_EQ(a.analyse_token("kaNk"), (Analysis{"nom", "kaN"})) << memo;
      EXPECT_EQ(a.analyse_token("zzzk"), (Analysis{"nul", "zzzk"})) << memo;
    }
  }
}

}  // namespace
}  // namespace tamil
