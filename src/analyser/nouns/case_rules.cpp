// Noun inflection: the case rules that take a case suffix off a noun, the
// number rules that take off a plural marker, the adverbial stem and the
// attributive form of a noun. Each ordered list below is tried from the
// top; the first row whose test holds and whose construction succeeds
// gives the result.
#include "analyser/nouns/nouns.h"

#include <bit>
#include <cstdint>

#include "analyser/stems/stems.h"
#include "analyser/strings.h"
#include "analyser/tags.h"
#include "analyser/trigger_check.h"

namespace tamil {
namespace {

using NounBuilder = std::optional<std::string> (*)(const Lexicon&, std::string_view w,
                                                   std::string_view s);

// case_stem_to_root of w without its final p; fails unless w ends with p.
std::optional<std::string> cstr_minus(const Lexicon& lex, std::string_view w,
                                      std::string_view p) {
  std::optional<std::string_view> front = minus(w, p);
  if (!front) return std::nullopt;
  return case_stem_to_root(lex, *front);
}

// w without its first-matching suffix from `list`, through case_stem_to_root.
std::optional<std::string> cstr_minus_first(const Lexicon& lex, std::string_view w,
                                            std::initializer_list<std::string_view> list) {
  std::optional<std::string_view> p = first_suffix(w, list);
  if (!p) return std::nullopt;
  return cstr_minus(lex, w, *p);
}

std::optional<std::string> accusative_noun(const Lexicon& lex, std::string_view w) {
  return cstr_minus_first(lex, w, {"inai", "ai"});
}

std::optional<std::string> accusative(const Lexicon& lex, std::string_view w,
                                      std::string_view) {
  if (ends_with(w, "avillai")) return std::nullopt;  // a negative verb form
  return accusative_noun(lex, w);
}

std::optional<std::string> dative(const Lexicon& lex, std::string_view w, std::string_view) {
  if (ends_with(w, "ikku")) return concat(w.substr(0, w.size() - 4), "i");
  if (ends_with(w, "aRku")) return concat(w.substr(0, w.size() - 4), "u");
  if (ends_with(w, "iRku")) return cstr_minus(lex, w, "iRku");
  if (ends_with(w, "akku")) return cstr_minus(lex, w, "akku");
  if (ends_with(w, "ukku")) return cstr_minus(lex, w, "ukku");
  return std::nullopt;  // e.g. a stem in "ykku"
}

std::optional<std::string> instrumental(const Lexicon& lex, std::string_view w,
                                        std::string_view) {
  return cstr_minus_first(lex, w, {"inaal", "aal"});
}

// Sub-rules in order; one whose lookup fails passes to the next.
std::optional<std::string> purposive(const Lexicon& lex, std::string_view w,
                                     std::string_view) {
  if (ends_with(w, "ikkaaka")) return concat(w.substr(0, w.size() - 7), "i");
  if (ends_with(w, "akkaaka"))
    if (std::optional<std::string> r = cstr_minus(lex, w, "akkaaka")) return r;
  if (w.size() >= 7) return case_stem_to_root(lex, w.substr(0, w.size() - 7));
  return std::nullopt;
}

std::optional<std::string> sociative(const Lexicon& lex, std::string_view w,
                                     std::string_view) {
  return cstr_minus_first(lex, w, {"inooTu", "inuTan", "ooTu", "uTan"});
}

std::optional<std::string> genitive(const Lexicon& lex, std::string_view w, std::string_view) {
  return cstr_minus_first(lex, w, {"inuTaiya", "uTaiya", "in", "an"});
}

std::optional<std::string> human_ablative(const Lexicon& lex, std::string_view w,
                                          std::string_view) {
  return cstr_minus(lex, w, "iTamirundtu");
}

std::optional<std::string> ablative(const Lexicon& lex, std::string_view w, std::string_view) {
  return cstr_minus(lex, w, "ilirundtu");
}

std::optional<std::string> locative(const Lexicon& lex, std::string_view w, std::string_view) {
  return cstr_minus_first(lex, w, {"inil", "il"});
}

std::optional<std::string> human_locative(const Lexicon& lex, std::string_view w,
                                          std::string_view) {
  return cstr_minus(lex, w, "iTam");
}

std::optional<std::string> adjectival(const Lexicon& lex, std::string_view w,
                                      std::string_view) {
  std::optional<std::string_view> front = minus(w, "aana");
  if (!front) return std::nullopt;
  return clitic_stem_to_root(lex, *front);
}

std::optional<std::string> adverbial(const Lexicon& lex, std::string_view w, std::string_view) {
  return adverb_stem(lex, w);
}

// "aippoola", "aippool", "aiviTa": keep the "ai" and read an accusative.
std::optional<std::string> comparison(const Lexicon& lex, std::string_view w,
                                      std::string_view s) {
  std::optional<std::string_view> w2 = drop_last(w, s.size() - 2);
  if (!w2) return std::nullopt;
  return accusative_noun(lex, *w2);
}

struct CaseRule {
  SuffixList<3> suffixes;  // s must equal one of them
  std::string_view tag;
  NounBuilder noun;
};

// The case suffixes, in search order: a stem's first suffix of this list is
// the only one its case rules see.
// clang-format off
constexpr std::string_view kCaseTriggers[] = {
    "kku",
    "iRku",
    "aRku",
    "aippool",
    "aippoola",
    "aiviTa",
    "aal",
    "uTan",
    "ai",
    "ooTu",
    "in",
    "an",
    "uTaiya",
    "kkaaka",
    "atu",  // no rule: a stem in "atu" (avanatu) is read by the rules after the case rules
    "aana",
    "aaka",
    "aay",
    "il",
    "ilirundtu",
    "iTam",
    "iTamirundtu",
};
// clang-format on

// The comparison row is written as two rows, one per tag of its pair list
// [["aippoola","equat"],["aippool","equat"],["aiviTa","compar"]].
// clang-format off
constexpr CaseRule kCaseRules[] = {
    {{"ai"},                   "acc",    accusative},
    {{"kku", "iRku", "aRku"},  "dat",    dative},
    {{"aal"},                  "inst",   instrumental},
    {{"kkaaka"},               "purp",   purposive},
    {{"uTan", "ooTu"},         "soc",    sociative},
    {{"in", "uTaiya", "an"},   "gen",    genitive},
    {{"iTamirundtu"},          "habl",   human_ablative},
    {{"ilirundtu"},            "abl",    ablative},
    {{"il"},                   "loc",    locative},
    {{"iTam"},                 "hloc",   human_locative},
    {{"aana"},                 "adj",    adjectival},
    {{"aaka", "aay"},          "adv",    adverbial},
    {{"aippoola", "aippool"},  "equat",  comparison},
    {{"aiviTa"},               "compar", comparison},
};
// clang-format on
static_assert(all_tags_in(kCaseRules, &CaseRule::tag, TagKind::kCase));

constexpr TriggerException kCaseTriggerExceptions[] = {{"atu", TriggerFault::kNoRule}};
static_assert(check_triggers({kCaseTriggers}, kCaseRules, &CaseRule::suffixes,
                             kCaseTriggerExceptions)
                  .ok());

}  // namespace

std::optional<std::string_view> case_suffix(std::string_view stem) {
  static constexpr SuffixIndex kIndex(kCaseTriggers);
  return kIndex.first(stem);
}

std::optional<TagRoot> case_rules(const Lexicon& lex, std::string_view w, std::string_view s) {
  if (!ends_with(w, s)) return std::nullopt;  // the suffix must be the word's own
  static constexpr RowsBySuffix kRows(kCaseRules, &CaseRule::suffixes, /*empty_is_any=*/false);
  for (std::uint32_t rows = kRows.of(s); rows != 0; rows &= rows - 1) {
    const CaseRule& rule = kCaseRules[std::countr_zero(rows)];
    if (std::optional<std::string> noun = rule.noun(lex, w, s))
      return TagRoot{std::string(rule.tag), std::move(*noun)};
  }
  return std::nullopt;
}

namespace {
constexpr std::string_view kPlural = known_tag("pl", TagKind::kNounCategory);
constexpr std::string_view kNeuterPlural = known_tag("neutpl", TagKind::kNounCategory);
}  // namespace

StemTags number_rules(std::string_view n) {
  if (ends_with(n, "vaikaL"))
    return {plural_to_singular(n.substr(0, n.size() - 3)), {std::string(kNeuterPlural)}};
  if (ends_with(n, "kaL") && !ends_with(n, "ungkaL"))
    return {plural_to_singular(n), {std::string(kPlural)}};
  if (ends_with(n, "vai")) return {plural_to_singular(n), {std::string(kNeuterPlural)}};
  return {std::string(n), {}};
}

std::string plural_to_singular(std::string_view p) {
  if (std::optional<std::string_view> front = minus(p, "vai")) return concat(*front, "tu");
  if (std::optional<std::string_view> v = pair_lookup(
          p, {{"ndiingkaL", "ndii"}, {"ungkaL", "ndii"}, {"engkaL", "ndaan"}}))
    return std::string(*v);
  if (std::optional<std::string_view> q = first_suffix(p, {"angkaL", "kkaL"})) {
    std::string_view front = p.substr(0, p.size() - q->size());
    return *q == "angkaL" ? concat(front, "am") : std::string(front);
  }
  if (std::optional<std::string_view> front = minus(p, "RkaL")) return concat(*front, "l");
  if (std::optional<std::string_view> front = minus(p, "kaL")) return std::string(*front);
  return std::string(p);
}

std::optional<std::string> adverb_stem(const Lexicon& lex, std::string_view w) {
  std::optional<std::string_view> p = first_suffix(w, {"aay", "aaka"});
  if (!p) return std::nullopt;
  return clitic_stem_to_root(lex, w.substr(0, w.size() - p->size()));
}

}  // namespace tamil
