// Verb rules: class table and stem builders, recognisers, auxiliary chains,
// finite and non-finite forms, personal endings. Internal to the analyser,
// except that src/dictionary uses the stem builders and root_from_stem on
// purpose (its round-trip check of the verb entries).
//
//   class_table.cpp, stem_builders.cpp   the verb classes, past/future stems
//   recognisers.cpp                      stems back to roots
//   auxiliaries.cpp                      auxiliary verb chains
//   finite.cpp, nonfinite.cpp            finite, non-finite and modal forms
//   personal_endings.cpp                 person-number-gender endings
// Each either yields a result or fails (nullopt); none prints or throws.
#ifndef TAMIL_ANALYSER_VERBS_VERBS_H_
#define TAMIL_ANALYSER_VERBS_VERBS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analyser/lexicon/lexicon.h"
#include "analyser/stage_types.h"

namespace tamil {

// Triple of the auxiliary split: main verb root, the auxiliary as written
// from its stem to the end, and the auxiliary suffix ("_compl", ...).
struct AuxiliarySplit {
  std::string root;
  std::string rest;
  std::string suffix;
};

// ---- Verb classes and stem alternation ----
// While one lives on a thread, root_from_stem keeps the first verb root of
// `lex` that begins each stem it is asked for (a few, the latest), and
// answers a stem that one of them begins, or that begins one of them, from
// it with the lookup of the bytes between: the stems tried for one word are
// mostly its prefixes. The analysis of a word opens one; one opened inside
// another leaves it in charge. The lexicon must not change meanwhile.
class VerbPrefixScope {
 public:
  explicit VerbPrefixScope(const Lexicon& lex);
  VerbPrefixScope(const VerbPrefixScope&) = delete;
  VerbPrefixScope& operator=(const VerbPrefixScope&) = delete;
  ~VerbPrefixScope();

  static constexpr std::size_t kItems = 8;
  static constexpr std::size_t kLongest = 56;  // longer stems are not kept

 private:
  friend const Entry* first_verb_prefix(const Lexicon& lex, std::string_view stem);
  struct Item {
    const Entry* root;
    std::uint8_t size;
    char text[kLongest];
  };
  const Lexicon& lex_;
  bool owner_ = false;
  std::size_t count_ = 0;  // items in use
  std::size_t next_ = 0;   // the one to replace next
  Item items_[kItems];
};
// Lexicon::first_root_prefixing(stem, "tr", "intr"), through the scope open
// on this thread, if any.
const Entry* first_verb_prefix(const Lexicon& lex, std::string_view stem);

std::optional<std::string> past_stem(const Lexicon& lex, std::string_view root);
std::optional<std::string> future_stem(const Lexicon& lex, std::string_view root);
std::optional<std::string> root_from_stem(const Lexicon& lex, std::string_view stem);
std::optional<std::string> recognise_present(const Lexicon& lex, std::string_view stem);
std::optional<std::string> recognise_past(const Lexicon& lex, std::string_view stem);
std::optional<std::string> recognise_future(const Lexicon& lex, std::string_view stem);
std::optional<std::string> recognise_infinitive(const Lexicon& lex, std::string_view stem);
std::optional<std::string> recognise_participle(const Lexicon& lex, std::string_view stem);
std::optional<std::string> recognise_past_adjectival(const Lexicon& lex, std::string_view stem);
std::optional<std::string> recognise_present_adjectival(const Lexicon& lex,
                                                        std::string_view stem);
std::optional<std::string> recognise_negative_present(const Lexicon& lex,
                                                      std::string_view stem);
std::optional<std::string> recognise_future_neuter(const Lexicon& lex, std::string_view stem);
std::optional<std::string> recognise_future_adjectival(const Lexicon& lex,
                                                       std::string_view stem);
std::optional<std::string> recognise_aatu(const Lexicon& lex, std::string_view stem);

// ---- Auxiliary verb chains ----
// True when `form` holds a piece of an auxiliary verb (koNT, viT, ...); only
// then is auxiliary_split tried.
bool may_hold_auxiliary(std::string_view form);
std::optional<AuxiliarySplit> auxiliary_split(const Lexicon& lex, std::string_view form);

// ---- Finite verbs: (primary tag, root) ----
std::optional<TagRoot> analyse_finite(const Lexicon& lex, std::string_view stem);
std::optional<TagRoot> finite_tense(const Lexicon& lex, std::string_view stem);

// ---- Non-finite and modal forms: (primary tag, root) ----
// The suffix the non-finite rules see for a verb stem, and for the
// participle of a participial noun: the first of their suffix list, in its
// search order, that the word ends with.
std::optional<std::string_view> nonfinite_suffix(std::string_view stem);
std::optional<std::string_view> participle_suffix(std::string_view participle);
std::optional<TagRoot> analyse_nonfinite(const Lexicon& lex, std::string_view form,
                                         std::string_view suffix);
std::optional<TagRoot> nonfinite_rules(const Lexicon& lex, std::string_view form,
                                       std::string_view suffix);

// ---- Personal endings ----
// (stem, person-number-gender tags); the stem may be empty.
std::optional<StemTags> split_personal_ending(std::string_view word);

}  // namespace tamil

#endif  // TAMIL_ANALYSER_VERBS_VERBS_H_
