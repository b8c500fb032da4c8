// Every tag the analyser gives with the shipped dictionary is made of rows
// of the tag inventory: a primary tag with its auxiliary suffixes, a
// further tag, or a pronominal ending joined to a verb tag.
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "analyser/analyser.h"
#include "analyser/tags.h"

namespace tamil {
namespace {

const std::string kSource = TAMIL_SOURCE_DIR;

// A primary tag, then any auxiliary suffixes ("pr_prog", "pa_perf_compl").
bool known_primary(std::string_view t) {
  while (find_primary_tag(t) == nullptr) {
    bool stripped = false;
    for (const Tag& aux : kTags) {
      if (aux.kind == TagKind::kAuxiliary && t.size() > aux.name.size() && t.ends_with(aux.name)) {
        t.remove_suffix(aux.name.size());
        stripped = true;
        break;
      }
    }
    if (!stripped) return false;
  }
  return true;
}

// A further tag, or a joined ending after a verb tag ("pa_ajp_pn_mas.sg").
bool known_further(std::string_view t) {
  if (find_further_tag(t) != nullptr) return true;
  for (const Tag& end : kTags) {
    if (end.kind != TagKind::kNounCategory || !end.name.starts_with('_')) continue;
    if (t.size() > end.name.size() && t.ends_with(end.name) &&
        known_primary(t.substr(0, t.size() - end.name.size())))
      return true;
  }
  return false;
}

TEST(TagParts, JoinedTagsAreTakenApart) {
  struct Case {
    std::string_view tag;
    bool primary, further;
  };
  const Case cases[] = {
      {"pa", true, false},
      {"pr_prog", true, false},
      {"pa_ajp_perf", true, false},
      {"pa_xyz", false, false},
      {"_compl", false, false},
      {"1sg", false, true},
      {"pa_ajp_pn_mas.sg", false, true},
      {"pr_0pn_humpl", false, true},
      {"xyz_pn_mas.sg", false, false},
      {"_pn_mas.sg", false, true},  // the ending as a row of its own
  };
  for (const Case& c : cases) {
    EXPECT_EQ(known_primary(c.tag), c.primary) << c.tag;
    EXPECT_EQ(known_further(c.tag), c.further) << c.tag;
  }
}

// Word forms that reach every stage: auxiliaries, personal endings,
// participial nouns, the "oor" plural, case, number and clitics.
constexpr const char* kWords =
    "colliviTTeen keeTTukkoNTirukkiRaarkaLaa paTittoor vandtavarkaL vandtavaL ndallavan "
    "ceytaalum avanaippoola avanaiviTa marangkaLil viiTTilirundtu ndiingkaLaavatu "
    "paaraaTTuvataavatu ceyyappaTTatu paTittukkoNTirundtaan pooyirukkiRaaL vandtanavaa "
    "ceyyaveeNTum ceyyamuTiyaatu varaamal paarungkaL ceyyaatee aaLtooRum avanpool "
    "maramellaam avanee avantaan ndaaLoo paNamillai vandtuvuTan teeti en ruupaay";

TEST(ShippedAnalyses, EveryTagIsMadeOfInventoryRows) {
  RecordStore store(kAnalysisRecordKinds);
  Status s = load_dictionary(kSource + "/data/words.dat", store);
  ASSERT_TRUE(s.ok()) << s.message();
  Analyser analyser(store.lexicon);
  std::ostringstream text;
  text << kWords << '\n';
  // The treebank's sentences, where the shared data lies beside the sources
  // (or beside the folder of work trees).
  for (const char* up : {"/../", "/../../"}) {
    std::ifstream corpus(kSource + up + "shared/corpus/ttb-train-sentences.txt");
    if (!corpus) continue;
    text << corpus.rdbuf();
    break;
  }
  std::istringstream lines(text.str());
  std::string line;
  int analyses = 0;
  while (std::getline(lines, line)) {
    for (const Analysis& a : analyser.analyse_sentence(line)) {
      ++analyses;
      EXPECT_TRUE(known_primary(primary_tag(a))) << primary_tag(a) << " in " << line;
      for (const std::string& t : further_tags(a))
        EXPECT_TRUE(known_further(t)) << t << " of " << primary_tag(a) << " in " << line;
    }
  }
  EXPECT_GT(analyses, 30);  // the word forms above at least
}

}  // namespace
}  // namespace tamil
