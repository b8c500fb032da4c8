// The extension stage: ordered rules for a word the original rules leave
// "nul". Each rule list below is tried in order; the first rule that gives
// an analysis is final. The rules use the original stages as building
// blocks (clitics, the recognisers, the person-number-gender endings, the
// general rule) and the verb stem index for the roots the recognisers
// cannot propose.
#include "analyser/extended/extended.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "analyser/clitics/clitics.h"
#include "analyser/extended/verb_index.h"
#include "analyser/nouns/nouns.h"
#include "analyser/strings.h"
#include "analyser/tags.h"
#include "analyser/verbs/verb_classes.h"
#include "analyser/verbs/verbs.h"

namespace tamil {
namespace {

using Tags = std::vector<std::string>;

constexpr std::string_view kPresent = known_tag("pr", TagKind::kFinite);
constexpr std::string_view kPresentAdjectival = known_tag("pr_ajp", TagKind::kNonfinite);
constexpr std::string_view kPoliteImperative = known_tag("pol.imp", TagKind::kNonfinite);
constexpr std::string_view kPassive = known_tag("_pass", TagKind::kAuxiliary);
constexpr std::string_view kPerfect = known_tag("_perf", TagKind::kAuxiliary);
constexpr std::string_view kProspective = known_tag("_prosp", TagKind::kAuxiliary);
constexpr std::string_view kDemonstrative = known_tag("dem", TagKind::kClitic);
constexpr std::string_view kUnaccounted = known_tag("nul", TagKind::kSpecial);
constexpr std::string_view kPlainImperative = known_tag("imp.imp", TagKind::kSpecial);

struct Context {
  const Lexicon& lex;
  const VerbStemIndex& verbs;
};

// A stem the stem rules look at, with what several of them work out from
// it, made when first asked for.
class Stem {
 public:
  explicit Stem(std::string_view text) : text_(text) {}
  std::string_view text() const { return text_; }
  const BytePairs& pairs() const {
    if (!pairs_) pairs_.emplace(text_);
    return *pairs_;
  }
  const Lexicon::PrefixHashes& prefixes() const {
    if (!prefixes_) prefixes_.emplace(text_);
    return *prefixes_;
  }

 private:
  std::string_view text_;
  mutable std::optional<BytePairs> pairs_;
  mutable std::optional<Lexicon::PrefixHashes> prefixes_;
};

// The pairs of adjacent bytes of each key of a table, for BytePairs.
template <class Row, std::size_t N>
constexpr std::array<BytePairs, N> pairs_of_keys(const Row (&rows)[N], std::string_view Row::*key) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<BytePairs, N>{BytePairs(rows[I].*key)...};
  }(std::make_index_sequence<N>());
}
template <std::size_t N>
constexpr std::array<BytePairs, N> pairs_of_keys(const std::string_view (&keys)[N]) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<BytePairs, N>{BytePairs(keys[I])...};
  }(std::make_index_sequence<N>());
}

// A verb root with the auxiliary suffix its form carried ("_pass").
struct VerbRoot {
  std::string root;
  std::string_view suffix;
};

bool has_verb_entry(const Lexicon& lex, std::string_view root) {
  return lex.lexicon_by_root(root, [](const Entry& e) { return is_verb_entry(e); });
}

std::optional<std::string> indexed(const Context& c, VerbStem kind, std::string_view stem) {
  if (const std::string_view* root = c.verbs.find(kind, stem)) return std::string(*root);
  return std::nullopt;
}
// As indexed, for a stem whose Lexicon::root_hash is `text_hash`.
std::optional<std::string> indexed(const Context& c, VerbStem kind, std::uint64_t text_hash,
                                   std::string_view stem) {
  if (const std::string_view* root = c.verbs.find_by_key(VerbStemIndex::key(kind, text_hash), stem))
    return std::string(*root);
  return std::nullopt;
}

// ---- Verbal participles ----

// The infinitive in front of a passive "ppaTTu" (aRivikka-ppaTTu).
std::optional<VerbRoot> passive_participle(const Context& c, std::string_view p) {
  auto front = minus(p, "ppaTTu");
  if (!front) return std::nullopt;
  if (auto root = recognise_infinitive(c.lex, *front)) return VerbRoot{*root, kPassive};
  if (auto root = indexed(c, VerbStem::kInfinitive, *front)) return VerbRoot{*root, kPassive};
  return std::nullopt;
}

// The root of a verbal participle: the original recogniser, then every
// verb's participle, then a passive participle.
std::optional<VerbRoot> participle_root(const Context& c, std::string_view p) {
  if (auto root = recognise_participle(c.lex, p)) return VerbRoot{*root, ""};
  if (auto root = indexed(c, VerbStem::kParticiple, p)) return VerbRoot{*root, ""};
  return passive_participle(c, p);
}

// The participle in front of an auxiliary that begins with a vowel, which
// absorbed its last vowel: kuuRiy-uLL (kuuRi), pooy-iru (pooy),
// terivitt-uLL (terivittu).
std::string participle_before_vowel(std::string_view front) {
  if (auto f = minus(front, "iy")) return concat(*f, "i");
  if (ends_with(front, "y")) return std::string(front);
  return concat(front, "u");
}

// ---- Person-number-gender endings ----

// Endings the original ending table lacks, tried before it: the third
// person plural of the written language. "anar" follows the tense stem
// (cenR-anar); in "inar" the "in" is the past stem's own (aaTin-ar).
struct ExtraEnding {
  std::string_view ending;
  std::string_view stem_keeps;  // what of the ending stays on the stem
  std::string_view tag;
};
constexpr ExtraEnding kExtraEndings[] = {
    {"anar", "",   "3pl"},
    {"inar", "in", "3pl"},
};
static_assert(all_tags_in(kExtraEndings, &ExtraEnding::tag, TagKind::kPersonNumberGender));

// (stem, tags) of a finite form, by the extra endings, then the original
// table.
std::optional<StemTags> split_ending(std::string_view word) {
  for (const ExtraEnding& e : kExtraEndings)
    if (auto front = minus(word, e.ending)) return StemTags{concat(*front, e.stem_keeps), {std::string(e.tag)}};
  return split_personal_ending(word);
}

// ---- Finite verbs ----

// Tense stems that the index knows, in the order the original tries them.
struct IndexedTense {
  VerbStem kind;
  std::string_view tag;
};
constexpr IndexedTense kIndexedTenses[] = {
    {VerbStem::kPresent, "pr"},
    {VerbStem::kPast,    "pa"},
    {VerbStem::kFuture,  "fut"},
};
static_assert(all_tags_in(kIndexedTenses, &IndexedTense::tag, TagKind::kFinite));

std::optional<StemAnalysis> finite(const Context& c, std::string_view word) {
  std::optional<StemTags> split = split_ending(word);
  if (!split) return std::nullopt;
  if (auto r = analyse_finite(c.lex, split->stem))
    return StemAnalysis{std::move(r->root), std::move(r->tag), std::move(split->tags)};
  const std::uint64_t h = Lexicon::root_hash(split->stem);
  for (const IndexedTense& t : kIndexedTenses)
    if (auto root = indexed(c, t.kind, h, split->stem))
      return StemAnalysis{std::move(*root), std::string(t.tag), std::move(split->tags)};
  return std::nullopt;
}

std::optional<StemAnalysis> finite_stem(const Context& c, const Stem& s) { return finite(c, s.text()); }

// Tag and person-number-gender tags of an auxiliary's form (its root is
// the auxiliary's own, which the caller drops): the original verb rules,
// then the endings they lack (irundtanar).
std::optional<StemAnalysis> verb_form(const Context& c, std::string_view form) {
  if (auto a = analyse_verb(c.lex, form)) return a;
  return finite(c, form);
}

// ---- Perfect: participle + uL or iru ----

// The auxiliaries of the perfect, found at their last occurrence.
constexpr std::string_view kPerfectKeys[] = {"uLL", "iru"};

// Tag and person-number-gender tags of the uL part (uLLaar, uLLa ...).
std::optional<StemAnalysis> ul_form(std::string_view rest) {
  if (rest == "uLLa") return StemAnalysis{"", std::string(kPresentAdjectival), {}};
  std::optional<StemTags> split = split_ending(rest);
  if (!split || split->stem != "uLL") return std::nullopt;
  return StemAnalysis{"", std::string(kPresent), std::move(split->tags)};
}

// The root of an infinitive, by the original recogniser or the index.
std::optional<std::string> infinitive_root(const Context& c, std::string_view inf) {
  if (auto root = recognise_infinitive(c.lex, inf)) return root;
  return indexed(c, VerbStem::kInfinitive, inf);
}

// The main verb in front of uL or iru, and the auxiliary suffix it makes:
// a participle gives the perfect (kuuRiy-uLLaar), an infinitive whose
// final "a" took a glide "v" the prospective (vicaarikkav-uLLanar,
// acciTav-irukkum), also in the passive (aRivikkappaTav-uLLatu).
std::optional<VerbRoot> main_verb_before(const Context& c, std::string_view front, std::string& suffix) {
  if (std::optional<VerbRoot> p = participle_root(c, participle_before_vowel(front))) {
    suffix = concat(p->suffix, kPerfect);
    return p;
  }
  if (auto inf = minus(front, "av")) {
    if (auto root = infinitive_root(c, concat(*inf, "a"))) {
      suffix = std::string(kProspective);
      return VerbRoot{std::move(*root), ""};
    }
    // The passive infinitive: aRivikka-ppaTav-uLLatu.
    if (auto active = minus(*inf, "ppaT"))
      if (auto root = infinitive_root(c, *active)) {
        suffix = concat(kPassive, kProspective);
        return VerbRoot{std::move(*root), ""};
      }
  }
  return std::nullopt;
}

std::optional<StemAnalysis> perfect(const Context& c, const Stem& s) {
  static constexpr std::array kKeyPairs = pairs_of_keys(kPerfectKeys);
  const std::string_view word = s.text();
  for (std::size_t k = 0; k < std::size(kPerfectKeys); ++k) {
    const std::string_view key = kPerfectKeys[k];
    std::size_t at = last_occurrence_in(s.pairs(), word, key, kKeyPairs[k]);
    if (at == std::string_view::npos || at == 0) continue;
    std::string_view rest = word.substr(at);
    std::optional<StemAnalysis> aux = key == "uLL" ? ul_form(rest) : verb_form(c, rest);
    if (!aux && rest == key) aux = StemAnalysis{"", std::string(kPlainImperative), {}};  // vaitt-iru
    if (!aux) continue;
    std::string suffix;
    std::optional<VerbRoot> main = main_verb_before(c, word.substr(0, at), suffix);
    if (!main) continue;
    return StemAnalysis{std::move(main->root), aux->primary + suffix, std::move(aux->tags)};
  }
  return std::nullopt;
}

// ---- Passive: infinitive + paTu ----

// The infinitive before the last "ppaT", and the form of paTu after it
// (aLikka-ppaTum, paatikka-ppaTTanar).
std::optional<StemAnalysis> passive(const Context& c, const Stem& s) {
  const std::string_view word = s.text();
  std::size_t at = last_occurrence(word, "ppaT");
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  std::optional<StemAnalysis> aux = verb_form(c, word.substr(at + 1));
  if (!aux) return std::nullopt;
  std::optional<std::string> root = infinitive_root(c, word.substr(0, at));
  if (!root) return std::nullopt;
  return StemAnalysis{std::move(*root), aux->primary + std::string(kPassive), std::move(aux->tags)};
}

// ---- Other auxiliaries after a participle or an infinitive ----

// Auxiliary verbs found at their last occurrence. After a participle a
// consonant-initial auxiliary may have doubled its consonant onto it
// (ceerttuk-koL); `skip` characters of the key are not the auxiliary's
// form (koNT-iru...).
struct AuxiliaryVerb {
  std::string_view key;
  std::size_t skip;
  bool after_infinitive;
  std::string_view suffix;
};
constexpr AuxiliaryVerb kAuxiliaryVerbs[] = {
    {"koNTiru", 4, false, "_prog"},   // paarttukkoNTirukkiRaarkaL
    {"koNT",    0, false, "_refl"},   // ceerttukkoNTaar
    {"koL",     0, false, "_refl"},   // vaittukkoL
    {"viT",     0, false, "_compl"},  // peRRuviTTataaka
    {"vandt",   0, false, "_cont"},   // ceytuvandtaar: kept doing
    {"var",     0, false, "_cont"},   // iyangkivarum
    {"virump",  0, true,  "_desid"},  // tiRakkavirumpum
    {"ppeR",    1, true,  "_pass"},   // kiTaikkap-peRum: the passive with peRu
    {"viyal",   1, true,  "_abil"},   // uruvaakkav-iyalaatu: the glide v after the infinitive
};
static_assert(all_tags_in(kAuxiliaryVerbs, &AuxiliaryVerb::suffix, TagKind::kAuxiliary));

std::optional<StemAnalysis> auxiliary(const Context& c, const Stem& s) {
  static constexpr std::array kKeyPairs = pairs_of_keys(kAuxiliaryVerbs, &AuxiliaryVerb::key);
  const std::string_view word = s.text();
  for (std::size_t k = 0; k < std::size(kAuxiliaryVerbs); ++k) {
    const AuxiliaryVerb& a = kAuxiliaryVerbs[k];
    std::size_t at = last_occurrence_in(s.pairs(), word, a.key, kKeyPairs[k]);
    if (at == std::string_view::npos || at == 0) continue;
    std::string_view rest = word.substr(at + a.skip);
    std::optional<StemAnalysis> form = verb_form(c, rest);
    if (!form && has_verb_entry(c.lex, rest)) form = StemAnalysis{"", std::string(kPlainImperative), {}};
    if (!form) continue;
    std::string_view front = word.substr(0, at);
    // A participle and varu that the lexicon holds as one verb (koNTuvaa).
    if (a.key.starts_with("va") && has_verb_entry(c.lex, concat(front, "vaa"))) continue;
    std::optional<VerbRoot> main;
    if (a.after_infinitive) {
      if (auto root = infinitive_root(c, front)) main = VerbRoot{std::move(*root), ""};
    } else {
      main = participle_root(c, drop_sandhi_consonant(front));
    }
    if (!main) continue;
    return StemAnalysis{std::move(main->root), form->primary + std::string(main->suffix) + std::string(a.suffix),
                        std::move(form->tags)};
  }
  return std::nullopt;
}

// ---- Non-finite verbs ----

// A form = a stem of `kind`, less `restore`, followed by `ending`; the
// ending may begin with the stem's last letters (the infinitive's "a").
struct IndexedForm {
  std::string_view ending;
  std::string_view restore;  // put back on the stem after the ending is taken off
  VerbStem kind;
  std::string_view tag;
};
constexpr IndexedForm kIndexedForms[] = {
    {"veeNTum", "",  VerbStem::kInfinitive, "nec"},
    {"ttakkatu", "", VerbStem::kInfinitive, "worth"},  // kuRippiTat-takkatu
    {"ttakka",  "",  VerbStem::kInfinitive, "worth"},
    {"muTiyum", "",  VerbStem::kInfinitive, "capab"},
    {"muTiyaatu", "", VerbStem::kInfinitive, "capab_neg"},
    {"muTiyaata", "", VerbStem::kInfinitive, "capab_neg"},  // ceyyamuTiyaata
    {"laam",    "",  VerbStem::kInfinitive, "possib"},
    {"villai",  "",  VerbStem::kInfinitive, "pr_neg"},
    {"aamal",   "a", VerbStem::kInfinitive, "avpneg"},
    {"aata",    "a", VerbStem::kInfinitive, "neg.ajp"},
    {"aalum",   "",  VerbStem::kPast,       "concess"},
    {"aal",     "",  VerbStem::kPast,       "cond"},
    {"um",      "a", VerbStem::kInfinitive, "fut_neut"},
    {"a",       "",  VerbStem::kPresent,    "pr_ajp"},
    {"a",       "",  VerbStem::kPast,       "pa_ajp"},
    {"",        "",  VerbStem::kParticiple, "avp"},
    {"",        "",  VerbStem::kInfinitive, "inf"},
};
static_assert(all_tags_in(kIndexedForms, &IndexedForm::tag, TagKind::kNonfinite));

// The polite imperative in "uka" or "ka": the root keeps the "u"
// (uLLiTu-ka) or ends in a consonant (ceer-uka, teer-ka).
struct OptativeRoot {
  std::string_view ending;
  std::string_view restore;
};
constexpr OptativeRoot kOptativeRoots[] = {
    {"uka", "u"},
    {"uka", ""},
    {"ka",  ""},   // teer-ka, muyal-ka
};

std::optional<StemAnalysis> nonfinite(const Context& c, const Stem& s) {
  const std::string_view word = s.text();
  for (const OptativeRoot& o : kOptativeRoots)
    if (auto front = minus(word, o.ending)) {
      if (!c.lex.may_have_root(Lexicon::root_hash(o.restore, s.prefixes().at(front->size())))) continue;
      std::string root = concat(*front, o.restore);
      if (!front->empty() && has_verb_entry(c.lex, root))
        return StemAnalysis{std::move(root), std::string(kPoliteImperative), {}};
    }
  std::string stem;
  static constexpr SuffixIndex kEndings(kIndexedForms, &IndexedForm::ending);
  // Each candidate stem is a prefix of the word and what is put back: its
  // hash is the prefix's, extended, and a stem that no verb has is
  // turned away by it before it is built.
  const Lexicon::PrefixHashes& prefixes = s.prefixes();
  for (std::uint64_t rows = kEndings.all(word); rows != 0; rows &= rows - 1) {
    const IndexedForm& f = kIndexedForms[std::countr_zero(rows)];
    const std::string_view front = word.substr(0, word.size() - f.ending.size());
    if (front.empty()) continue;
    const std::uint64_t h = Lexicon::root_hash(f.restore, prefixes.at(front.size()));
    if (!c.verbs.may_hold(VerbStemIndex::key(f.kind, h))) continue;
    concat_into(stem, front, f.restore);
    if (auto root = indexed(c, f.kind, h, stem))
      return StemAnalysis{std::move(*root), std::string(f.tag), {}};
  }
  return std::nullopt;
}

// ---- Nouns ----

// Case endings, longest form of each first; every row whose ending the
// word has is tried, not only the first.
struct CaseEnding {
  std::string_view ending;
  std::string_view tag;
};
constexpr CaseEnding kCaseEndings[] = {
    {"iTamirundtu", "habl"},
    {"ilirundtu",   "abl"},
    {"ukkaaka",     "purp"},
    {"kkaaka",      "purp"},
    {"ukku",        "dat"},
    {"kku",         "dat"},
    {"iRku",        "dat"},
    {"inaal",       "inst"},
    {"aal",         "inst"},
    {"inooTu",      "soc"},
    {"ooTu",        "soc"},
    {"inuTan",      "soc"},
    {"uTan",        "soc"},
    {"inuTaiya",    "gen"},
    {"uTaiya",      "gen"},
    {"inil",        "loc"},
    {"il",          "loc"},
    {"iTam",        "hloc"},
    {"in",          "gen"},
    {"inai",        "acc"},
    {"ai",          "acc"},
    {"aana",        "adj"},
    {"aaka",        "adv"},
    {"aay",         "adv"},
    {"",            "nom"},
};
static_assert(all_tags_in(kCaseEndings, &CaseEnding::tag, TagKind::kCase));
// No two rows have one ending: a word is at most one of them.
static_assert([] {
  for (const CaseEnding& a : kCaseEndings)
    for (const CaseEnding& b : kCaseEndings)
      if (&a != &b && a.ending == b.ending) return false;
  return true;
}());

// Plural endings in front of the case ending.
struct NumberEnding {
  std::string_view ending;
  std::string_view restore;
  std::string_view tag;  // "" for the singular
};
constexpr NumberEnding kNumberEndings[] = {
    {"",      "",  ""},
    {"ngkaL", "m", "pl"},  // marangkaL
    {"ngkaL", "n", "pl"},  // tangkaL
    {"kkaL",  "",  "pl"},  // pookkaL
    {"TkaL",  "L", "pl"},  // poruTkaL
    {"kaL",   "",  "pl"},
};
static_assert(all_tags_in(kNumberEndings, &NumberEnding::tag, TagKind::kNounCategory));
// The rows of kNumberEndings that an oblique stem ends with, by its last byte.
constexpr SuffixIndex kNumberEndingIndex(kNumberEndings, &NumberEnding::ending);

// The end of the noun as it stands before an ending, and the end of its
// root. The stem tables turn every doubled consonant and every "v" into
// something else; these rows give the roots they miss: consonant-final
// loanwords and names (kirikkeTT-il, TikkeTTu-kaL), -attu nouns
// (vipatt-il), -vu nouns (uttarav-ai), a root in "Tu" before a vowel
// (aaNT-il).
struct NounStem {
  std::string_view stem_end;
  std::string_view root_end;
};
constexpr NounStem kNounStems[] = {
    {"",    ""},
    {"TTu", "T"},
    {"ttu", "t"},
    {"kku", "k"},
    {"ppu", "p"},
    {"ccu", "c"},
    {"TT",  "T"},
    {"tt",  "t"},
    {"kk",  "k"},
    {"pp",  "p"},
    {"cc",  "c"},
    {"tt",  "ttu"},
    {"TT",  "TTu"},
    {"RR",  "RRu"},
    {"kk",  "kku"},
    {"pp",  "ppu"},
    {"cc",  "ccu"},
    {"T",   "Tu"},
    {"R",   "Ru"},
    {"v",   "vu"},
    {"iy",  "i"},
    {"att", "am"},
    {"vaRR", "vai"},  // the oblique of the plural demonstratives: avaRR-ai
    {"tan", "tu"},    // and of the singular ones: atan-ai, itan-uTan
    {"",    "u"},
};

// The category tag of a root that is a non-verb lexicon word: "noun" for a
// noun, "num" for a numeral, else the category of its first entry.
std::optional<std::string> nominal_category(const Lexicon& lex, std::string_view root) {
  // One pass over the root's entries.
  const Entry* first = nullptr;
  bool numeral = false;
  const bool noun = lex.lexicon_by_root(root, [&](const Entry& e) {
    if (first == nullptr) first = &e;
    numeral = numeral || e.category == "num";
    return e.category == "noun";
  });
  if (noun) return std::string("noun");
  // A numeral that is a verb too (onRu): its case forms (onR-il).
  if (numeral) return std::string("num");
  if (first == nullptr || is_verb_entry(*first)) return std::nullopt;
  return std::string(first->category);
}

// The rows of kCaseEndings and kNounStems that a word ends with, found by
// its last byte.
constexpr SuffixIndex kCaseEndingIndex(kCaseEndings, &CaseEnding::ending);
constexpr SuffixIndex kNounStemIndex(kNounStems, &NounStem::stem_end);

std::optional<StemAnalysis> noun(const Context& c, const Stem& s) {
  const std::string_view word = s.text();
  std::string stem_room, root;  // the candidates, built in the same room each time
  // Most candidate roots are no lexicon root, which their hash tells. A
  // stem is a prefix of the word and what the number ending puts back, so
  // the hashes of the word's prefixes serve every stem.
  const Lexicon::PrefixHashes& prefixes = s.prefixes();
  for (std::uint64_t cases = kCaseEndingIndex.all(word); cases != 0; cases &= cases - 1) {
    const CaseEnding& ce = kCaseEndings[std::countr_zero(cases)];
    const std::string_view oblique = word.substr(0, word.size() - ce.ending.size());
    for (std::uint64_t numbers = kNumberEndingIndex.all(oblique); numbers != 0; numbers &= numbers - 1) {
      const NumberEnding& ne = kNumberEndings[std::countr_zero(numbers)];
      const std::string_view singular = oblique.substr(0, oblique.size() - ne.ending.size());
      // The singular itself when the number ending puts nothing back.
      std::string_view stem = singular;
      if (!ne.restore.empty()) {
        concat_into(stem_room, singular, ne.restore);
        stem = stem_room;
      }
      for (std::uint64_t rows = kNounStemIndex.all(stem); rows != 0; rows &= rows - 1) {
        const NounStem& ns = kNounStems[std::countr_zero(rows)];
        const std::string_view front = stem.substr(0, stem.size() - ns.stem_end.size());
        if (front.empty()) continue;
        const std::size_t shared = std::min(front.size(), singular.size());
        const std::uint64_t front_hash =
            Lexicon::root_hash(front.substr(shared), prefixes.at(shared));
        if (!c.lex.may_have_root(Lexicon::root_hash(ns.root_end, front_hash))) continue;
        concat_into(root, front, ns.root_end);
        if (auto cat = nominal_category(c.lex, root)) {
          StemAnalysis out{std::move(root), std::string(ce.tag), {std::move(*cat)}};
          if (!ne.tag.empty()) out.tags.emplace_back(ne.tag);
          return out;
        }
      }
    }
  }
  return std::nullopt;
}

// ---- Verbal nouns ----

// The verbal noun in "al": the root in "u" before it (uRutippaTuttu-al,
// eNNiTu-al), a past stem (putuppitt-al, ceyt-al), or a root in a
// consonant (uruL-al); and in "kai" after the root (kuuRu-kai).
struct VerbalNoun {
  std::string_view ending;
  std::string_view restore;  // put back on the stem before the ending
  VerbStem kind;             // kCount: the stem + restore is the root itself
};
constexpr VerbalNoun kVerbalNouns[] = {
    {"al",  "u", VerbStem::kCount},
    {"al",  "",  VerbStem::kPast},
    {"al",  "",  VerbStem::kCount},
    {"kai", "",  VerbStem::kCount},  // kuuRu-kai, cey-kai
    {"kkai", "", VerbStem::kCount},  // paar-kkai
    {"tal",  "", VerbStem::kCount},  // varai-tal, kuuRu-tal
    {"ttal", "", VerbStem::kCount},  // caanRaLi-ttal
};
constexpr std::string_view kVerbalNounTag = known_tag("ger", TagKind::kNounCategory);

// The rows of kVerbalNouns that a word ends with, by its last byte.
constexpr SuffixIndex kVerbalNounIndex(kVerbalNouns, &VerbalNoun::ending);

std::optional<std::string> verbal_noun_root(const Context& c, std::string_view n) {
  std::string stem;
  for (std::uint64_t rows = kVerbalNounIndex.all(n); rows != 0; rows &= rows - 1) {
    const VerbalNoun& v = kVerbalNouns[std::countr_zero(rows)];
    const std::string_view front = n.substr(0, n.size() - v.ending.size());
    if (front.size() < 2) continue;
    concat_into(stem, front, v.restore);
    if (v.kind != VerbStem::kCount) {
      if (auto root = indexed(c, v.kind, stem)) return root;
    } else if (has_verb_entry(c.lex, stem)) {
      return stem;
    }
  }
  return std::nullopt;
}

// A verbal noun with its case and number endings (eNNiTal, acciTalai).
std::optional<StemAnalysis> verbal_noun(const Context& c, const Stem& s) {
  const std::string_view word = s.text();
  for (std::uint64_t cases = kCaseEndingIndex.all(word); cases != 0; cases &= cases - 1) {
    const CaseEnding& ce = kCaseEndings[std::countr_zero(cases)];
    const std::string_view oblique = word.substr(0, word.size() - ce.ending.size());
    for (std::uint64_t numbers = kNumberEndingIndex.all(oblique); numbers != 0; numbers &= numbers - 1) {
      const NumberEnding& ne = kNumberEndings[std::countr_zero(numbers)];
      if (!ne.restore.empty()) continue;
      std::string_view singular = oblique.substr(0, oblique.size() - ne.ending.size());
      // The glide after "kai" before a vowel: kuuRukaiy-il.
      if (ends_with(singular, "aiy")) singular = singular.substr(0, singular.size() - 1);
      if (auto root = verbal_noun_root(c, singular)) {
        StemAnalysis out{std::move(*root), std::string(ce.tag), {std::string(kVerbalNounTag)}};
        if (!ne.tag.empty()) out.tags.emplace_back(ne.tag);
        return out;
      }
    }
  }
  return std::nullopt;
}

// A word in "am" without it, in front of the noun it qualifies (muula
// urai): the original rules read it so for a noun, this rule for a root
// of any other category that is not a verb.
struct AttributiveStem {
  std::string_view stem_end;
  std::string_view root_end;
};
constexpr AttributiveStem kAttributiveStems[] = {
    {"a", "am"},  // muula
};
constexpr std::string_view kAttributive = known_tag("adj", TagKind::kNonfinite);

std::optional<StemAnalysis> attributive(const Context& c, const Stem& s) {
  const std::string_view word = s.text();
  for (const AttributiveStem& a : kAttributiveStems) {
    auto front = minus(word, a.stem_end);
    if (!front || front->size() < 2) continue;
    // The root's hash, from the word's prefix, turns most away unbuilt.
    if (!c.lex.may_have_root(Lexicon::root_hash(a.root_end, s.prefixes().at(front->size())))) continue;
    std::string root = concat(*front, a.root_end);
    if (nominal_category(c.lex, root))
      return StemAnalysis{std::move(root), std::string(kAttributive), {}};
  }
  return std::nullopt;
}

// A case ending written apart from its noun, after a placeholder, a
// number or a Latin word ("%1 ai", "$(ARG1) kku"): the ending is its own
// root.
std::optional<StemAnalysis> detached_case_ending(const Context&, const Stem& s) {
  const std::string_view word = s.text();
  // The endings are distinct: the one the word is, among those it ends with.
  static constexpr std::size_t kLongest = std::ranges::max(kCaseEndings, {}, [](const CaseEnding& e) {
                                            return e.ending.size();
                                          }).ending.size();
  if (word.empty() || word.size() > kLongest) return std::nullopt;
  for (std::uint64_t rows = kCaseEndingIndex.all(word); rows != 0; rows &= rows - 1) {
    const CaseEnding& ce = kCaseEndings[std::countr_zero(rows)];
    if (ce.ending.size() == word.size())
      return StemAnalysis{std::string(word), std::string(ce.tag), {}};
  }
  return std::nullopt;
}

// ---- Stems ----

using StemRule = std::optional<StemAnalysis> (*)(const Context&, const Stem&);
constexpr StemRule kStemRules[] = {
    detached_case_ending,  // the word is a case ending
    perfect,               // the auxiliary uL or iru after a participle or infinitive
    passive,               // paTu after an infinitive
    auxiliary,             // koNTiru, koL, viTu, virumpu after a participle or infinitive
    finite_stem,           // a person-number-gender ending
    nonfinite,             // the ending of a non-finite or modal form
    noun,                  // case, number and a stem the tables miss
    verbal_noun,           // a verb's noun in -al, with case and number
    attributive,           // an -am noun without it before another noun
};

// The rules of kStemRules in order, each called directly (its row is a
// constant): a call through the table's pointer would jump to another rule
// every time, which the processor cannot foresee.
// A rule's empty answer is dropped where it stands rather than moved into
// the result (a move of an optional with two strings and a list).
template <std::size_t... I>
std::optional<StemAnalysis> first_stem_rule(const Context& c, const Stem& s, std::index_sequence<I...>) {
  std::optional<StemAnalysis> r;
  (... || [&] {
    std::optional<StemAnalysis> a = kStemRules[I](c, s);
    if (!a) return false;
    r.emplace(std::move(*a));
    return true;
  }());
  return r;
}

std::optional<StemAnalysis> extended_stem(const Context& c, std::string_view stem) {
  const Stem s(stem);
  return first_stem_rule(c, s, std::make_index_sequence<std::size(kStemRules)>());
}

Analysis to_analysis(StemAnalysis s, Tags after) {
  Analysis a;
  a.reserve(2 + s.tags.size() + after.size());
  a.push_back(std::move(s.primary));
  a.push_back(std::move(s.root));
  for (std::string& t : s.tags) a.push_back(std::move(t));
  for (std::string& t : after) a.push_back(std::move(t));
  return a;
}

// The extension rules for a word: the whole word, then the stem after the
// clitics (a final "um" is more often a verb's than the clitic). `clitics`
// holds strip_clitics of the word once made, for a caller that needs it too.
std::optional<Analysis> extended_word(const Context& c, std::string_view word,
                                      std::optional<StemTags>& clitics) {
  if (auto s = extended_stem(c, word)) return to_analysis(std::move(*s), {});
  if (!clitics) clitics = strip_clitics(c.lex, word);
  if (clitics->stem != word && !clitics->stem.empty())
    if (auto s = extended_stem(c, clitics->stem)) return to_analysis(std::move(*s), clitics->tags);
  return std::nullopt;
}
std::optional<Analysis> extended_word(const Context& c, std::string_view word) {
  std::optional<StemTags> clitics;
  return extended_word(c, word, clitics);
}

// ---- Case forms followed by a postposition ----

// A case form whose ending lost its "u" before aana or aaka, a verb in
// -atu before aaka, a future in -um before aaRu: the word is read as the
// form before the postposition, with the postposition's tag after its tags.
struct Postposition {
  std::string_view ending;
  std::string_view replacement;
  std::string_view tag;
};
constexpr Postposition kPostpositions[] = {
    {"kkaana", "kku", "pp.adj"},  // viiTTukkaana
    {"Rkaana", "Rku", "pp.adj"},  // ataRkaana
    {"ilaana", "il",  "pp.adj"},  // viiTTilaana
    {"Rkaaka", "Rku", "pp.adv"},  // ataRkaaka
    {"ataaka", "atu", "pp.adv"},  // kuuRiyuLLataaka: a verb in -atu
    {"umaaRu", "um",  "m.adv"},   // aLikkumaaRu: so that
    {"iluLLa", "il",  "pp.uLLa"},  // ceyaliluLLa: which is in
    {"uLLa",   "",    "pp.uLLa"},  // payanuLLa: having
    {"uLLa",   "u",   "pp.uLLa"},  // aLav-uLLa: the u before the vowel
    {"aanatu", "",    "pp.adj"},   // payanaanatu: which is
    {"aanatu", "u",   "pp.adj"},   // tavaR-aanatu: the u before the vowel
    {"aanavar", "u",  "pp.adj"},   // poRupp-aanavar: one who is
    {"aanavar", "",   "pp.adj"},
    {"umaana", "um",  "pp.adj"},   // talaivar-um-aana
    {"piRaku", "",    "pp.pin"},   // paartta-piRaku: after
    {"pin",    "",    "pp.pin"},   // vandta-pin
    {"villai", "vu",  "exist.neg"},  // aataravillai
    {"illai",  "",    "exist.neg"},  // eetumillai
    {"illaata", "",   "exist.neg"},  // avaciyamillaata
    {"irundtu", "",   "pp.irundtu"},  // meel-irundtu, paTTiyal-irundtu
    {"yenRaal", "",   "pp.enRaal"},   // kuRippiTavillai-y-enRaal
    {"enRaal",  "u",  "pp.enRaal"},   // matipp-enRaal: the u before the vowel
    {"enRaal",  "",   "pp.enRaal"},   // veeNTaam-enRaal
    {"aakum",   "",   "pp.aakum"},    // avaciyam-aakum
    {"aiyaTuttu", "ai", "pp.aTuttu"}, // campavatt-ai-y-aTuttu
};
static_assert(all_tags_in(kPostpositions, &Postposition::tag, TagKind::kClitic));

std::optional<Analysis> postposition(const Context& c, std::string_view word) {
  static constexpr SuffixIndex kEndings(kPostpositions, &Postposition::ending);
  for (std::uint64_t rows = kEndings.all(word); rows != 0; rows &= rows - 1) {
    const Postposition& p = kPostpositions[std::countr_zero(rows)];
    const std::string_view front = word.substr(0, word.size() - p.ending.size());
    if (front.empty()) continue;
    std::string inner = concat(front, p.replacement);
    std::optional<Analysis> a = general_rule(c.lex, inner);
    if (!a) a = extended_word(c, inner);
    if (!a) continue;
    a->emplace_back(p.tag);
    return a;
  }
  return std::nullopt;
}

// ---- Demonstrative prefixes ----

// i-, a- and e- before a noun double its first consonant (ip-piracnai,
// ak-kaTci, iv-virutu, an-ndaaTu); before a vowel the glide is "vv" (iv-vuur).
constexpr std::string_view kDemonstrativeVowels[] = {"i", "a", "e"};
constexpr std::string_view kDoubledConsonants[] = {"kk", "cc", "tt", "pp", "vv", "mm", "ndnd", "njnj"};

// The analysis of what stands after the prefix, by the original rules or
// the extension's, with the tag of the prefix after its tags.
std::optional<Analysis> demonstrative(const Context& c, std::string_view word) {
  for (std::string_view v : kDemonstrativeVowels) {
    if (!starts_with(word, v)) continue;
    std::string_view after = word.substr(v.size());
    for (std::string_view d : kDoubledConsonants) {
      if (!starts_with(after, d)) continue;
      for (std::string_view rest : {after.substr(d.size() / 2), after.substr(d.size())}) {
        if (rest.size() < 3) continue;
        std::optional<Analysis> a = general_rule(c.lex, rest);
        if (!a) a = extended_word(c, rest);
        // Only a noun stands behind the prefix: a case form or a bare noun
        // (not ip-paTittaar), of a root that is no verb or read as a noun
        // (ndaaTu is a noun and a verb).
        if (!a) continue;
        const std::string& primary = (*a)[0];
        if (find_tag(primary, TagKind::kCase) == nullptr && primary != "noun") continue;
        const Entry* e = c.lex.first_by_root((*a)[1]);
        bool read_as_noun = a->size() > 2 && (*a)[2] == "noun";
        if (e == nullptr || (is_verb_entry(*e) && !read_as_noun)) continue;
        a->emplace_back(kDemonstrative);
        return a;
      }
    }
  }
  return std::nullopt;
}

// ---- A noun and a light verb written as one verb ----

// A noun followed by a form of peRu, aLi, aTai, cey or eel is one verb
// whose root is the noun as written and the light verb (ooyvu-peRRatu:
// ooyvupeRu, tiirpp-aLikkum: tiirppaLi, pangk-eeRkiRaar: pangkeel); the
// noun may have lost its final u before the verb's vowel, taken a glide
// before it (patavi-y-eeRRaar) or doubled the verb's first consonant
// (kaitu-c-ceytanar).
struct LightVerb {
  std::string_view root;
  std::string_view begins;  // how every form of the verb begins
};
constexpr LightVerb kLightVerbs[] = {
    {"peRu", "peR"},
    {"aLi",  "aLi"},
    {"aTai", "aTai"},
    {"cey",  "cey"},
    {"eel",  "eeR"},
};

std::optional<Analysis> light_verb_compound(const Context& c, Analyser& original, std::string_view word) {
  static constexpr std::array kKeyPairs = pairs_of_keys(kLightVerbs, &LightVerb::begins);
  const BytePairs pairs(word);
  for (std::size_t k = 0; k < std::size(kLightVerbs); ++k) {
    const LightVerb& v = kLightVerbs[k];
    std::size_t at = last_occurrence_in(pairs, word, v.begins, kKeyPairs[k]);
    if (at == std::string_view::npos || at < 2) continue;
    std::string_view front = word.substr(0, at);
    std::string_view noun = front;
    if (ends_with(front, v.begins.substr(0, 1)) || ends_with(front, "y") || ends_with(front, "v"))
      noun = front.substr(0, front.size() - 1);
    if (!nominal_category(c.lex, front) && !nominal_category(c.lex, concat(front, "u")) &&
        !(noun != front && nominal_category(c.lex, noun)))
      continue;
    std::string_view rest = word.substr(at);
    original.set_current_token(rest);
    Analysis a = original.analyse_word(rest);
    if (a.size() < 2 || a[0] == kUnaccounted) {
      std::optional<Analysis> e = extended_word(c, rest);
      if (!e) continue;
      a = std::move(*e);
    }
    if (a[1] != v.root) continue;
    a[1] = concat(front, v.root);
    return a;
  }
  return std::nullopt;
}

class Extension final : public WordFallback {
 public:
  Extension(const Lexicon& lex, std::shared_ptr<VerbStemIndex> verbs)
      : lex_(lex), original_(lex), verbs_(std::move(verbs)) {}

  std::optional<Analysis> analyse(std::string_view word, std::string_view token,
                                  std::optional<StemTags>& clitics) override {
    verbs_->update(lex_);
    Context c{lex_, *verbs_};
    // 1. A word whose last letter the sandhi rule took off: the token as
    // typed (kirikkeT, kujaraat).
    if (token != word && !token.empty()) {
      original_.set_current_token(token);
      Analysis a = original_.analyse_word(token);
      if (a.empty() || a[0] != kUnaccounted) return a;
      if (auto e = extended_word(c, token)) return e;
    }
    // 2. The word's stem by the extension rules (`clitics`: the word's,
    // made once for 2 and 3).
    if (auto e = extended_word(c, word, clitics)) return e;
    // 3. A case form followed by aana or aaka, the whole or before clitics
    // (atikarittuLLataakav-um).
    if (auto e = postposition(c, word)) return e;
    if (!clitics) clitics = strip_clitics(lex_, word);
    if (clitics->stem != word && !clitics->stem.empty())
      if (auto e = postposition(c, clitics->stem)) {
        for (std::string& t : clitics->tags) e->push_back(std::move(t));
        return e;
      }
    // 4. A noun and a light verb.
    if (auto e = light_verb_compound(c, original_, word)) return e;
    // 5. A noun behind a demonstrative prefix.
    return demonstrative(c, word);
  }

 private:
  const Lexicon& lex_;
  Analyser original_;  // the original rules alone, for the token as typed
  std::shared_ptr<VerbStemIndex> verbs_;
};

}  // namespace

std::optional<RuleSet> parse_rule_set(std::string_view name) {
  if (name == "original") return RuleSet::kOriginal;
  if (name == "extended") return RuleSet::kExtended;
  return std::nullopt;
}

std::string_view rule_set_name(RuleSet rules) {
  return rules == RuleSet::kExtended ? "extended" : "original";
}

std::shared_ptr<VerbStemIndex> make_verb_index() { return std::make_shared<VerbStemIndex>(); }

std::unique_ptr<WordFallback> make_extension(const Lexicon& lexicon,
                                             std::shared_ptr<VerbStemIndex> verbs) {
  if (verbs == nullptr) verbs = make_verb_index();
  return std::make_unique<Extension>(lexicon, std::move(verbs));
}

}  // namespace tamil
