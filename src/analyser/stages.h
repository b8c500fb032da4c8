// The stage operations of the analyser, as the driver and the rule files
// call one another. Each either yields a result or fails (nullopt); none
// prints or throws. All read the lexicon only through its queries.
//
// Where each lives:
//   tagppvp/stem_tables.cpp     static morphophonemic tables and lookups
//   tagppvp/class_table.cpp, stem_builders.cpp, recognisers.cpp
//                               class table, stem builders, recognisers
//   tagppvp/finite.cpp          finite verb analysis
//   tagppvp/nonfinite.cpp       non-finite and modal verb forms
//   tagppvp/case_rules.cpp      noun inflection, case, number, adverbs
//   tagtoken/auxiliaries.cpp    auxiliary verb chains
//   tagtoken/noun_categories.cpp  participial/adjectival nouns, "oor"
//   tagtoken/clitics.cpp        clitics, particles, postpositions
//   tagtoken/driver.cpp         analyse_sentence, analyse_word
#ifndef TAMIL_ANALYSER_STAGES_H_
#define TAMIL_ANALYSER_STAGES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyser/lexicon/lexicon.h"

namespace tamil {

// A tag with the root (or noun) it was found for.
struct TagRoot {
  std::string tag;
  std::string root;
};

// A stem with the tags that taking it apart produced.
struct StemTags {
  std::string stem;
  std::vector<std::string> tags;
};

// Triple of the auxiliary split: main verb root, the auxiliary as written
// from its stem to the end, and the auxiliary suffix ("_compl", ...).
struct AuxiliarySplit {
  std::string root;
  std::string rest;
  std::string suffix;
};

// ---- Static morphophonemic tables ----
std::optional<std::string> case_stem_to_root(const Lexicon& lex, std::string_view stem);
std::optional<std::string> clitic_stem_to_root(const Lexicon& lex, std::string_view stem);
// (stem, person-number-gender tags); the stem may be empty.
std::optional<StemTags> split_personal_ending(std::string_view word);

// ---- Verb classes and stem alternation ----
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
std::optional<AuxiliarySplit> auxiliary_split(const Lexicon& lex, std::string_view form);

// ---- Finite verbs: (primary tag, root) ----
std::optional<TagRoot> analyse_finite(const Lexicon& lex, std::string_view stem);
std::optional<TagRoot> finite_tense(const Lexicon& lex, std::string_view stem);

// ---- Non-finite and modal forms: (primary tag, root) ----
std::optional<TagRoot> analyse_nonfinite(const Lexicon& lex, std::string_view form,
                                         std::string_view suffix);
std::optional<TagRoot> nonfinite_rules(const Lexicon& lex, std::string_view form,
                                       std::string_view suffix);

// ---- Noun inflection and case ----
// (case tag, uninflected noun) for stem w ending with case suffix s.
std::optional<TagRoot> case_rules(const Lexicon& lex, std::string_view w, std::string_view s);
// (singular noun, number tags); never fails.
StemTags number_rules(std::string_view n);
std::string plural_to_singular(std::string_view p);
std::optional<std::string> adverb_stem(const Lexicon& lex, std::string_view w);
std::optional<std::string> adjectival_noun_stem(const Lexicon& lex, std::string_view w);

// ---- Nominal categories: (category tag, root) ----
std::optional<TagRoot> noun_category_rules(const Lexicon& lex, std::string_view n);

// ---- Clitics: (stem, clitic tags) for word w ending with clitic s ----
std::optional<StemTags> clitic_rules(const Lexicon& lex, std::string_view w, std::string_view s);
// clitic_stem_to_root of w without its final c; fails unless w ends with c.
std::optional<std::string> clitic_body(const Lexicon& lex, std::string_view w, std::string_view c);
// Stem of a word ending in the conjunctive "um".
std::optional<std::string> um_stem(const Lexicon& lex, std::string_view w);
// Stem of a word ending in the emphatic "taan" (no lexicon test).
std::optional<std::string> taan_stem(std::string_view w);

}  // namespace tamil

#endif  // TAMIL_ANALYSER_STAGES_H_
