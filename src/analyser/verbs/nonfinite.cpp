// Non-finite and modal verb forms, keyed by the suffix the form ends with.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "analyser/stems/stems.h"
#include "analyser/verbs/verbs.h"
#include "analyser/strings.h"
#include "analyser/tags.h"
#include "analyser/trigger_check.h"

namespace tamil {
namespace {

using Root = std::optional<std::string>;

// Root of `form`, which ends with `suffix`.
using RootRule = Root (*)(const Lexicon& lex, std::string_view form, std::string_view suffix);

// The suffixes a rule applies to; the empty list means any suffix.
using Suffixes = SuffixList<6>;
constexpr Suffixes kAnySuffix{};

struct NonfiniteRule {
  Suffixes suffixes;
  std::string_view tag;
  RootRule root;
};

// A recogniser applied to the whole form.
template <Root (*Recognise)(const Lexicon&, std::string_view)>
Root of_form(const Lexicon& lex, std::string_view form, std::string_view) {
  return Recognise(lex, form);
}

// A recogniser applied to the form without its last k characters.
template <Root (*Recognise)(const Lexicon&, std::string_view), std::size_t k>
Root of_form_minus(const Lexicon& lex, std::string_view form, std::string_view) {
  auto front = drop_last(form, k);
  if (!front) return std::nullopt;
  return Recognise(lex, *front);
}

// A recogniser applied to the form without its suffix.
template <Root (*Recognise)(const Lexicon&, std::string_view)>
Root of_form_without_suffix(const Lexicon& lex, std::string_view form, std::string_view suffix) {
  auto front = minus(form, suffix);
  if (!front) return std::nullopt;
  return Recognise(lex, *front);
}

constexpr auto infinitive_minus_3 = of_form_minus<recognise_infinitive, 3>;
constexpr auto infinitive_minus_4 = of_form_minus<recognise_infinitive, 4>;
constexpr auto infinitive_minus_7 = of_form_minus<recognise_infinitive, 7>;
constexpr auto infinitive_minus_8 = of_form_minus<recognise_infinitive, 8>;
constexpr auto infinitive_minus_9 = of_form_minus<recognise_infinitive, 9>;

Root aayiRRu(const Lexicon&, std::string_view form, std::string_view) {
  if (form != "aayiRRu") return std::nullopt;
  return "aaku";
}

// The habitual negatives: the form without the suffix must end with one of
// `endings` before `recognise` sees it.
template <Root (*Recognise)(const Lexicon&, std::string_view)>
Root habitual(const Lexicon& lex, std::string_view form, std::string_view suffix,
              std::initializer_list<std::string_view> endings) {
  auto front = minus(form, suffix);
  if (!front || !first_suffix(*front, endings)) return std::nullopt;
  return Recognise(lex, *front);
}
Root future_habitual(const Lexicon& lex, std::string_view form, std::string_view suffix) {
  return habitual<root_from_stem>(lex, form, suffix, {"pa", "va"});
}
Root present_habitual(const Lexicon& lex, std::string_view form, std::string_view suffix) {
  return habitual<recognise_present_adjectival>(lex, form, suffix, {"kinRa", "kiRa"});
}

// The suffixes of the non-finite and modal forms, in search order: the
// first a verb stem ends with is the only one its rules see.
// clang-format off
constexpr std::string_view kNonfiniteTriggers[] = {
    "veeNTum",
    "veeNTaam",
    "muTiyaatu",
    "muTiyum",
    "kkuuTaatu",
    "laam",
    "aalum",
    "aal",
    "ungkaL",
    "RRu",
    "aTTum",
    "um",
    "teeyillai",
    "veeyillai",
    "tillai",
    "villai",
    "aatu",
    "aatee",
    "aata",
    "aamal",
    "kiRa",
    "kinRa",
    "RRa",
    "nna",
    "Ta",
    "ta",
    "iya",
    "Ra",
    "y",
    "i",
    "u",
    "a",
};
// clang-format on

// The participle endings of a participial noun (ceytavan), in search order.
// clang-format off
constexpr std::string_view kParticipleTriggers[] = {
    "RRa",
    "aata",
    "kiRa",
    "kinRa",
    "iya",
    "nna",
    "ta",
    "Ta",
    "ppa",
    "pa",
    "va",
};
// clang-format on

// Rules in order; a rule applies only to its suffixes, and the first that
// gives a root is final.
// clang-format off
constexpr NonfiniteRule kNonfiniteRules[] = {
    {{"u", "y", "i"},                           "avp",         of_form<recognise_participle>},
    {{"um"},                                    "fut_neut",    of_form<recognise_future_neuter>},
    {{"RRu"},                                   "pa.neut.sg",  aayiRRu},
    {{"RRu"},                                   "pa.neut.sg",  of_form_minus<root_from_stem, 3>},
    {{"teeyillai", "tillai"},                   "fut_habneg",  future_habitual},
    {{"teeyillai", "tillai"},                   "pr_habneg",   present_habitual},
    {{"teeyillai", "tillai"},                   "pa_habneg",   of_form_without_suffix<recognise_past_adjectival>},
    {{"aatu"},                                  "fut_nneg",    of_form<recognise_aatu>},
    {{"aamal"},                                 "avpneg",      infinitive_minus_4},
    {{"aalum"},                                 "concess",     of_form_minus<recognise_past, 5>},
    {{"aal"},                                   "cond",        of_form_minus<recognise_past, 3>},
    {{"kkuuTaatu"},                             "oblineg",     infinitive_minus_9},
    {{"aata"},                                  "neg.ajp",     infinitive_minus_3},
    {{"veeyillai"},                             "pr_neg",      infinitive_minus_9},
    {{"villai"},                                "pr_neg",      of_form<recognise_negative_present>},
    {{"veeNTum"},                               "nec",         infinitive_minus_7},
    {{"muTiyum"},                               "capab",       infinitive_minus_7},
    {{"veeNTaam"},                              "nec_neg",     infinitive_minus_8},
    {{"muTiyaatu"},                             "capab_neg",   infinitive_minus_9},
    {{"aatee"},                                 "imp.imp.neg", infinitive_minus_4},
    {{"laam"},                                  "possib",      infinitive_minus_4},
    {{"aTTum"},                                 "disside",     infinitive_minus_4},
    {{"kiRa", "kinRa"},                         "pr_ajp",      of_form<recognise_present_adjectival>},
    {{"ta", "Ra", "RRa", "Ta", "nna", "iya"},   "pa_ajp",      of_form<recognise_past_adjectival>},
    {{"ppa", "pa", "va"},                       "fut_ajp",     of_form_without_suffix<root_from_stem>},
    {kAnySuffix,                                "adj",         of_form<adjectival_noun_stem>},
    {{"a", "ta", "Ta"},                         "inf",         of_form<recognise_infinitive>},
    {{"um"},                                    "fut_ajp",     of_form<recognise_future_adjectival>},
    {{"ungkaL"},                                "pol.imp",     of_form_minus<clitic_stem_to_root, 6>},
};
// clang-format on
static_assert(all_tags_in(kNonfiniteRules, &NonfiniteRule::tag, TagKind::kNonfinite));
static_assert(check_triggers({kNonfiniteTriggers, kParticipleTriggers}, kNonfiniteRules,
                             &NonfiniteRule::suffixes, {}, /*empty_row_is_any=*/true)
                  .ok());

// The rows that apply to a suffix: those for any suffix and those that
// list it.
constexpr RowsBySuffix kRowsBySuffix(kNonfiniteRules, &NonfiniteRule::suffixes, /*empty_is_any=*/true);

}  // namespace

std::optional<std::string_view> nonfinite_suffix(std::string_view stem) {
  static constexpr SuffixIndex kIndex(kNonfiniteTriggers);
  return kIndex.first(stem);
}

std::optional<std::string_view> participle_suffix(std::string_view participle) {
  static constexpr SuffixIndex kIndex(kParticipleTriggers);
  return kIndex.first(participle);
}

std::optional<TagRoot> nonfinite_rules(const Lexicon& lex, std::string_view form,
                                       std::string_view suffix) {
  // Only the rows that apply, still in order.
  for (std::uint32_t rows = kRowsBySuffix.of(suffix); rows != 0; rows &= rows - 1) {
    const NonfiniteRule& rule = kNonfiniteRules[std::countr_zero(rows)];
    if (Root root = rule.root(lex, form, suffix)) return TagRoot{std::string(rule.tag), *root};
  }
  return std::nullopt;
}

std::optional<TagRoot> analyse_nonfinite(const Lexicon& lex, std::string_view form,
                                         std::string_view suffix) {
  if (may_hold_auxiliary(form)) {
    if (auto split = auxiliary_split(lex, form)) {
      // The auxiliary gives the form tag; its own root is dropped.
      if (auto t = nonfinite_rules(lex, split->rest, suffix))
        return TagRoot{t->tag + split->suffix, split->root};
    }
  }
  return nonfinite_rules(lex, form, suffix);
}

}  // namespace tamil
