// The three static morphophonemic tables and their lookups. Row order is
// behaviour: each lookup takes the FIRST row whose ending matches, so a
// table must never be sorted or deduplicated (repeated rows are kept as
// they stand).
#include <array>

#include "analyser/stages.h"
#include "analyser/strings.h"

namespace tamil {
namespace {

// (root ending, stem ending): a stem ending in `stem` gives the dictionary
// form by replacing that ending with `root`.
struct StemRow {
  std::string_view root;
  std::string_view stem;
};

// Noun stems in front of a case ending.
constexpr std::array<StemRow, 46> kCaseStemTable{{
    {"ndaan", "enn"},
    {"ndii", "unn"},
    {"ndii", "ung"},
    {"ndaam", "ndamm"},
    {"ndaam", "em"},
    {"ndaan", "en"},
    {"ndii", "un"},
    {"ndaam", "ndam"},
    {"ndaam", "em"},
    {"ndiingkaL", "ungkaL"},
    {"elloorum", "elloor"},
    {"taam", "tamm"},
    {"taan", "tann"},
    {"aam", "aam"},
    {"aal", "aal"},
    {"uul", "uul"},
    {"ool", "ool"},
    {"aaN", "aaN"},
    {"uuN", "uuN"},
    {"ooN", "ooN"},
    {"Tu", "TT"},
    {"l", "ll"},
    {"N", "NN"},
    {"al", "al"},
    {"Tu", "TT"},
    {"Ru", "RR"},
    {"am", "att"},
    {"i", "iy"},
    {"uu", "uuv"},
    {"a", "av"},
    {"o", "ov"},
    {"m", "m"},
    {"r", "r"},
    {"zh", "zh"},
    {"pu", "p"},
    {"cu", "c"},
    {"ku", "k"},
    {"ku", "k"},
    {"u", "uv"},
    {"vu", "v"},
    {"tu", "t"},
    {"y", "y"},
    {"r", "r"},
    {"n", "n"},
    {"l", "l"},
    {"L", "L"},
}};

// Stems in front of a clitic, a postposition or "aaka", "aay", "aana".
constexpr std::array<StemRow, 36> kCliticStemTable{{
    {"aal", "aal"},
    {"uul", "uul"},
    {"ool", "ool"},
    {"aaN", "aaN"},
    {"uuN", "uuN"},
    {"ooN", "ooN"},
    {"l", "ll"},
    {"N", "NN"},
    {"Tu", "T"},
    {"Ru", "R"},
    {"am", "att"},
    {"i", "iy"},
    {"e", "ey"},
    {"uu", "uuv"},
    {"a", "av"},
    {"o", "ov"},
    {"u", "uv"},
    {"m", "m"},
    {"r", "r"},
    {"zh", "zh"},
    {"pu", "p"},
    {"cu", "c"},
    {"ku", "k"},
    {"ku", "k"},
    {"vu", "v"},
    {"tu", "t"},
    {"y", "y"},
    {"r", "r"},
    {"l", "l"},
    {"N", "N"},
    {"n", "n"},
    {"L", "L"},
    {"a", "a"},
    {"i", "i"},
    {"u", "u"},
    {"o", "o"},
}};

// A finite verb's person-number-gender ending and its one or two tags.
struct EndingRow {
  std::string_view ending;
  std::string_view tag;
  std::string_view second_tag;  // empty when the row has one tag
};

constexpr std::array<EndingRow, 14> kPersonNumberGenderEndingTable{{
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
}};

// Forms with these endings are never split into stem and ending.
constexpr std::array<std::string_view, 3> kUnsplitEndings{"aatu", "aana", "ndaaL"};

// A missing initializer would leave an empty row that matches every stem.
template <class Row, std::size_t N>
constexpr bool all_rows_filled(const std::array<Row, N>& table) {
  for (const Row& row : table)
    if (row.root.empty() && row.stem.empty()) return false;
  return true;
}
static_assert(all_rows_filled(kCaseStemTable));
static_assert(all_rows_filled(kCliticStemTable));
static_assert(kPersonNumberGenderEndingTable.back().ending == "anavee");

template <std::size_t N>
std::optional<std::string> first_row(const std::array<StemRow, N>& table,
                                     std::string_view stem) {
  for (const StemRow& row : table)
    if (ends_with(stem, row.stem))
      return concat(stem.substr(0, stem.size() - row.stem.size()), row.root);
  return std::nullopt;
}

// A stem ending in a doubled "TT" or "RR" may be a root in "u" whose final
// vowel was dropped.
bool ends_doubled(std::string_view stem) {
  return ends_with(stem, "TT") || ends_with(stem, "RR");
}

}  // namespace

std::optional<std::string> case_stem_to_root(const Lexicon& lex, std::string_view stem) {
  if (ends_doubled(stem)) {
    std::string c = concat(stem, "u");
    if (lex.first_by_root(c) != nullptr) return c;
  }
  return first_row(kCaseStemTable, stem);
}

std::optional<std::string> clitic_stem_to_root(const Lexicon& lex, std::string_view stem) {
  if (ends_doubled(stem)) {
    std::string c = concat(stem, "u");
    if (lex.first_by_root_and_category(c, "noun") != nullptr) return c;
  }
  return first_row(kCliticStemTable, stem);
}

std::optional<StemTags> split_personal_ending(std::string_view word) {
  if (first_suffix(word, kUnsplitEndings)) return std::nullopt;
  for (const EndingRow& row : kPersonNumberGenderEndingTable) {
    if (!ends_with(word, row.ending)) continue;
    StemTags out{std::string(word.substr(0, word.size() - row.ending.size())),
                 {std::string(row.tag)}};
    if (!row.second_tag.empty()) out.tags.emplace_back(row.second_tag);
    return out;
  }
  return std::nullopt;
}

}  // namespace tamil
