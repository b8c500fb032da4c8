/*
 * Compares the data files in the source tree byte for byte with the text the program generates
 * now, so a change to the analyser, dictionary, display conversion or tags fails here until the
 * files are regenerated. The other tests examine the generated text itself: that the prompt
 * examples are present, that each tag stands under its group, and that lines fit the screen.
 */
#include "apps/tagger/viewer_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "analyser/lexicon/dictionary.h"
#include "analyser/lexicon/records.h"
#include "analyser/tags.h"

namespace tamil {
namespace {

const std::string kData = std::string(TAMIL_SOURCE_DIR) + "/data/";

std::string ReadFile(const std::string& p) {
  // A file that cannot be opened reads as an empty string, so a missing data file shows up as a
  // failed comparison.
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

constexpr const char* kRegenerate =
    " is stale; regenerate it with: cmake --build build --target regenerate_data";

TEST(ShippedData, ExamplesMatchTheAnalyserAndDictionary) {
  RecordStore store(kAnalysisRecordKinds);
  ASSERT_TRUE(load_dictionary(kData + "words.dat", store).ok());
  Analyser analyser(store.lexicon);
  EXPECT_EQ(ReadFile(kData + "examples.dat"), examples_text(analyser)) << "data/examples.dat"
                                                                     << kRegenerate;
}

TEST(ShippedData, TransliterationTableMatchesTheDisplayConversion) {
  EXPECT_EQ(ReadFile(kData + "tagtable.tam"), tagtable_text()) << "data/tagtable.tam"
                                                              << kRegenerate;
}

TEST(ShippedData, ExamplesHoldEveryPromptExample) {
  // No dictionary is loaded: the inputs must appear whatever the analyser knows, each on a line of
  // its own between CR LF pairs.
  RecordStore store(kAnalysisRecordKinds);
  Analyser analyser(store.lexicon);
  const std::string text = examples_text(analyser);
  for (std::string_view input : example_inputs()) {
    EXPECT_NE(text.find("\r\n" + std::string(input) + "\r\n"), std::string::npos) << input;
  }
  EXPECT_NE(text.find("[[\"nul\",\"vandta\"]]"), std::string::npos);  // empty lexicon
}

TEST(ShippedData, TagListMatchesTheTagInventory) {
  EXPECT_EQ(ReadFile(kData + "tag.dat"), tag_list_text()) << "data/tag.dat" << kRegenerate;
}

TEST(TagList, ExplainsEveryTagOfTheInventoryUnderItsGroup) {
  const std::string text = tag_list_text();
  for (const Tag& t : kTags) {
    const std::string label(t.label.empty() ? t.name : t.label);
    // The row stands under its group's title, before the next title.
    std::string_view title;
    for (const TagGroup& g : kTagGroups)
      if (g.kind == t.kind) title = g.title;
    std::string heading = "\n";
    heading.append(title).append("\n");
    const std::size_t group = text.find(heading);
    ASSERT_NE(group, std::string::npos) << title;
    // The search starts one past the heading's own leading line feed, which may be the second half
    // of a blank line. For the last group next may be npos, the largest value, so the row < next
    // test still holds.
    const std::size_t next = text.find("\n\n", group + 1);
    // The indent before the label and the blank after it keep a label from matching inside a
    // longer one.
    std::string row_start = "\n  ";
    row_start.append(label).append(" ");
    const std::size_t row = text.find(row_start, group);
    EXPECT_TRUE(row != std::string::npos && row < next) << t.name << " in " << title;
    std::string gloss(t.gloss);
    // The added line feed requires the gloss to run uncut to the end of its line.
    gloss.append("\n");
    EXPECT_NE(text.find(gloss, row), std::string::npos) << t.name;
  }
}

// The viewer cuts lines at the screen's 80 columns: no gloss may lose its end.
TEST(TagList, EveryLineFitsTheViewer) {
  std::istringstream in(tag_list_text());
  std::string line;
  while (std::getline(in, line)) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace tamil
