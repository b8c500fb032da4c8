// Nominal categories of a singular noun: participial nouns (participle +
// pronominal ending), adjectival nouns, the human plural in "oor" on a
// finite stem, and plain lexicon words. The rules are tried in order and
// the first that succeeds is final.
#include "analyser/nouns/nouns.h"

#include <iterator>
#include <utility>

#include "analyser/verbs/verbs.h"
#include "analyser/strings.h"
#include "analyser/tags.h"
#include "analyser/trigger_check.h"

namespace tamil {
namespace {

// A participial noun's ending, searched with first_suffix (only the first
// that matches is tried), and the tag each ending joins to the participle's
// tag, read with pair_lookup.
constexpr std::string_view kParticipleNounEndings[] = {"van", "varkaL", "var",
                                                       "vaL", "vai",    "tu"};
// clang-format off
constexpr Pair kParticipleNounTags[] = {
    {"varkaL", "_pn_hum.pl"},
    {"var", "_pn_mas.sg"},
    {"van", "_pn_mas.sg"},
    {"vaL", "_pn_fem.sg"},
    {"tu", "_pn_neut.sg"},
    {"vai", "_pn_neut.pl"},
};
// clang-format on
static_assert(all_tags_in(kParticipleNounTags, &Pair::value, TagKind::kNounCategory));
static_assert(check_triggers({kParticipleNounEndings}, kParticipleNounTags, &Pair::key).ok());

// An adjectival noun's ending and its tag, likewise.
constexpr std::string_view kAdjectivalNounEndings[] = {"tu", "van", "var", "vaL", "vai"};
// clang-format off
constexpr Pair kAdjectivalNounTags[] = {
    {"varkaL", "adj_pn_hum.pl"},  // no ending above offers "varkaL": never given
    {"var", "adj_pn_mas.sg"},
    {"van", "adj_pn_mas.sg"},
    {"vaL", "adj_pn_fem.sg"},
    {"tu", "adj_pn_neut.sg"},
    {"vai", "adj_pn_neut.pl"},
};
// clang-format on
static_assert(all_tags_in(kAdjectivalNounTags, &Pair::value, TagKind::kNounCategory));
constexpr TriggerException kAdjectivalNounExceptions[] = {{"varkaL", TriggerFault::kUnreachable}};
static_assert(check_triggers({kAdjectivalNounEndings}, kAdjectivalNounTags, &Pair::key,
                             kAdjectivalNounExceptions)
                  .ok());

constexpr std::string_view kDemonstratives[] = {"avan", "avaL", "avarkaL",
                                                "avar", "avai", "atu"};

constexpr std::string_view kHumanPluralOor = known_tag("_0pn_humpl", TagKind::kNounCategory);
constexpr std::string_view kNoun = known_tag("noun", TagKind::kNounCategory);

std::optional<TagRoot> participial_noun(const Lexicon& lex, std::string_view n) {
  static constexpr SuffixIndex kEndings(kParticipleNounEndings);
  std::optional<std::string_view> e = kEndings.first(n);
  if (!e || member(n, kDemonstratives)) return std::nullopt;
  std::string_view participle = n.substr(0, n.size() - e->size());
  std::optional<std::string_view> a = participle_suffix(participle);
  if (!a) return std::nullopt;
  std::optional<TagRoot> verb = analyse_nonfinite(lex, participle, *a);
  if (!verb) return std::nullopt;
  return TagRoot{concat(verb->tag, *pair_lookup(*e, kParticipleNounTags)),
                 std::move(verb->root)};
}

std::optional<TagRoot> adjectival_noun(const Lexicon& lex, std::string_view n) {
  static constexpr SuffixIndex kEndings(kAdjectivalNounEndings);
  std::optional<std::string_view> e = kEndings.first(n);
  if (!e) return std::nullopt;
  std::string_view root = n.substr(0, n.size() - e->size());
  if (lex.first_by_root_and_category(root, "adj") == nullptr) return std::nullopt;
  return TagRoot{std::string(*pair_lookup(*e, kAdjectivalNounTags)), std::string(root)};
}

std::optional<TagRoot> human_plural(const Lexicon& lex, std::string_view n) {
  std::optional<std::string_view> stem = minus(n, "oor");
  if (!stem) return std::nullopt;
  std::optional<TagRoot> verb = analyse_finite(lex, *stem);
  if (!verb) return std::nullopt;
  return TagRoot{concat(verb->tag, kHumanPluralOor), std::move(verb->root)};
}

std::optional<TagRoot> plain_noun(const Lexicon& lex, std::string_view n) {
  if (lex.first_by_root_and_category(n, "noun") == nullptr) return std::nullopt;
  return TagRoot{std::string(kNoun), std::string(n)};
}

std::optional<TagRoot> lexicon_word(const Lexicon& lex, std::string_view n) {
  const Entry* e = lex.first_by_root(n);
  if (e == nullptr) return std::nullopt;
  return TagRoot{std::string(e->category), std::string(n)};
}

struct CategoryRule {
  std::optional<TagRoot> (*rule)(const Lexicon&, std::string_view);
  bool needs_root;  // gives nothing unless the noun itself is a lexicon root
};

// clang-format off
constexpr CategoryRule kNounCategoryRules[] = {
    {participial_noun, false},
    {adjectival_noun,  false},
    {human_plural,     false},
    {plain_noun,       true},
    {lexicon_word,     true},
};
// clang-format on

}  // namespace

namespace {

// The rules in order, each called directly (its row is a constant), not
// through the table's pointer, whose target changes from row to row.
template <std::size_t... I>
std::optional<TagRoot> first_category(const Lexicon& lex, std::string_view n, bool maybe_root,
                                      std::index_sequence<I...>) {
  std::optional<TagRoot> out;
  (... || ((!kNounCategoryRules[I].needs_root || maybe_root) &&
           (out = kNounCategoryRules[I].rule(lex, n)).has_value()));
  return out;
}

}  // namespace

std::optional<TagRoot> noun_category_rules(const Lexicon& lex, std::string_view n,
                                           bool maybe_root) {
  return first_category(lex, n, maybe_root,
                        std::make_index_sequence<std::size(kNounCategoryRules)>());
}

}  // namespace tamil
