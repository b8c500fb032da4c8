// The noun stem tables (before a case ending, before a clitic, attributive
// forms) and their lookups. Row order is
// behaviour: each lookup takes the FIRST row whose ending matches, so a
// table must never be sorted or deduplicated (repeated rows are kept as
// they stand).
#include <bit>
#include <cstdint>
#include <iterator>

#include "analyser/stems/stems.h"
#include "analyser/strings.h"
#include "analyser/trigger_check.h"

namespace tamil {
namespace {

// (root ending, stem ending): a stem ending in `stem` gives the dictionary
// form by replacing that ending with `root`.
struct StemRow {
  std::string_view root;
  std::string_view stem;
};

// Noun stems in front of a case ending.
// clang-format off
constexpr StemRow kCaseStemTable[] = {
    {"ndaan", "enn"},
    {"ndii", "unn"},
    {"ndii", "ung"},
    {"ndaam", "ndamm"},
    {"ndaam", "em"},
    {"ndaan", "en"},
    {"ndii", "un"},
    {"ndaam", "ndam"},
    {"ndaam", "em"},  // never reached: the "em" row above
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
    {"Tu", "TT"},  // never reached: the "TT" row above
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
    {"ku", "k"},  // never reached: the row above
    {"u", "uv"},
    {"vu", "v"},
    {"tu", "t"},
    {"y", "y"},
    {"r", "r"},  // never reached: the "r" row above
    {"n", "n"},
    {"l", "l"},
    {"L", "L"},
};
// clang-format on

// Stems in front of a clitic, a postposition or "aaka", "aay", "aana".
// clang-format off
constexpr StemRow kCliticStemTable[] = {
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
    {"ku", "k"},  // never reached: the row above
    {"vu", "v"},
    {"tu", "t"},
    {"y", "y"},
    {"r", "r"},  // never reached: the "r" row above
    {"l", "l"},
    {"N", "N"},
    {"n", "n"},
    {"L", "L"},
    {"a", "a"},
    {"i", "i"},
    {"u", "u"},
    {"o", "o"},
};
// clang-format on

// Each lookup takes the first row whose stem ending the stem ends with; the
// repeated rows marked above are never reached and kept as the tables have
// them.
constexpr TriggerException kRepeatedCaseStemRows[] = {
    {"em", TriggerFault::kShadowed},
    {"TT", TriggerFault::kShadowed},
    {"k", TriggerFault::kShadowed},
    {"r", TriggerFault::kShadowed},
};
static_assert(check_first_match_rows(kCaseStemTable, &StemRow::stem, kRepeatedCaseStemRows).ok());
constexpr TriggerException kRepeatedCliticStemRows[] = {
    {"k", TriggerFault::kShadowed},
    {"r", TriggerFault::kShadowed},
};
static_assert(
    check_first_match_rows(kCliticStemTable, &StemRow::stem, kRepeatedCliticStemRows).ok());

// The root by the first row of `table` whose stem ending `stem` has, found
// by the stem's last byte.
template <const auto& kTable>
std::optional<std::string> first_row(std::string_view stem) {
  static constexpr SuffixIndex<std::size(kTable)> kIndex(kTable, &StemRow::stem);
  const std::optional<std::size_t> i = kIndex.first_index(stem);
  if (!i) return std::nullopt;
  const StemRow& row = kTable[*i];
  return concat(stem.substr(0, stem.size() - row.stem.size()), row.root);
}

// A stem ending in a doubled "TT" or "RR" may be a root in "u" whose final
// vowel was dropped.
bool ends_doubled(std::string_view stem) {
  return ends_with(stem, "TT") || ends_with(stem, "RR");
}

// Attributive form of a noun: candidate = (w minus `drop`) + `add` for a w
// ending with `ending`, accepted when the root is a noun (or, for
// `any_category`, any lexicon root).
struct AttributiveRule {
  std::string_view ending;
  std::string_view drop;
  std::string_view add;
  bool any_category;
};

// clang-format off
constexpr AttributiveRule kAttributiveRules[] = {
    {"a", "", "m", false},
    {"iya", "iya", "aa", false},
    {"a", "", "a", false},
    {"a", "", "n", false},
    {"iya", "iya", "u", false},
    {"ttiya", "ttiya", "m", false},
    {"ttu", "ttu", "m", false},
    {"ttu", "tu", "u", true},
    {"TTu", "TTu", "Tu", false},
};
// clang-format on

}  // namespace

std::optional<std::string> case_stem_to_root(const Lexicon& lex, std::string_view stem) {
  if (ends_doubled(stem)) {
    std::string c = concat(stem, "u");
    if (lex.first_by_root(c) != nullptr) return c;
  }
  return first_row<kCaseStemTable>(stem);
}

std::optional<std::string> clitic_stem_to_root(const Lexicon& lex, std::string_view stem) {
  if (ends_doubled(stem)) {
    std::string c = concat(stem, "u");
    if (lex.first_by_root_and_category(c, "noun") != nullptr) return c;
  }
  return first_row<kCliticStemTable>(stem);
}

std::optional<std::string> adjectival_noun_stem(const Lexicon& lex, std::string_view w) {
  // The rows whose ending the word has, found by its last two bytes, in order.
  static constexpr SuffixIndex kEndings(kAttributiveRules, &AttributiveRule::ending);
  std::optional<std::uint64_t> whole;  // the word's hash, for the rows that drop nothing
  for (std::uint64_t rows = kEndings.all(w); rows != 0; rows &= rows - 1) {
    const AttributiveRule& rule = kAttributiveRules[std::countr_zero(rows)];
    // Most candidates are no root, which their hash, extended from the
    // front's, tells before the candidate is built.
    const std::string_view front = w.substr(0, w.size() - rule.drop.size());
    std::uint64_t front_hash;
    if (rule.drop.empty()) {
      if (!whole) whole = Lexicon::root_hash(w);
      front_hash = *whole;
    } else {
      front_hash = Lexicon::root_hash(front);
    }
    if (!lex.may_have_root(Lexicon::root_hash(rule.add, front_hash))) continue;
    std::string candidate = concat(front, rule.add);
    bool known = rule.any_category ? lex.first_by_root(candidate) != nullptr
                                   : lex.first_by_root_and_category(candidate, "noun") != nullptr;
    if (known) return candidate;
  }
  return std::nullopt;
}

}  // namespace tamil
