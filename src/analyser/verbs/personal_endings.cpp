// A finite verb's person-number-gender endings. Row order is behaviour: the
// FIRST row whose ending matches is taken.
#include "analyser/strings.h"
#include "analyser/tags.h"
#include "analyser/trigger_check.h"
#include "analyser/verbs/verbs.h"

namespace tamil {
namespace {

// A finite verb's person-number-gender ending and its one or two tags.
struct EndingRow {
  std::string_view ending;
  std::string_view tag;
  std::string_view second_tag;  // empty when the row has one tag
};

// clang-format off
constexpr EndingRow kPersonNumberGenderEndingTable[] = {
    {"een", "1sg", ""},
    {"oom", "1pl", ""},
    {"iir", "1hon", ""},
    {"aay", "2sg", ""},
    {"iirkaL", "2pl", ""},
    {"aaL", "3fem.sg", ""},
    {"aan", "3mas.sg", ""},
    {"aarkaL", "3pl", ""},
    {"aar", "3mas.sg", ""},
    {"atu", "neut.sg", ""},
    {"ana", "neut.pl", ""},
    {"ina", "neut.pl", ""},
    {"anavaa", "neut.pl", "inte"},
    {"anavee", "neut.pl", "emp1"},
};
// clang-format on
// The first row whose ending the word ends with is taken: every row is reached.
static_assert(check_first_match_rows(kPersonNumberGenderEndingTable, &EndingRow::ending).ok());
static_assert(all_tags_in(kPersonNumberGenderEndingTable, &EndingRow::tag,
                          TagKind::kPersonNumberGender));
static_assert(all_tags_in(kPersonNumberGenderEndingTable, &EndingRow::second_tag,
                          TagKind::kPersonNumberGender));

// Forms with these endings are never split into stem and ending.
constexpr std::string_view kUnsplitEndings[] = {"aatu", "aana", "ndaaL"};

}  // namespace

std::optional<StemTags> split_personal_ending(std::string_view word) {
  // Both lists are searched by the word's last byte.
  static constexpr SuffixIndex kUnsplit(kUnsplitEndings);
  static constexpr SuffixIndex kEndings(kPersonNumberGenderEndingTable, &EndingRow::ending);
  if (kUnsplit.first(word)) return std::nullopt;
  const std::optional<std::size_t> i = kEndings.first_index(word);
  if (!i) return std::nullopt;
  const EndingRow& row = kPersonNumberGenderEndingTable[*i];
  StemTags out{std::string(word.substr(0, word.size() - row.ending.size())),
               {std::string(row.tag)}};
  if (!row.second_tag.empty()) out.tags.emplace_back(row.second_tag);
  return out;
}

}  // namespace tamil
