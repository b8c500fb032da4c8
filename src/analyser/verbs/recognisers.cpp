// Stem recognisers: an observed stem back to its root, by proposing a root
// and rebuilding the stem it predicts.
#include "analyser/verbs/verbs.h"
#include "analyser/strings.h"
#include "analyser/verbs/verb_classes.h"

namespace tamil {
namespace {

using Root = std::optional<std::string>;

// Forms built on koNT are left to the auxiliary rules.
constexpr std::string_view kAspectStems[] = {"kkoNT", "ukoNT"};

bool aspect_stem(std::string_view stem) {
  static constexpr KeySet kKeys(kAspectStems);
  return kKeys.found_in(stem);
}

// The root root_from_stem proposes, if some stem of `kind` that the builder
// offers for it equals `stem`. The proposal itself is never revised.
Root rebuilt_root(const Lexicon& lex, StemKind kind, std::string_view stem) {
  // A stem no root has needs no proposal.
  if (!may_offer_stem(lex, kind, stem)) return std::nullopt;
  Root root = root_from_stem(lex, stem);
  if (!root) return std::nullopt;
  if (!offers_stem(lex, kind, *root, stem)) return std::nullopt;
  return root;
}

bool has_verb_entry(const Lexicon& lex, std::string_view root) {
  return lex.lexicon_by_root(root, [](const Entry& e) { return is_verb_entry(e); });
}

// False when no entry can have the root `front` + "u", which its hash,
// extended from the front's, tells before the root is built.
bool may_be_u_root(const Lexicon& lex, std::string_view front) {
  return lex.may_have_root(Lexicon::root_hash("u", Lexicon::root_hash(front)));
}

// `front` + "u" when some entry of that root is a verb.
Root u_root_if_verb(const Lexicon& lex, std::string_view front) {
  if (!may_be_u_root(lex, front)) return std::nullopt;
  std::string root = concat(front, "u");
  if (!has_verb_entry(lex, root)) return std::nullopt;
  return root;
}

}  // namespace

Root recognise_present(const Lexicon& lex, std::string_view stem) {
  if (!first_suffix(stem, {"kiR", "kinR"}) || aspect_stem(stem)) return std::nullopt;
  return root_from_stem(lex, stem);
}

Root recognise_past(const Lexicon& lex, std::string_view stem) {
  if (aspect_stem(stem)) return std::nullopt;
  if (Root root = rebuilt_root(lex, StemKind::kPast, stem)) return root;
  if (auto front = minus(stem, "in"); front && may_be_u_root(lex, *front)) {
    std::string root = concat(*front, "u");
    const Entry* first = lex.first_by_root(root);
    if (first != nullptr && is_verb_entry(*first)) return root;
  }
  return std::nullopt;
}

Root recognise_future(const Lexicon& lex, std::string_view stem) {
  return rebuilt_root(lex, StemKind::kFuture, stem);
}

Root recognise_infinitive(const Lexicon& lex, std::string_view stem) {
  if (Root root = rebuilt_root(lex, StemKind::kInfinitive, stem)) return root;
  if (auto front = drop_last(stem, 1)) return u_root_if_verb(lex, *front);
  return std::nullopt;
}

Root recognise_participle(const Lexicon& lex, std::string_view stem) {
  if (auto front = minus(stem, "u"))
    if (Root root = recognise_past(lex, *front)) return root;
  if (auto front = minus(stem, "i"))
    if (Root root = u_root_if_verb(lex, *front)) return root;
  return rebuilt_root(lex, StemKind::kParticiple, stem);
}

Root recognise_past_adjectival(const Lexicon& lex, std::string_view stem) {
  if (auto front = minus(stem, "a"))
    if (Root root = recognise_past(lex, *front)) return root;
  if (auto front = minus(stem, "iya")) return concat(*front, "u");
  return std::nullopt;
}

Root recognise_present_adjectival(const Lexicon& lex, std::string_view stem) {
  if (!first_suffix(stem, {"kinRa", "kiRa"})) return std::nullopt;
  return root_from_stem(lex, stem);
}

Root recognise_negative_present(const Lexicon& lex, std::string_view stem) {
  auto front = minus(stem, "villai");
  if (!front) return std::nullopt;
  return recognise_infinitive(lex, *front);
}

Root recognise_future_neuter(const Lexicon& lex, std::string_view stem) {
  auto front = minus(stem, "um");
  if (!front || aspect_stem(stem)) return std::nullopt;
  return recognise_infinitive(lex, concat(*front, "a"));
}

Root recognise_future_adjectival(const Lexicon& lex, std::string_view stem) {
  return rebuilt_root(lex, StemKind::kFutureNeuter, stem);
}

Root recognise_aatu(const Lexicon& lex, std::string_view stem) {
  if (!ends_with(stem, "aatu")) return std::nullopt;
  return root_from_stem(lex, stem);
}

}  // namespace tamil
