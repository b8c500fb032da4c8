// The shipped data/words.dat: built from data/lexicon/ as it stands, and
// giving the example words of the analyser their roots.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analyser/lexicon/dictionary.h"
#include "analyser/analyser.h"
#include "dictionary/builder.h"
#include "base/files.h"
#include "dictionary/sources.h"

namespace tamil::dictionary {
namespace {

const std::string kData = std::string(TAMIL_SOURCE_DIR) + "/data";

// Rebuilds both texts in memory and compares them byte for byte with the shipped files, writing
// nothing. An edit under data/lexicon that changes either text therefore fails here until the
// files are built again.
TEST(ShippedDictionary, IsBuiltFromTheCurrentSources) {
  Sources sources;
  Status s = read_sources(kData + "/lexicon", sources);
  ASSERT_TRUE(s.ok()) << s.message();
  std::string shipped;
  s = base::read_file(kData + "/words.dat", shipped);
  ASSERT_TRUE(s.ok()) << s.message();
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole dictionaries; only the
  // hint below is shown.
  EXPECT_TRUE(dictionary_text(build_dictionary(sources).entries) == shipped)
      << "data/words.dat is stale: run build_dictionary data/lexicon data/words.dat";
  std::string classes;
  s = base::read_file(kData + "/wordclass.dat", classes);
  ASSERT_TRUE(s.ok()) << s.message();
  // The word classes come from the same sources but go to a separate file, so either file can be
  // stale alone. As the check above does not stop the test, one run reports both.
  EXPECT_TRUE(word_class_text(sources) == classes)
      << "data/wordclass.dat is stale: run build_dictionary data/lexicon data/words.dat";
}

// Loads the shipped dictionary once for the whole suite and shares it through a static pointer.
// Tests added here should only read the store, since a change made by one would be seen by those
// that run after it.
class ShippedAnalyses : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    store_ = new RecordStore(kAnalysisRecordKinds);
    // ASSERT_TRUE returns from this function only, so the message from loading is the place to
    // look first when the analyses fail as well.
    Status s = load_dictionary(kData + "/words.dat", *store_);
    ASSERT_TRUE(s.ok()) << s.message();
  }
  static void TearDownTestSuite() {
    delete store_;
    // Resetting the pointer leaves no dangling address behind, and a repeated run of the suite in
    // the same process starts with a fresh store.
    store_ = nullptr;
  }
  static RecordStore* store_;
};
// A static data member that is not inline needs this one definition outside the class.
RecordStore* ShippedAnalyses::store_ = nullptr;

// Each case is a whole line with one expected analysis per word, in word order. An analysis lists
// its main tag, the root, then any further tags: colliviTTeen gives pa_compl, col, 1sg. The roots
// depend on the shipped entries and their order, so a change to the lexicon can alter these
// results without any change to the analyser.
TEST_F(ShippedAnalyses, ExampleWordsGetTheirRoots) {
  struct Case {
    const char* line;
    std::vector<std::vector<std::string>> analyses;
  } cases[] = {
      {"vandta", {{"pa_ajp", "vaa"}}},
      {"colliviTTeen", {{"pa_compl", "col", "1sg"}}},
      {"paTittup paarungkaL", {{"avp", "paTi"}, {"pol.imp", "paar"}}},
      {"keeTTuk koNTirukkiRaarkaLaa", {{"avp", "keeL"}, {"pr", "koL", "3pl", "inte"}}},
      {"ndiingkaLaavatu paaraaTTuvataavatu",
       {{"noun", "ndiingkaL", "conces"}, {"nom", "paaraaTTu", "fut_ajp_pn_neut.sg", "conces"}}},
      {"ceykiRaan vandtaan ceyvaan ceyyamaaTTaan ceyyaatiirkaL",
       {{"pr", "cey", "3mas.sg"},
        {"pa", "vaa", "3mas.sg"},
        {"fut", "cey", "3mas.sg"},
        {"fut_hneg", "cey", "3mas.sg"},
        {"pol.imp.neg", "cey", "2pl"}}},
      {"ceytu ceyyum pooyiRRu ceytaal ceyyaamal ceyyaveeNTum ceyyalaam",
       {{"avp", "cey"},
        {"fut_neut", "cey"},
        {"pa.neut.sg", "poo"},
        {"cond", "cey"},
        {"avpneg", "cey"},
        {"nec", "cey"},
        {"possib", "cey"}}},
      {"ceykiRa ceyta ceyya ceyyaata ceytirukkiRaan",
       {{"pr_ajp", "cey"},
        {"pa_ajp", "cey"},
        {"inf", "cey"},
        {"neg.ajp", "cey"},
        {"pr_perf", "cey", "3mas.sg"}}},
      {"marattai kiLikku ataRku enakku viiTTilirundtu avaniTam marangkaL",
       {{"acc", "maram", "noun"},
        {"dat", "kiLi", "noun"},
        {"dat", "atu", "noun"},
        {"dat", "ndaan", "noun"},
        {"abl", "viiTu", "noun"},
        {"hloc", "avan", "noun"},
        {"nom", "maram", "noun", "pl"}}},
      {"vandtavan varukiRavan paTittoor",
       {{"nom", "vaa", "pa_ajp_pn_mas.sg"},
        {"nom", "varu", "pr_ajp_pn_mas.sg"},
        {"nom", "paTi", "pa_0pn_humpl"}}},
      {"avanaippoola avanaiviTa kiLikkaaka marattukkaaka avaniTamirundtu avanooTu kaRkaL",
       {{"equat", "avan", "noun"},
        {"compar", "avan", "noun"},
        {"purp", "kiLi", "noun"},
        {"purp", "maram", "noun"},
        {"habl", "avan", "noun"},
        {"soc", "avan", "noun"},
        {"nom", "kal", "noun", "pl"}}},
      {"varavillai avanmeelee ndaaLtooRum ceytaalum ndallatu ndallavan",
       {{"pr_neg", "vaa"},
        {"noun", "avan", "loc.pp", "empe"},
        {"noun", "ndaaL", "distri"},
        {"cond", "cey", "conj"},
        {"nom", "ndalla", "adj_pn_neut.sg"},
        {"gen", "ndalla", "adj"}}},
      {"aaLukkoru avanaanaal ammaapool paNamillai avantaan marandtaan",
       {{"dat", "aaL", "noun", "dist"},
        {"noun", "avan", "disj"},
        {"noun", "ammaa", "equat"},
        {"noun", "paNam", "exist.neg"},
        {"noun", "avan", "empt"},
        {"noun", "maram", "empt"}}},
      {"irundtaan keeTTaan konRaan tinRaan kaNTaan aRindtaan vaLarndtaan",
       {{"pa", "iru", "3mas.sg"},
        {"pa", "keeL", "3mas.sg"},
        {"pa", "kol", "3mas.sg"},
        {"pa", "tin", "3mas.sg"},
        {"pa", "kaaN", "3mas.sg"},
        {"pa", "aRi", "3mas.sg"},
        {"pa", "vaLar", "3mas.sg"}}},
      {"poonaan cuTTaan uNTaan paarttaan ndaTandtaan tandtaan peeca colli",
       {{"pa", "poo", "3mas.sg"},
        {"pa", "cuTu", "3mas.sg"},
        {"pa", "uN", "3mas.sg"},
        {"pa", "paar", "3mas.sg"},
        {"pa", "ndaTa", "3mas.sg"},
        {"pa", "taa", "3mas.sg"},
        {"inf", "peecu"},
        {"avp", "col"}}},
  };
  // One analyser serves all the lines, so the cases also rely on one sentence leaving nothing
  // behind that alters the next.
  Analyser analyser(store_->lexicon);
  for (const Case& c : cases) {
    AnalysisList got = analyser.analyse_sentence(c.line);
    // The expected vectors are converted to the analyser's own list type, and the comparison
    // covers length and order as well as content. A missing or extra analysis fails the line even
    // if the others match, and the remaining lines are still checked.
    EXPECT_EQ(got, AnalysisList(c.analyses.begin(), c.analyses.end())) << c.line;
  }
}

}  // namespace
}  // namespace tamil::dictionary
