#include "apps/tagger/viewer_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "analyser/lexicon/dictionary.h"
#include "analyser/lexicon/records.h"

namespace tamil {
namespace {

const std::string kData = std::string(TAMIL_SOURCE_DIR) + "/data/";

std::string ReadFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

constexpr const char* kRegenerate =
    " is stale; regenerate it with: cmake --build build --target tagger_data";

TEST(ShippedData, ExamplesMatchTheAnalyserAndDictionary) {
  RecordStore store(Program::kTagger);
  ASSERT_TRUE(load_dictionary(kData + "words.dat", store).ok);
  Analyser analyser(store.lexicon);
  EXPECT_EQ(ReadFile(kData + "examples.dat"), examples_text(analyser)) << "data/examples.dat"
                                                                     << kRegenerate;
}

TEST(ShippedData, TransliterationTableMatchesTheDisplayConversion) {
  EXPECT_EQ(ReadFile(kData + "tagtable.tam"), tagtable_text()) << "data/tagtable.tam"
                                                              << kRegenerate;
}

TEST(ShippedData, ExamplesHoldEveryPromptExample) {
  RecordStore store(Program::kTagger);
  Analyser analyser(store.lexicon);
  const std::string text = examples_text(analyser);
  for (std::string_view input : example_inputs()) {
    EXPECT_NE(text.find("\r\n" + std::string(input) + "\r\n"), std::string::npos) << input;
  }
  EXPECT_NE(text.find("[[\"nul\",\"vandta\"]]"), std::string::npos);  // empty lexicon
}

TEST(ShippedData, TagListExplainsEveryTagOfTheVocabulary) {
  const char* const kTags[] = {
      // special words and fallbacks
      "dt", "hr", "mt", "yr", "rup", "gen", "num1", "nom", "imp.imp", "nul", "noun", "adj", "adv",
      "tr", "intr",
      // case
      "acc", "dat", "inst", "purp", "soc", "habl", "abl", "loc", "hloc", "equat", "compar",
      // noun category and number
      "pl", "neutpl", "_pn_hum.pl", "_pn_mas.sg", "_pn_fem.sg", "_pn_neut.sg", "_pn_neut.pl",
      "adj_pn_hum.pl", "adj_pn_mas.sg", "adj_pn_fem.sg", "adj_pn_neut.sg", "adj_pn_neut.pl",
      "_0pn_humpl",
      // finite verbs
      "pr", "pa", "fut", "fut_hneg", "pol.imp.neg",
      // non-finite and modal forms
      "avp", "fut_neut", "pa.neut.sg", "fut_habneg", "pr_habneg", "pa_habneg", "fut_nneg",
      "avpneg", "concess", "cond", "oblineg", "neg.ajp", "pr_neg", "nec", "capab", "nec_neg",
      "capab_neg", "imp.imp.neg", "possib", "disside", "pr_ajp", "pa_ajp", "fut_ajp", "inf",
      "pol.imp",
      // auxiliaries
      "_compl", "_pass", "_prog", "_refl", "_perf",
      // person, number, gender
      "1sg", "1pl", "1hon", "2sg", "2pl", "3fem.sg", "3mas.sg", "3pl", "neut.sg", "neut.pl",
      "inte", "emp1",
      // clitics
      "conseq", "dist", "m.adv", "disj", "loc.pp", "abs", "total", "temp", "exist.neg",
      "compl.aaku", "conces", "rep", "distri", "conj", "doubt", "empt", "empe"};
  // Every word of the file that stands at the start of an entry or among
  // the words of a "noun adj adv" style line.
  std::istringstream in(ReadFile(kData + "tag.dat"));
  std::string text, line;
  while (std::getline(in, line)) text += " " + line + " ";
  for (const char* tag : kTags) {
    const std::string t(tag);
    const bool listed = text.find(" " + t + " ") != std::string::npos ||
                        text.find(">" + t + " ") != std::string::npos;
    EXPECT_TRUE(listed) << tag << " is missing from data/tag.dat";
  }
}

}  // namespace
}  // namespace tamil
