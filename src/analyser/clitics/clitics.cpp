// Clitics, particles and postpositions written onto the end of a word.
// clitic_rules decides whether the suffix s that the clitic search found
// really is a clitic on w. Several rules share a clitic: a rule whose
// condition or stem construction fails passes to the next one.
#include "analyser/clitics/clitics.h"

#include <bit>
#include <cstdint>

#include "analyser/nouns/nouns.h"
#include "analyser/stems/stems.h"
#include "analyser/verbs/verbs.h"
#include "analyser/strings.h"
#include "analyser/tags.h"
#include "analyser/trigger_check.h"

namespace tamil {
namespace {

// A rule's condition and stem construction for w ending with s: the stem,
// or nullopt when the rule does not apply. clitic_body itself is the rule
// of the clitics whose stem is the front through the clitic table.
using CliticStem = std::optional<std::string> (*)(const Lexicon&, std::string_view w,
                                                  std::string_view s);

std::optional<std::string> interrogative(const Lexicon& lex, std::string_view w,
                                         std::string_view) {
  if (lex.first_by_root(w) != nullptr) return std::nullopt;
  return clitic_body(lex, w, "aa");
}

std::optional<std::string> consequence(const Lexicon& lex, std::string_view w,
                                       std::string_view) {
  std::optional<std::string_view> front = minus(w, "vuTan");
  if (!front) return std::nullopt;
  return recognise_past_adjectival(lex, *front);
}

std::optional<std::string> distributive(const Lexicon&, std::string_view w, std::string_view) {
  std::optional<std::string_view> front = minus(w, "oru");
  if (!front) return std::nullopt;
  return concat(*front, "u");
}

// The front as it stands, without a table lookup.
std::optional<std::string> plain_minus(const Lexicon&, std::string_view w, std::string_view s) {
  std::optional<std::string_view> front = minus(w, s);
  if (!front) return std::nullopt;
  return std::string(*front);
}

// An infinitive before "illai" is a negative verb, left to the verb rules.
std::optional<std::string> existential_negative(const Lexicon& lex, std::string_view w,
                                                std::string_view) {
  std::optional<std::string> stem = clitic_body(lex, w, "illai");
  if (!stem || recognise_infinitive(lex, *stem)) return std::nullopt;
  return stem;
}

std::optional<std::string> concessive(const Lexicon& lex, std::string_view w,
                                      std::string_view) {
  if (w == "aavatu") return std::nullopt;
  std::optional<std::string_view> v = minus(w, "vatu");
  if (!v || lex.first_by_root(*v) != nullptr) return std::nullopt;
  return clitic_body(lex, *v, "aa");
}

// "laam" ends a modal verb form.
std::optional<std::string> reportative(const Lexicon& lex, std::string_view w,
                                       std::string_view) {
  if (ends_with(w, "laam")) return std::nullopt;
  return clitic_body(lex, w, "aam");
}

constexpr std::string_view kVerbalUmEndings[] = {"muTiyum", "veeNTum", "aTTum",
                                                 "koNTirukkum"};

// Modal and aspect forms and the future neuter of a verb end in "um" too.
std::optional<std::string> conjunctive(const Lexicon& lex, std::string_view w,
                                       std::string_view) {
  static constexpr SuffixIndex kVerbalUm(kVerbalUmEndings);
  if (kVerbalUm.first(w) || recognise_future_neuter(lex, w))
    return std::nullopt;
  return um_stem(lex, w);
}

// w is a finite verb in "aan" whose stem ends in "t": it stays whole.
std::optional<std::string> past_verb_in_taan(const Lexicon& lex, std::string_view w,
                                             std::string_view) {
  std::optional<std::string_view> stem = minus(w, "aan");
  if (!stem || !recognise_past(lex, *stem)) return std::nullopt;
  return std::string(w);
}

std::optional<std::string> finite_verb_in_taan(const Lexicon& lex, std::string_view w,
                                               std::string_view) {
  std::optional<std::string_view> stem = minus(w, "aan");
  if (!stem || !analyse_finite(lex, *stem)) return std::nullopt;
  return std::string(w);
}

std::optional<std::string> emphatic_taan(const Lexicon&, std::string_view w, std::string_view) {
  return taan_stem(w);
}

constexpr std::string_view kNotEmphaticEe[] = {"aatee", "angkee", "ingkee", "engkee"};

std::optional<std::string> emphatic_ee(const Lexicon& lex, std::string_view w,
                                       std::string_view) {
  if (first_suffix(w, kNotEmphaticEe)) return std::nullopt;
  return clitic_body(lex, w, "ee");
}

struct CliticRule {
  SuffixList<6> clitics;  // s must equal one of them
  CliticStem stem;
  std::string_view tag;  // empty: the rule gives no tag
};

// The clitics, in search order: one layer takes the first of these the word
// ends with, and only that clitic's rules are tried.
// clang-format off
constexpr std::string_view kCliticTriggers[] = {
    "aa",
    "oru",
    "vuTan",
    "tooRum",
    "paTiyaaka",
    "paTi",
    "ellaam",
    "aanaal",
    "pootu",
    "aRRa",
    "aayiRRu",
    "um",
    "taan",
    "uLLee",
    "ee",
    "oo",
    "illai",
    "uL",
    "kiizhee",  // never found: "ee" comes first, then "kiizh" in the next layer
    "kiizh",
    "pool",
    "meelee",  // never found: "ee" comes first, then "meel" in the next layer
    "meel",
    "aavatu",
    "aam",
    "um",  // never found: the first "um" above
};
// clang-format on

// clang-format off
constexpr CliticRule kCliticRules[] = {
    {{"aa"},                                                  interrogative,        "inte"},
    {{"vuTan"},                                               consequence,          "conseq"},
    {{"oru"},                                                 distributive,         "dist"},
    {{"paTiyaaka", "paTi"},                                   plain_minus,          "m.adv"},
    {{"aanaal"},                                              clitic_body,          "disj"},
    // No trigger offers "poola": a word in -poola keeps it.
    {{"pool", "poola"},                                       clitic_body,          "equat"},
    {{"meel", "kiizh", "uL", "uLLee", "meelee", "kiizhee"},   clitic_body,          "loc.pp"},
    {{"aRRa"},                                                clitic_body,          "abs"},
    {{"ellaam"},                                              clitic_body,          "total"},
    {{"pootu"},                                               clitic_body,          "temp"},
    {{"illai"},                                               existential_negative, "exist.neg"},
    {{"aayiRRu"},                                             clitic_body,          "compl.aaku"},
    {{"aavatu"},                                              concessive,           "conces"},
    {{"aam"},                                                 reportative,          "rep"},
    {{"tooRum"},                                              plain_minus,          "distri"},
    {{"um"},                                                  conjunctive,          "conj"},
    {{"oo"},                                                  clitic_body,          "doubt"},
    {{"taan"},                                                past_verb_in_taan,    ""},
    {{"taan"},                                                finite_verb_in_taan,  ""},
    {{"taan"},                                                emphatic_taan,        "empt"},
    {{"ee"},                                                  emphatic_ee,          "empe"},
};
// clang-format on
static_assert(all_tags_in(kCliticRules, &CliticRule::tag, TagKind::kClitic));

// The exceptions marked at their rows above.
// clang-format off
constexpr TriggerException kCliticTriggerExceptions[] = {
    {"kiizhee", TriggerFault::kShadowed},
    {"meelee", TriggerFault::kShadowed},
    {"um", TriggerFault::kShadowed},
    {"poola", TriggerFault::kUnreachable},
};
// clang-format on
static_assert(check_triggers({kCliticTriggers}, kCliticRules, &CliticRule::clitics,
                             kCliticTriggerExceptions)
                  .ok());

}  // namespace

std::optional<std::string> clitic_body(const Lexicon& lex, std::string_view w,
                                       std::string_view c) {
  std::optional<std::string_view> front = minus(w, c);
  if (!front) return std::nullopt;
  return clitic_stem_to_root(lex, *front);
}

std::optional<std::string> um_stem(const Lexicon& lex, std::string_view w) {
  if (std::optional<std::string> stem = clitic_body(lex, w, "um")) return stem;
  if (!ends_with(w, "um")) return std::nullopt;
  std::string_view v = w.substr(0, w.size() - 1);
  if (lex.first_by_root(v) == nullptr) return std::nullopt;
  return std::string(v);
}

std::optional<std::string> taan_stem(std::string_view w) {
  std::optional<std::string_view> p = first_suffix(w, {"ttaan", "ndtaan", "taan"});
  if (!p) return std::nullopt;
  std::optional<std::string_view> restore =
      pair_lookup(*p, {{"ttaan", ""}, {"ndtaan", "m"}, {"taan", ""}});
  return concat(w.substr(0, w.size() - p->size()), *restore);
}

std::optional<std::string_view> clitic_suffix(std::string_view w) {
  static constexpr SuffixIndex kIndex(kCliticTriggers);
  return kIndex.first(w);
}

std::optional<StemTags> clitic_rules(const Lexicon& lex, std::string_view w,
                                     std::string_view s) {
  if (!ends_with(w, s)) return std::nullopt;  // the clitic must be the word's own
  static constexpr RowsBySuffix kRows(kCliticRules, &CliticRule::clitics, /*empty_is_any=*/false);
  for (std::uint32_t rows = kRows.of(s); rows != 0; rows &= rows - 1) {
    const CliticRule& rule = kCliticRules[std::countr_zero(rows)];
    std::optional<std::string> stem = rule.stem(lex, w, s);
    if (!stem) continue;
    StemTags out{std::move(*stem), {}};
    if (!rule.tag.empty()) out.tags.emplace_back(rule.tag);
    return out;
  }
  return std::nullopt;
}

}  // namespace tamil
