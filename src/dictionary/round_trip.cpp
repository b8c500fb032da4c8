/*
 * Builds five stems for each verb from its own class and checks that the recognisers lead them
 * back to its root. Each stem is tried first in a lexicon holding only that verb, then in the full
 * one, which separates limits of the class table from clashes between entries. check_round_trip
 * collects the failures and describe words them.
 */
#include "dictionary/round_trip.h"

#include <optional>

#include "analyser/verbs/verbs.h"
#include "analyser/verbs/verb_classes.h"

namespace tamil::dictionary {
namespace {

using Builder = std::optional<std::string> (*)(const Lexicon&, std::string_view);

struct StemForm {
  const char* name;
  Builder build;      // the stem the class gives
  Builder recognise;  // back from the stem to a root
};

// Ignores the lexicon, which is there only to fit the Builder signature: "vaa" gives "vaakiR".
std::optional<std::string> present_stem(const Lexicon&, std::string_view root) {
  return std::string(root) + "kiR";
}

const StemForm kForms[] = {
    {"past", past_stem, recognise_past},
    {"future", future_stem, recognise_future},
    {"infinitive", infinitive, recognise_infinitive},
    {"participle", verbal_participle, recognise_participle},
    {"present", present_stem, recognise_present},
};

}  // namespace

std::vector<StemFailure> check_round_trip(const Lexicon& lex) {
  std::vector<StemFailure> failures;
  lex.for_each([&](const Entry& verb) {
    if (!is_verb_entry(verb)) return false;
    // With no other entry present, the verb's own class must decide the stem.
    Lexicon alone;
    alone.append(verb);
    for (const StemForm& form : kForms) {
      StemFailure f{FailureKind::kTable, verb, form.name, "", "", {}};
      std::optional<std::string> stem = form.build(alone, verb.root);
      if (!stem) {
        failures.push_back(std::move(f));
        continue;
      }
      f.stem = *stem;
      std::optional<std::string> own = form.recognise(alone, *stem);
      // An empty optional also differs from the root, so a stem that is not recognised fails here
      // too.
      if (own != verb.root) {
        f.got = own.value_or("");
        failures.push_back(std::move(f));
        continue;
      }
      std::optional<std::string> got = form.recognise(lex, *stem);
      if (got == verb.root) continue;
      f.got = got.value_or("");
      // The verb entry that rule 1 of root_from_stem takes for the stem.
      const Entry* shadow = lex.first_root_prefixing(*stem, "tr", "intr");
      // If no verb root begins the stem, the first entry of the recognised root is blamed instead.
      // With neither, or with an entry of the verb's own root, the failure counts as a homonym.
      if (shadow == nullptr && got) shadow = lex.first_by_root(*got);
      if (shadow == nullptr || shadow->root == verb.root) {
        f.kind = FailureKind::kHomonym;
      } else {
        f.kind = FailureKind::kShadowed;
        f.shadow = *shadow;
      }
      failures.push_back(std::move(f));
    }
    return false;
  });
  return failures;
}

std::string describe(const StemFailure& f) {
  // Indexed by the enum's value, so the names must keep the order of FailureKind.
  static const char* const kKinds[] = {"table", "homonym", "shadowed"};
  std::string s = kKinds[static_cast<int>(f.kind)];
  s += ": " + f.entry.root + " " + f.entry.category + " " + f.entry.cls + " " + f.form + " ";
  s += f.stem.empty() ? "(no stem)" : f.stem;
  if (!f.stem.empty()) s += " -> " + (f.got.empty() ? std::string("(nothing)") : f.got);
  if (f.kind == FailureKind::kShadowed)
    s += " (shadowed by " + f.shadow.root + " " + f.shadow.category + " " + f.shadow.cls + ")";
  return s;
}

}  // namespace tamil::dictionary
