// The tag inventory: every tag the analyser can put in an analysis, with
// its group, a one-line gloss and its Universal Dependencies columns. The
// tagger's tag list (data/tag.dat) is generated from it and the CoNLL-U
// writer reads its UPOS and FEATS here; a new tag is added in this one
// table. The rule tables check at compile time that their tags are listed.
#ifndef TAMIL_ANALYSER_TAGS_H_
#define TAMIL_ANALYSER_TAGS_H_

#include <string_view>

namespace tamil {

// The groups of tags, in the order the tag list shows them. Primary tags
// stand first in an analysis, further tags after the root; an auxiliary
// is joined to the end of a verb tag.
enum class TagKind {
  kSpecial,             // primary: special words, fallbacks, lexicon categories
  kCase,                // primary
  kNounCategory,        // further: noun category and number
  kFinite,              // primary
  kNonfinite,           // primary: non-finite and modal verb forms
  kAuxiliary,           // joined to a verb tag: pa_compl
  kPersonNumberGender,  // further: the ending of a finite verb
  kClitic,              // further: clitics and particles, innermost first
};

constexpr bool is_primary(TagKind kind) {
  return kind == TagKind::kSpecial || kind == TagKind::kCase || kind == TagKind::kFinite ||
         kind == TagKind::kNonfinite;
}
constexpr bool is_further(TagKind kind) {
  return kind == TagKind::kNounCategory || kind == TagKind::kPersonNumberGender ||
         kind == TagKind::kClitic;
}

struct Tag {
  std::string_view name;   // as it stands in an analysis ("_pn_mas.sg" is joined to a tag)
  TagKind kind;
  std::string_view gloss;  // one line
  std::string_view upos;   // UD part of speech when the tag is primary; "" when none
  std::string_view feats;  // UD features, "A=x|B=y"; "" when none
  std::string_view label = {};  // how the tag list names it, when not by `name`
};

// One row per tag and group; a tag used in two groups ("gen" of a pronoun
// and of a noun, "inte" of a verb ending and of a clitic) has a row in each.
// Rows of one name in primary groups agree on UPOS and FEATS, as do rows of
// one name in further groups (a test checks it).
// clang-format off
inline constexpr Tag kTags[] = {
    // Special words and fallbacks.
    {"dt",          TagKind::kSpecial, "date: teeti", "NOUN", "Case=Nom"},
    {"hr",          TagKind::kSpecial, "hour: maNikku", "NOUN", "Case=Dat"},
    {"mt",          TagKind::kSpecial, "month: maatam, maacam", "NOUN", "Case=Nom"},
    {"yr",          TagKind::kSpecial, "year: varuTam, aaNTu", "NOUN", "Case=Nom"},
    {"rup",         TagKind::kSpecial, "rupee: ruupaay", "NOUN", "Case=Nom"},
    {"gen",         TagKind::kSpecial, "pronoun genitive: en (ndaan), un (ndii), tan (taan)", "NOUN", "Case=Gen"},
    {"num1",        TagKind::kSpecial, "a numeral of the lexicon (category num)", "NUM", "NumType=Card"},
    {"nom",         TagKind::kSpecial, "a bare noun root", "NOUN", "Case=Nom"},
    {"imp.imp",     TagKind::kSpecial, "a bare verb root: the plain imperative", "VERB", "Mood=Imp|Number=Sing|Person=2|Polarity=Pos|VerbForm=Fin|Voice=Act"},
    {"nul",         TagKind::kSpecial, "a word the tagger cannot account for", "X", ""},
    {"noun",        TagKind::kSpecial, "lexicon category noun: a root under a prefix or clitics", "NOUN", "Case=Nom"},
    {"adj",         TagKind::kSpecial, "lexicon category adjective; a bare adjective root", "ADJ", ""},
    {"adv",         TagKind::kSpecial, "lexicon category adverb; a bare adverb root", "ADV", ""},
    {"tr",          TagKind::kSpecial, "lexicon category transitive verb", "VERB", ""},
    {"intr",        TagKind::kSpecial, "lexicon category intransitive verb", "VERB", ""},
    {"num",         TagKind::kSpecial, "lexicon category numeral", "NUM", "NumType=Card"},

    // Case.
    {"nom",         TagKind::kCase, "nominative: no case suffix", "NOUN", "Case=Nom"},
    {"acc",         TagKind::kCase, "accusative: -ai", "NOUN", "Case=Acc"},
    {"dat",         TagKind::kCase, "dative: -kku, -iRku, -aRku", "NOUN", "Case=Dat"},
    {"inst",        TagKind::kCase, "instrumental: -aal", "NOUN", "Case=Ins"},
    {"purp",        TagKind::kCase, "purposive: -kkaaka", "NOUN", "Case=Ben"},
    {"soc",         TagKind::kCase, "sociative: -uTan, -ooTu", "NOUN", "Case=Com"},
    {"gen",         TagKind::kCase, "genitive: -in, -uTaiya, -an", "NOUN", "Case=Gen"},
    {"habl",        TagKind::kCase, "human ablative: -iTamirundtu", "NOUN", "Case=Abl"},
    {"abl",         TagKind::kCase, "ablative: -ilirundtu", "NOUN", "Case=Abl"},
    {"loc",         TagKind::kCase, "locative: -il", "NOUN", "Case=Loc"},
    {"hloc",        TagKind::kCase, "human locative: -iTam", "NOUN", "Case=Loc"},
    {"adj",         TagKind::kCase, "adjectival: -aana", "ADJ", ""},
    {"adv",         TagKind::kCase, "adverbial: -aaka, -aay", "ADV", ""},
    {"equat",       TagKind::kCase, "equative: -aippoola, -aippool", "NOUN", ""},
    {"compar",      TagKind::kCase, "comparative: -aiviTa", "NOUN", ""},

    // Noun category and number.
    {"noun",        TagKind::kNounCategory, "noun", "", ""},
    {"pl",          TagKind::kNounCategory, "plural: -kaL", "", "Number=Plur"},
    {"neutpl",      TagKind::kNounCategory, "neuter plural: -vai, -vaikaL", "", "Gender=Neut|Number=Plur"},
    {"ger",         TagKind::kNounCategory, "verbal noun: -al, -tal (extended rules)", "", "VerbForm=Ger"},
    {"adj_pn_hum.pl",  TagKind::kNounCategory, "adjectival noun, human plural", "", ""},
    {"adj_pn_mas.sg",  TagKind::kNounCategory, "adjectival noun, masculine singular", "", ""},
    {"adj_pn_fem.sg",  TagKind::kNounCategory, "adjectival noun, feminine singular", "", ""},
    {"adj_pn_neut.sg", TagKind::kNounCategory, "adjectival noun, neuter singular", "", ""},
    {"adj_pn_neut.pl", TagKind::kNounCategory, "adjectival noun, neuter plural", "", ""},
    {"_pn_hum.pl",  TagKind::kNounCategory, "pronominal noun of a participle, human plural", "", "", "<participle>_pn_hum.pl"},
    {"_pn_mas.sg",  TagKind::kNounCategory, "pronominal noun of a participle, masculine singular", "", "", "<participle>_pn_mas.sg"},
    {"_pn_fem.sg",  TagKind::kNounCategory, "pronominal noun of a participle, feminine singular", "", "", "<participle>_pn_fem.sg"},
    {"_pn_neut.sg", TagKind::kNounCategory, "pronominal noun of a participle, neuter singular", "", "", "<participle>_pn_neut.sg"},
    {"_pn_neut.pl", TagKind::kNounCategory, "pronominal noun of a participle, neuter plural", "", "", "<participle>_pn_neut.pl"},
    {"_0pn_humpl",  TagKind::kNounCategory, "finite tense with the ending -oor, human plural", "", "", "<tense>_0pn_humpl"},
    {"adj",         TagKind::kNounCategory, "lexicon category of the root: adjective", "", ""},
    {"adv",         TagKind::kNounCategory, "lexicon category of the root: adverb", "", ""},
    {"tr",          TagKind::kNounCategory, "lexicon category of the root: transitive verb", "", ""},
    {"intr",        TagKind::kNounCategory, "lexicon category of the root: intransitive verb", "", ""},
    {"num",         TagKind::kNounCategory, "lexicon category of the root: numeral", "", ""},

    // Finite verb.
    {"pr",          TagKind::kFinite, "present", "VERB", "Mood=Ind|Polarity=Pos|Tense=Pres|VerbForm=Fin|Voice=Act"},
    {"pa",          TagKind::kFinite, "past", "VERB", "Mood=Ind|Polarity=Pos|Tense=Past|VerbForm=Fin|Voice=Act"},
    {"fut",         TagKind::kFinite, "future", "VERB", "Mood=Ind|Polarity=Pos|Tense=Fut|VerbForm=Fin|Voice=Act"},
    {"fut_hneg",    TagKind::kFinite, "future negative: -maaTT-", "VERB", "Mood=Ind|Polarity=Neg|VerbForm=Fin"},
    {"pol.imp.neg", TagKind::kFinite, "negative imperative: -aat-", "VERB", "Mood=Imp|Polarity=Neg|Polite=Form|VerbForm=Fin"},

    // Non-finite and modal verb forms.
    {"avp",         TagKind::kNonfinite, "verbal participle (ceytu)", "VERB", "Polarity=Pos|VerbForm=Part|Voice=Act"},
    {"fut_neut",    TagKind::kNonfinite, "future neuter (ceyyum)", "VERB", "Gender=Neut|Mood=Ind|Number=Sing|Person=3|Polarity=Pos|Tense=Fut|VerbForm=Fin|Voice=Act"},
    {"pa.neut.sg",  TagKind::kNonfinite, "past neuter singular (pooyiRRu)", "VERB", "Polarity=Pos|VerbForm=Part|Voice=Act"},
    {"fut_habneg",  TagKind::kNonfinite, "habitual negative, future stem: -teeyillai, -tillai", "VERB", "Mood=Ind|Polarity=Neg|VerbForm=Fin"},
    {"pr_habneg",   TagKind::kNonfinite, "habitual negative, present stem", "VERB", "Mood=Ind|Polarity=Neg|VerbForm=Fin"},
    {"pa_habneg",   TagKind::kNonfinite, "habitual negative, past stem", "VERB", "Mood=Ind|Polarity=Neg|VerbForm=Fin"},
    {"fut_nneg",    TagKind::kNonfinite, "neuter negative: -aatu", "VERB", "Gender=Neut|Mood=Ind|Number=Sing|Person=3|Polarity=Neg|VerbForm=Fin"},
    {"avpneg",      TagKind::kNonfinite, "negative verbal participle: -aamal", "VERB", "Polarity=Neg|VerbForm=Part"},
    {"concess",     TagKind::kNonfinite, "concessive: -aalum (ceytaalum)", "VERB", "Polarity=Pos|VerbForm=Part|Voice=Act"},
    {"cond",        TagKind::kNonfinite, "conditional: -aal (ceytaal)", "VERB", "Mood=Cnd|Polarity=Pos|VerbForm=Fin|Voice=Act"},
    {"oblineg",     TagKind::kNonfinite, "obligative negative: -kkuuTaatu", "VERB", "Polarity=Neg|VerbForm=Fin"},
    {"neg.ajp",     TagKind::kNonfinite, "negative adjectival participle: -aata", "ADJ", "Polarity=Neg|VerbForm=Part"},
    {"pr_neg",      TagKind::kNonfinite, "present negative: -veeyillai, -villai", "VERB", "Mood=Ind|Polarity=Neg|VerbForm=Fin"},
    {"nec",         TagKind::kNonfinite, "necessity: -veeNTum", "VERB", "Polarity=Pos|VerbForm=Fin"},
    {"capab",       TagKind::kNonfinite, "capability: -muTiyum", "VERB", "Polarity=Pos|VerbForm=Fin"},
    {"nec_neg",     TagKind::kNonfinite, "necessity negative: -veeNTaam", "VERB", "Polarity=Neg|VerbForm=Fin"},
    {"capab_neg",   TagKind::kNonfinite, "capability negative: -muTiyaatu", "VERB", "Polarity=Neg|VerbForm=Fin"},
    {"imp.imp.neg", TagKind::kNonfinite, "negative imperative: -aatee", "VERB", "Mood=Imp|Polarity=Neg|VerbForm=Fin"},
    {"possib",      TagKind::kNonfinite, "possibility: -laam", "VERB", "Polarity=Pos|VerbForm=Fin"},
    {"disside",     TagKind::kNonfinite, "permissive: -aTTum", "VERB", "Polarity=Pos|VerbForm=Fin"},
    {"pr_ajp",      TagKind::kNonfinite, "present adjectival participle: -kiRa, -kinRa", "ADJ", "Polarity=Pos|Tense=Pres|VerbForm=Part"},
    {"pa_ajp",      TagKind::kNonfinite, "past adjectival participle (ceyta)", "ADJ", "Polarity=Pos|Tense=Past|VerbForm=Part"},
    {"fut_ajp",     TagKind::kNonfinite, "future adjectival participle: -ppa, -pa, -va, -um", "ADJ", "Polarity=Pos|Tense=Fut|VerbForm=Part"},
    {"adj",         TagKind::kNonfinite, "adjectival form", "ADJ", ""},
    {"worth",       TagKind::kNonfinite, "worth doing: -ttakka, -ttakkatu (extended rules)", "ADJ", "VerbForm=Part"},
    {"inf",         TagKind::kNonfinite, "infinitive (ceyya)", "VERB", "Polarity=Pos|VerbForm=Inf|Voice=Act"},
    {"pol.imp",     TagKind::kNonfinite, "polite imperative: -ungkaL", "VERB", "Mood=Imp|Number=Plur|Person=2|Polarity=Pos|Polite=Form|VerbForm=Fin|Voice=Act"},

    // Auxiliary verbs: FEATS added to those of the verb tag they end.
    {"_compl",      TagKind::kAuxiliary, "completive: viTu", "", ""},
    {"_pass",       TagKind::kAuxiliary, "passive: paTu", "", "Voice=Pass"},
    {"_prog",       TagKind::kAuxiliary, "progressive: koNTiru", "", ""},
    {"_refl",       TagKind::kAuxiliary, "reflexive: koL", "", ""},
    {"_perf",       TagKind::kAuxiliary, "perfect: iru", "", ""},
    {"_desid",      TagKind::kAuxiliary, "want to: infinitive + virumpu (extended rules)", "", "Mood=Des"},
    {"_prosp",      TagKind::kAuxiliary, "about to: infinitive + iru or uL (extended rules)", "", "Aspect=Prosp"},
    {"_cont",       TagKind::kAuxiliary, "kept doing: participle + varu (extended rules)", "", ""},
    {"_abil",       TagKind::kAuxiliary, "can: infinitive + iyal (extended rules)", "", ""},

    // Person, number and gender of finite verbs.
    {"1sg",         TagKind::kPersonNumberGender, "first person singular", "", "Number=Sing|Person=1"},
    {"1pl",         TagKind::kPersonNumberGender, "first person plural", "", "Number=Plur|Person=1"},
    {"1hon",        TagKind::kPersonNumberGender, "first person honorific", "", "Number=Plur|Person=1"},
    {"2sg",         TagKind::kPersonNumberGender, "second person singular", "", "Number=Sing|Person=2"},
    {"2pl",         TagKind::kPersonNumberGender, "second person plural, honorific", "", "Gender=Com|Number=Plur|Person=2|Polite=Form"},
    {"3fem.sg",     TagKind::kPersonNumberGender, "third person feminine singular", "", "Gender=Fem|Number=Sing|Person=3"},
    {"3mas.sg",     TagKind::kPersonNumberGender, "third person masculine singular", "", "Gender=Masc|Number=Sing|Person=3"},
    {"3pl",         TagKind::kPersonNumberGender, "third person plural, honorific", "", "Gender=Com|Number=Plur|Person=3|Polite=Form"},
    {"neut.sg",     TagKind::kPersonNumberGender, "neuter singular", "", "Gender=Neut|Number=Sing|Person=3"},
    {"neut.pl",     TagKind::kPersonNumberGender, "neuter plural", "", "Gender=Neut|Number=Plur|Person=3"},
    {"inte",        TagKind::kPersonNumberGender, "interrogative: -anavaa", "", ""},
    {"emp1",        TagKind::kPersonNumberGender, "emphatic: -anavee", "", ""},

    // Clitics and particles.
    {"inte",        TagKind::kClitic, "interrogative: -aa", "", ""},
    {"conseq",      TagKind::kClitic, "consequence: -vuTan", "", ""},
    {"dist",        TagKind::kClitic, "distributive: oru", "", ""},
    {"m.adv",       TagKind::kClitic, "manner adverb: -paTiyaaka, -paTi", "", ""},
    {"disj",        TagKind::kClitic, "disjunctive: -aanaal", "", ""},
    {"equat",       TagKind::kClitic, "equative: -pool, -poola", "", ""},
    {"loc.pp",      TagKind::kClitic, "locative postposition: meel, kiizh, uL, uLLee, meelee, kiizhee", "", ""},
    {"abs",         TagKind::kClitic, "absence: -aRRa", "", ""},
    {"total",       TagKind::kClitic, "totality: -ellaam", "", ""},
    {"temp",        TagKind::kClitic, "temporal: -pootu", "", ""},
    {"exist.neg",   TagKind::kClitic, "negative existence: -illai", "", ""},
    {"compl.aaku",  TagKind::kClitic, "completion with aaku: -aayiRRu", "", ""},
    {"conces",      TagKind::kClitic, "concessive: -aavatu", "", ""},
    {"rep",         TagKind::kClitic, "reportative: -aam", "", ""},
    {"distri",      TagKind::kClitic, "distributive: -tooRum", "", ""},
    {"conj",        TagKind::kClitic, "conjunctive: -um", "", ""},
    {"doubt",       TagKind::kClitic, "dubitative: -oo", "", ""},
    {"empt",        TagKind::kClitic, "emphatic: -taan", "", ""},
    {"empe",        TagKind::kClitic, "emphatic: -ee", "", ""},
    {"pp.adj",      TagKind::kClitic, "postposition aana after a case form: ataRkaana (extended rules)", "", ""},
    {"pp.adv",      TagKind::kClitic, "postposition aaka after a case form: ataRkaaka (extended rules)", "", ""},
    {"pp.uLLa",     TagKind::kClitic, "which is, having: uLLa after a noun or case (extended rules)", "", ""},
    {"pp.irundtu",  TagKind::kClitic, "from: irundtu after a place word: meelirundtu (extended rules)", "", ""},
    {"pp.enRaal",   TagKind::kClitic, "as for: enRaal after a word: matippenRaal (extended rules)", "", ""},
    {"pp.aakum",    TagKind::kClitic, "it is: aakum after a noun: avaciyamaakum (extended rules)", "", ""},
    {"pp.aTuttu",   TagKind::kClitic, "following: aTuttu after an accusative (extended rules)", "", ""},
    {"pp.pin",      TagKind::kClitic, "after: pin, piRaku after a participle (extended rules)", "", ""},
    {"dem",         TagKind::kClitic, "demonstrative prefix i-, a-, e-: ippiracnai (extended rules)", "", ""},
};
// clang-format on

// The title of a group in the tag list.
struct TagGroup {
  TagKind kind;
  std::string_view title;
};
// clang-format off
inline constexpr TagGroup kTagGroups[] = {
    {TagKind::kSpecial, "SPECIAL WORDS AND FALLBACK (primary tag)"},
    {TagKind::kCase, "CASE (primary tag)"},
    {TagKind::kNounCategory, "NOUN CATEGORY AND NUMBER (after the root)"},
    {TagKind::kFinite, "FINITE VERB (primary tag)"},
    {TagKind::kNonfinite, "NON-FINITE AND MODAL VERB FORMS (primary tag)"},
    {TagKind::kAuxiliary, "AUXILIARY VERBS (joined to the end of a verb tag: pa_compl)"},
    {TagKind::kPersonNumberGender, "PERSON, NUMBER AND GENDER OF FINITE VERBS (after the root)"},
    {TagKind::kClitic, "CLITICS AND PARTICLES (after the root, innermost first)"},
};
// clang-format on

// The first row of `name` in group `kind`; nullptr when there is none.
constexpr const Tag* find_tag(std::string_view name, TagKind kind) {
  for (const Tag& t : kTags)
    if (t.kind == kind && t.name == name) return &t;
  return nullptr;
}

// The first row of `name` in a primary group, or in a further group.
constexpr const Tag* find_primary_tag(std::string_view name) {
  for (const Tag& t : kTags)
    if (is_primary(t.kind) && t.name == name) return &t;
  return nullptr;
}
constexpr const Tag* find_further_tag(std::string_view name) {
  for (const Tag& t : kTags)
    if (is_further(t.kind) && t.name == name) return &t;
  return nullptr;
}

// True when `name` has a row in group `kind`.
constexpr bool has_tag(std::string_view name, TagKind kind) {
  return find_tag(name, kind) != nullptr;
}

// True when every `Row::*member` of `rows` that is not empty is a tag of
// group `kind`: the rule tables check their tags with it at compile time.
template <class Rows, class Member>
constexpr bool all_tags_in(const Rows& rows, Member member, TagKind kind) {
  for (const auto& row : rows) {
    std::string_view tag = row.*member;
    if (!tag.empty() && !has_tag(tag, kind)) return false;
  }
  return true;
}

// A tag that code names outside a table: refused at compile time when the
// inventory has no row of it in group `kind`.
consteval std::string_view known_tag(std::string_view name, TagKind kind) {
  if (!has_tag(name, kind)) throw "the tag is not in the tag inventory";
  return name;
}

}  // namespace tamil

#endif  // TAMIL_ANALYSER_TAGS_H_
