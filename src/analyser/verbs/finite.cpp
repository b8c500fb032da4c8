// Finite verb analysis: tense and root of a verb form without its
// person-number-gender ending.
#include <array>

#include "analyser/verbs/verbs.h"
#include "analyser/strings.h"
#include "analyser/tags.h"

namespace tamil {
namespace {

using Root = std::optional<std::string>;

// Which stems a tense rule looks at: any stem, one ending with one of
// `texts`, or exactly texts[0].
struct StemTest {
  enum Kind { kAny, kEndsWith, kIs } kind;
  std::array<std::string_view, 2> texts;

  // The matched text ("" for kAny), or nullopt when the test fails.
  std::optional<std::string_view> match(std::string_view stem) const {
    switch (kind) {
      case kAny: return std::string_view();
      case kEndsWith:
        for (std::string_view t : texts)
          if (!t.empty() && ends_with(stem, t)) return t;
        return std::nullopt;
      case kIs:
        if (stem == texts[0]) return texts[0];
        return std::nullopt;
    }
    return std::nullopt;
  }
};
constexpr StemTest any_stem() { return {StemTest::kAny, {}}; }
constexpr StemTest ends_in(std::string_view a, std::string_view b = "") {
  return {StemTest::kEndsWith, {a, b}};
}
constexpr StemTest is(std::string_view a) { return {StemTest::kIs, {a, ""}}; }

// Root of `stem`, which passed the rule's test with `matched`.
using RootRule = Root (*)(const Lexicon& lex, std::string_view stem, std::string_view matched);

struct TenseRule {
  StemTest test;
  std::string_view tag;
  RootRule root;
};

Root present(const Lexicon& lex, std::string_view stem, std::string_view) {
  return recognise_present(lex, stem);
}
Root past(const Lexicon& lex, std::string_view stem, std::string_view) {
  return recognise_past(lex, stem);
}
Root future(const Lexicon& lex, std::string_view stem, std::string_view) {
  return recognise_future(lex, stem);
}
// The infinitive in front of the matched ending.
Root infinitive_before(const Lexicon& lex, std::string_view stem, std::string_view matched) {
  return recognise_infinitive(lex, *minus(stem, matched));
}
// "aat": the infinitive's final "a" is the first "a" of the ending.
Root infinitive_before_at(const Lexicon& lex, std::string_view stem, std::string_view) {
  return recognise_infinitive(lex, *drop_last(stem, 2));
}
// `front` + "u", when the lexicon has an entry of any category for it.
Root u_root_in_lexicon(const Lexicon& lex, std::string_view front) {
  // The root's hash, extended from the front's, turns most fronts away
  // before the root is built.
  if (!lex.may_have_root(Lexicon::root_hash("u", Lexicon::root_hash(front)))) return std::nullopt;
  std::string root = concat(front, "u");
  if (lex.first_by_root(root) == nullptr) return std::nullopt;
  return root;
}
Root u_for_matched(const Lexicon& lex, std::string_view stem, std::string_view matched) {
  return u_root_in_lexicon(lex, *minus(stem, matched));
}
Root u_after(const Lexicon& lex, std::string_view stem, std::string_view) {
  return u_root_in_lexicon(lex, stem);
}
Root col(const Lexicon&, std::string_view, std::string_view) { return "col"; }

// Rules in order; the first that gives a root is final.
// clang-format off
constexpr TenseRule kTenseRules[] = {
    {ends_in("kiR", "kinR"), "pr",          present},
    {any_stem(),             "pa",          past},
    {any_stem(),             "fut",         future},
    {ends_in("maaTT"),       "fut_hneg",    infinitive_before},
    {ends_in("iy"),          "pa",          u_for_matched},
    {ends_in("aat"),         "pol.imp.neg", infinitive_before_at},
    {any_stem(),             "pa",          u_after},
    {is("coll"),             "pa",          col},
};
// clang-format on
static_assert(all_tags_in(kTenseRules, &TenseRule::tag, TagKind::kFinite));

}  // namespace

std::optional<TagRoot> finite_tense(const Lexicon& lex, std::string_view stem) {
  for (const TenseRule& rule : kTenseRules) {
    auto matched = rule.test.match(stem);
    if (!matched) continue;
    if (Root root = rule.root(lex, stem, *matched)) return TagRoot{std::string(rule.tag), *root};
  }
  return std::nullopt;
}

std::optional<TagRoot> analyse_finite(const Lexicon& lex, std::string_view stem) {
  if (may_hold_auxiliary(stem)) {
    if (auto split = auxiliary_split(lex, stem)) {
      // The auxiliary gives the tense; its own root is dropped.
      if (auto tense = finite_tense(lex, split->rest))
        return TagRoot{tense->tag + split->suffix, split->root};
    }
  }
  return finite_tense(lex, stem);
}

}  // namespace tamil
