// Auxiliary verb chains: a main verb's participle or infinitive followed by
// an inflected auxiliary (viTu, paTu, koNTiru, koL, iru).
#include <cstddef>
#include <iterator>

#include "analyser/verbs/verbs.h"
#include "analyser/strings.h"
#include "analyser/tags.h"

namespace tamil {
namespace {

// How a rule finds the main verb in front of its key.
enum class MainVerb {
  kViTTuViT,               // "viTu"; the rest drops the form's first five characters
  kInfinitive,             // recognise_infinitive(front)
  kParticiple,             // recognise_participle(front)
  kParticipleAfterSandhi,  // recognise_participle(drop_sandhi_consonant(front))
  kPerfect,                // the participle ending that "iru" absorbed is restored first
};

struct AuxiliaryRule {
  std::string_view key;
  MainVerb main;
  std::size_t skip;  // characters of the rest (from the key) that are not the auxiliary
  std::string_view suffix;
};

// Rules in order; the first that finds its main verb is final.
// clang-format off
constexpr AuxiliaryRule kAuxiliaryRules[] = {
    {"viTTuviT",   MainVerb::kViTTuViT,              0, "_compl"},
    {"ppaT",       MainVerb::kInfinitive,            1, "_pass"},
    {"viT",        MainVerb::kParticiple,            0, "_compl"},
    {"koNTiru",    MainVerb::kParticipleAfterSandhi, 4, "_prog"},
    {"koNTeeyiru", MainVerb::kParticipleAfterSandhi, 7, "_prog"},
    {"koNT",       MainVerb::kParticipleAfterSandhi, 0, "_refl"},
    {"koL",        MainVerb::kParticipleAfterSandhi, 0, "_refl"},
    {"iru",        MainVerb::kPerfect,               0, "_perf"},
};
// clang-format on
static_assert(all_tags_in(kAuxiliaryRules, &AuxiliaryRule::suffix, TagKind::kAuxiliary));

// The finite and non-finite rules look for an auxiliary only in a form that
// holds one of these.
constexpr std::string_view kAuxiliaryTriggers[] = {"koNT", "viT", "koL", "iru", "paT"};

// Every rule key holds a trigger, and every trigger is in some key.
constexpr bool triggers_cover_keys() {
  auto holds = [](std::string_view key, std::string_view t) {
    return key.find(t) != std::string_view::npos;
  };
  for (const AuxiliaryRule& rule : kAuxiliaryRules) {
    bool held = false;
    for (std::string_view t : kAuxiliaryTriggers) held = held || holds(rule.key, t);
    if (!held) return false;
  }
  for (std::string_view t : kAuxiliaryTriggers) {
    bool used = false;
    for (const AuxiliaryRule& rule : kAuxiliaryRules) used = used || holds(rule.key, t);
    if (!used) return false;
  }
  return true;
}
static_assert(triggers_cover_keys());

// The end of the participle in front of "iru", and what "iru" absorbed of
// it; a front ending in "T" has no mapping.
constexpr std::string_view kPerfectFrontEndings[] = {"t", "iy", "T", "y"};
// clang-format off
constexpr Pair kPerfectRestored[] = {
    {"t", "tu"},
    {"iy", "i"},
    {"y", "y"},
};
// clang-format on

std::optional<std::string> perfect_main_verb(const Lexicon& lex, std::string_view front) {
  auto s = first_suffix(front, kPerfectFrontEndings);
  if (!s) return std::nullopt;
  auto restored = pair_lookup(*s, kPerfectRestored);
  if (!restored) return std::nullopt;
  return recognise_participle(lex, concat(*minus(front, *s), *restored));
}

std::optional<std::string> main_verb(const Lexicon& lex, MainVerb how, std::string_view front) {
  switch (how) {
    case MainVerb::kViTTuViT: return "viTu";
    case MainVerb::kInfinitive: return recognise_infinitive(lex, front);
    case MainVerb::kParticiple: return recognise_participle(lex, front);
    case MainVerb::kParticipleAfterSandhi:
      return recognise_participle(lex, drop_sandhi_consonant(front));
    case MainVerb::kPerfect: return perfect_main_verb(lex, front);
  }
  return std::nullopt;
}

}  // namespace

bool may_hold_auxiliary(std::string_view form) {
  static constexpr KeySet kTriggers(kAuxiliaryTriggers);
  return kTriggers.found_in(form);
}

std::optional<AuxiliarySplit> auxiliary_split(const Lexicon& lex, std::string_view form) {
  // Where each rule's key first occurs, in one pass over the form.
  static constexpr auto kKeys = [] {
    std::string_view keys[std::size(kAuxiliaryRules)];
    for (std::size_t i = 0; i < std::size(kAuxiliaryRules); ++i) keys[i] = kAuxiliaryRules[i].key;
    return KeySet(keys);
  }();
  const auto at = kKeys.leftmost(form);
  for (std::size_t i = 0; i < std::size(kAuxiliaryRules); ++i) {
    const AuxiliaryRule& rule = kAuxiliaryRules[i];
    if (at[i] == std::string_view::npos) continue;
    const std::string_view front = form.substr(0, at[i]), from_key = form.substr(at[i]);
    auto root = main_verb(lex, rule.main, front);
    if (!root) continue;
    std::string_view rest = rule.main == MainVerb::kViTTuViT ? form.substr(5)
                                                              : from_key.substr(rule.skip);
    return AuxiliarySplit{std::move(*root), std::string(rest), std::string(rule.suffix)};
  }
  return std::nullopt;
}

}  // namespace tamil
