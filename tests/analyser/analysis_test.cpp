#include "analyser/analysis.h"

#include <gtest/gtest.h>

namespace tamil {
namespace {

// An analysis read back from a file may lack its root or even its tag.
TEST(AnalysisParts, ShortAnalysesGiveEmptyParts) {
  struct Case {
    Analysis analysis;
    std::string_view primary, root;
    std::vector<std::string> further;
  };
  const Case cases[] = {
      {{}, "", "", {}},
      {{"nul"}, "nul", "", {}},
      {{"nom", "kaN"}, "nom", "kaN", {}},
      {{"pa_compl", "col", "1sg", "inte"}, "pa_compl", "col", {"1sg", "inte"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(primary_tag(c.analysis), c.primary);
    EXPECT_EQ(root_of(c.analysis), c.root);
    const auto further = further_tags(c.analysis);
    EXPECT_EQ(std::vector<std::string>(further.begin(), further.end()), c.further);
  }
  Analysis no_root = {"nul"};
  EXPECT_EQ(mutable_root(no_root), nullptr);
  Analysis a = {"nom", "kaN"};
  *mutable_root(a) = "x";
  EXPECT_EQ(a, (Analysis{"nom", "x"}));
}

}  // namespace
}  // namespace tamil
