#include "analyser/tags.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace tamil {
namespace {

TEST(TagInventory, EachTagHasOneRowPerGroupAndAGloss) {
  std::set<std::pair<std::string_view, TagKind>> seen;
  for (const Tag& t : kTags) {
    EXPECT_TRUE(seen.insert({t.name, t.kind}).second) << t.name << " listed twice in a group";
    EXPECT_FALSE(t.gloss.empty()) << t.name;
    EXPECT_EQ(t.gloss.find('\n'), std::string_view::npos) << t.name;
  }
}

// The CoNLL-U writer looks a tag up by its position only: rows of one name
// must not give two answers.
TEST(TagInventory, RowsOfOneNameAndPositionAgreeOnTheUdColumns) {
  for (const Tag& t : kTags) {
    const Tag* first = is_primary(t.kind)   ? find_primary_tag(t.name)
                       : is_further(t.kind) ? find_further_tag(t.name)
                                            : find_tag(t.name, t.kind);
    ASSERT_NE(first, nullptr) << t.name;
    EXPECT_EQ(first->upos, t.upos) << t.name;
    EXPECT_EQ(first->feats, t.feats) << t.name;
  }
}

TEST(TagInventory, PrimaryTagsHaveAPartOfSpeechAndOthersNone) {
  for (const Tag& t : kTags) EXPECT_EQ(is_primary(t.kind), !t.upos.empty()) << t.name;
}

// The compile-time check of the rule tables: a tag outside the inventory
// is refused.
struct TaggedRow {
  std::string_view suffix;
  std::string_view tag;
};
constexpr TaggedRow kKnown[] = {{"ai", "acc"}, {"aal", "inst"}, {"x", ""}};
constexpr TaggedRow kUnknown[] = {{"ai", "acc"}, {"aal", "instr"}};
static_assert(all_tags_in(kKnown, &TaggedRow::tag, TagKind::kCase));
static_assert(!all_tags_in(kUnknown, &TaggedRow::tag, TagKind::kCase));
static_assert(!all_tags_in(kKnown, &TaggedRow::tag, TagKind::kClitic));

}  // namespace
}  // namespace tamil
