// UPOS, FEATS and LEMMA of analysed words: the tag columns, the word class
// of the root, noun and verb defaults, then the context rules over the line.
#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

#include "analyser/strings.h"
#include "ud/feats.h"
#include "ud/guess_table.h"
#include "ud/tag_columns.h"
#include "ud/text.h"
#include "ud/ud.h"

namespace tamil::ud {
namespace {

// The UD Tamil auxiliaries: after an infinitive or a verbal participle
// these roots are AUX, not VERB.
constexpr std::string_view kAuxiliaryRoots[] = {
    "poo", "paTu", "vai", "il", "uL", "iru", "varu", "koL", "cey", "viTu", "vaa", "veeNTu",
    "muTi", "maaTTu",
};

bool has_tag(const Analysis& a, std::string_view tag) {
  for (const std::string& t : further_tags(a))
    if (t == tag) return true;
  return false;
}

// The lexicon categories a root can have under a reading of this UPOS.
std::span<const std::string_view> categories_of(std::string_view upos) {
  static constexpr std::string_view kNoun[] = {"noun"};
  static constexpr std::string_view kAdj[] = {"adj", "noun"};
  static constexpr std::string_view kAdv[] = {"adv"};
  static constexpr std::string_view kVerb[] = {"tr", "intr"};
  static constexpr std::string_view kNum[] = {"num"};
  if (upos == "NOUN") return kNoun;
  if (upos == "ADJ") return kAdj;
  if (upos == "ADV") return kAdv;
  if (upos == "VERB") return kVerb;
  if (upos == "NUM") return kNum;
  return {};
}

// Verb forms that UD Tamil writes as particles: the quotative forms of en
// "say".
struct FunctionForm {
  std::string_view root;
  std::string_view primary;
  std::string_view upos;
  std::string_view feats;
};
constexpr FunctionForm kFunctionForms[] = {
    {"en", "inf", "PART", "Polarity=Pos|VerbForm=Inf"},
    {"en", "avp", "PART", "Polarity=Pos|VerbForm=Inf"},
    {"en", "pa_ajp", "PART", "Polarity=Pos|Tense=Past|VerbForm=Part"},
};

const FunctionForm* function_form(const Analysis& a) {
  for (const FunctionForm& ff : kFunctionForms)
    if (ff.root == root_of(a) && ff.primary == primary_tag(a) && further_tags(a).empty())
      return &ff;
  return nullptr;
}

// The noun whose attributive form in -iya (indtiya, teeciya; a sandhi
// consonant may follow) the analyser read as a past participle.
std::optional<std::string> attributive_noun(const Lexicon& lex, const Analysis& a,
                                            std::string_view word) {
  if (primary_tag(a) != "pa_ajp" || !further_tags(a).empty()) return std::nullopt;
  if (!word.empty() && std::string_view("kctp").find(word.back()) != std::string_view::npos)
    word.remove_suffix(1);
  if (!word.ends_with("iya")) return std::nullopt;
  for (std::string noun : {std::string(word) + "m", std::string(word.substr(0, word.size() - 1)) + "aa"})
    if (lex.first_by_root_and_category(noun, "noun")) return noun;
  return std::nullopt;
}

bool nominal(std::string_view upos) { return upos == "NOUN" || upos == "PROPN" || upos == "PRON"; }

// Gender, number and animacy of a noun from its termination in the lexicon
// and its number tags.
void noun_defaults(const Lexicon& lex, const Analysis& a, Feats& f) {
  std::string_view cls;
  if (const Entry* e = lex.first_by_root_and_category(root_of(a), "noun")) cls = e->cls;
  const bool plural = has_tag(a, "pl") || has_tag(a, "neutpl") || cls == "ana" || cls == "aarkaL";
  const bool human = cls == "aar" || cls == "aan" || cls == "aaL" || cls == "aarkaL";
  if (!f.has("Person")) f.set("Person", "3");
  if (!f.has("Number")) f.set("Number", plural ? "Plur" : "Sing");
  if (f.has("Gender")) return;
  if (human && plural) {
    f.set("Animacy", "Anim");
    f.set("Gender", "Com");
    f.set("Number", "Plur");
    f.erase("Polite");
  } else if (cls == "aar") {
    f.set("Gender", "Com");
    f.set("Polite", "Form");
  } else if (cls == "aan") {
    f.set("Gender", "Masc");
  } else if (cls == "aaL") {
    f.set("Gender", "Fem");
  } else {
    f.set("Gender", "Neut");
  }
}

// A pronoun's own features (person, number ...) over a declined form: a
// plural tag makes the plural of a singular pronoun (avar + kaL).
void pronoun_feats(const WordClass& wc, const Analysis& a, Feats& f) {
  Feats own(wc.feats);
  if ((has_tag(a, "pl") || has_tag(a, "neutpl")) && own.get("Number") == "Sing") {
    own.set("Number", "Plur");
    if (own.get("Gender") == "Com") {
      own.erase("Polite");
      own.set("Animacy", "Anim");
    }
  }
  f.set_all(own);
}

// Person-number-gender of a finite verb. The -aar ending of the analyser's
// masculine singular is the polite form of UD Tamil.
void verb_person(const Analysis& a, std::string_view token, Feats& f) {
  for (const std::string& t : further_tags(a)) {
    std::optional<std::string_view> pn = further_feats(t);
    if (!pn) continue;
    if (t == "3mas.sg" && (token.find("aar") != std::string_view::npos)) {
      f.set_all("Gender=Com|Number=Sing|Person=3|Polite=Form");

    } else {
      f.set_all(*pn);
    }
  }
}

// The verbal noun: a case form of a participle's neuter pronominal
// ("ceyvatu", "ceytataRku"): the tense of the participle, the case of the
// noun.
bool verbal_noun(const Analysis& a, Word& w, Feats& f) {
  for (const std::string& t : further_tags(a)) {
    std::string_view tag = t;
    std::optional<std::string_view> base = minus(tag, "_pn_neut.sg");
    if (!base) continue;
    std::string_view aux;
    std::optional<TagColumns> c = primary_columns(*base, &aux);
    if (!c || c->upos != "ADJ") continue;
    Feats participle(c->feats);
    std::optional<TagColumns> noun = primary_columns(primary_tag(a), nullptr);
    f.set_all(noun && noun->upos == "NOUN" ? noun->feats : "Case=Nom");
    f.set_all("Gender=Neut|Number=Sing|Person=3|VerbForm=Ger|Voice=Act");
    if (participle.has("Polarity")) f.set("Polarity", participle.get("Polarity"));
    if (participle.has("Tense")) f.set("Tense", participle.get("Tense"));
    if (!aux.empty()) f.set_all(aux);
    w.upos = "VERB";
    return true;
  }
  return false;
}

// ---- context rules over the line ----

// Each rule changes words[i] alone, and only when its trigger holds of
// that word and its condition of the word before or after it: a line's
// word whose own state triggers no rule stays as it is whatever its
// neighbours (the view then writes a remembered word as it stands).
//
// What the rules ask of a neighbour, and whether each rule's trigger
// holds, are marks of a word (View::Marks), worked out once for a word
// and again when a rule changes it.
enum Mark : std::uint16_t {
  kNonfinite = 1 << 0,     // an infinitive or a verbal participle
  kNominal = 1 << 1,       // NOUN, PROPN or PRON
  kContent = 1 << 2,       // not PUNCT, PART, AUX or SYM
  kBreak = 1 << 3,         // PUNCT or PART
  kDative = 1 << 4,        // nominal, in the dative
  kInfinitive = 1 << 5,    // VerbForm=Inf
  kNominalOrAdj = 1 << 6,  // nominal or ADJ
  kFirstTrigger = 1 << 7,  // the trigger of rule r: kFirstTrigger << r
};

// `s` is the text of `literal`, compared at the literal's own length.
template <std::size_t N>
bool is(std::string_view s, const char (&literal)[N]) {
  return s.size() == N - 1 && std::memcmp(s.data(), literal, N - 1) == 0;
}

// What the marks and the triggers read of a word's UPOS and FEATS, read
// once: its FEATS in one pass, rather than a search for each pair.
struct Facts {
  explicit Facts(const Word& word) : w(word) {
    const std::string_view u = w.upos;
    verb = is(u, "VERB");
    aux = is(u, "AUX");
    adj = is(u, "ADJ");
    noun = is(u, "NOUN") || is(u, "PROPN") || is(u, "PRON");
    punct = is(u, "PUNCT");
    part = is(u, "PART");
    sym = is(u, "SYM");
    const std::uint8_t bits = feats_bits(w.feats);
    infinitive = bits & kInf;
    participle = bits & kPart;
    gerund = bits & kGer;
    nominative = bits & kNom;
    dative = bits & kDat;
  }
  // A hash of the size and three words of a FEATS value: values of one
  // size differ in their first, middle or last eight bytes (a collision
  // costs a parse, not a wrong answer).
  static std::size_t sampled_hash(std::string_view feats) {
    const std::size_t n = feats.size();
    if (n < 8) return text_hash(feats);
    std::uint64_t a, b, c;
    std::memcpy(&a, feats.data(), 8);
    std::memcpy(&b, feats.data() + n / 2 - 4, 8);
    std::memcpy(&c, feats.data() + n - 8, 8);
    std::uint64_t h = (a ^ n) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 29) ^ b) * 0xC2B2AE3D27D4EB4Full;
    h = (h ^ (h >> 29) ^ c) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
  enum : std::uint8_t { kInf = 1, kPart = 2, kGer = 4, kNom = 8, kDat = 16, kKnown = 128 };
  // The VerbForm and Case facts of a FEATS value, remembered by each
  // thread for the values seen last: words share a few hundred values.
  static std::uint8_t feats_bits(std::string_view feats) {
    struct Slot {
      std::string feats;
      std::uint8_t bits = 0;  // kKnown once feats is set
    };
    thread_local std::array<Slot, 256> slots;
    Slot& slot = slots[sampled_hash(feats) & 255];
    if ((slot.bits & kKnown) && slot.feats == feats) return slot.bits;
    std::uint8_t bits = kKnown;
    // The pairs are whole fields between bars.
    const char* p = feats.data();
    const char* const end = p + feats.size();
    while (p < end) {
      const auto left = static_cast<std::size_t>(end - p);
      const char* bar = static_cast<const char*>(std::memchr(p, '|', left));
      if (bar == nullptr) bar = end;
      const std::string_view pair(p, static_cast<std::size_t>(bar - p));
      p = bar + 1;
      if (pair.size() >= 12 && pair[0] == 'V') {
        if (is(pair, "VerbForm=Inf")) bits |= kInf;
        if (is(pair, "VerbForm=Part")) bits |= kPart;
        if (is(pair, "VerbForm=Ger")) bits |= kGer;
      } else if (pair.size() == 8 && pair[0] == 'C') {
        if (is(pair, "Case=Nom")) bits |= kNom;
        if (is(pair, "Case=Dat")) bits |= kDat;
      }
    }
    slot.feats.assign(feats);
    slot.bits = bits;
    return bits;
  }
  const Word& w;
  bool verb, aux, adj, noun, punct, part, sym;  // UPOS; noun: nominal()
  bool infinitive = false, participle = false, gerund = false;  // VerbForm
  bool nominative = false, dative = false;                      // Case
};

bool mark_holds(Mark m, const Facts& f) {
  switch (m) {
    case kNonfinite: return (f.verb || f.aux) && (f.infinitive || f.participle);
    case kNominal: return f.noun;
    case kContent: return !f.punct && !f.part && !f.aux && !f.sym;
    case kBreak: return f.punct || f.part;
    case kDative: return f.noun && f.dative;
    case kInfinitive: return f.infinitive;
    case kNominalOrAdj: return f.noun || f.adj;
    default: return false;
  }
}
constexpr Mark kNeighbourMarks[] = {kNonfinite, kNominal, kContent, kBreak, kDative, kInfinitive,
                                    kNominalOrAdj};

// An auxiliary root right after an infinitive or a verbal participle.
bool auxiliary_trigger(const Facts& f) {
  return (f.verb || f.adj) && member(f.w.lemma, kAuxiliaryRoots);
}
void make_auxiliary(Word& w) {
  if (w.upos == "VERB") w.upos = "AUX";
  if (w.lemma == "paTu") {
    thread_local EditedFeats passive;
    w.feats = passive(w.feats, [](Feats& f) {
      if (f.has("Voice")) f.set("Voice", "Pass");
    });
  }
}

// The future in -um before a noun is the adjectival participle.
bool future_trigger(const Facts& f) {
  return f.verb && primary_tag(f.w.analysis) == "fut_neut";
}
void make_future_participle(Word& w) {
  w.upos = "ADJ";
  w.feats = "Polarity=Pos|Tense=Fut|VerbForm=Part";
}

// A bare verb root is the plain imperative only at the end of a clause;
// before another word it is the noun of the same form (aNai, taTai).
bool bare_root_trigger(const Facts& f) {
  return primary_tag(f.w.analysis) == "imp.imp" && f.verb;
}
void make_root_noun(Word& w) {
  w.upos = "NOUN";
  w.feats = "Case=Nom|Gender=Neut|Number=Sing|Person=3";
}

// The -atu form before a full stop (or a quotative, or at the end) ends
// its clause: the finite past or future neuter, not the verbal noun.
bool verbal_noun_trigger(const Facts& f) {
  return (f.verb || f.aux) && f.gerund && f.nominative;
}
void make_finite(Word& w) {
  thread_local EditedFeats finite;
  w.feats = finite(w.feats, [](Feats& f) {
    f.erase("Case");
    f.set("VerbForm", "Fin");
    f.set("Mood", "Ind");
  });
}

// aaka after a noun in the dative is the postposition "for" (avarukku
// aaka), lemma aaku; after a verbal noun's dative (ceyvataRku aaka, "in
// order to") and elsewhere it stays the particle.
bool aaka_trigger(const Facts& f) { return f.w.lemma == "aaka" && f.part; }
void make_postposition(Word& w) {
  w.upos = "ADP";
  w.feats = "AdpType=Post";
  w.lemma = "aaku";
}

enum Side { kBefore, kAfter };

struct ContextRule {
  std::string_view name;
  bool (*trigger)(const Facts&);  // of the word itself
  Side side;                      // the neighbour its condition reads,
  Mark mark;                      // the mark the neighbour must have,
  bool at_end;                    // or whether it holds without one
  void (*apply)(Word&);
};

// In order; each runs over the whole line before the next.
constexpr ContextRule kContextRules[] = {
    {"bare root before a word", bare_root_trigger, kAfter, kContent, false, make_root_noun},
    {"future before noun", future_trigger, kAfter, kNominal, false, make_future_participle},
    {"verbal noun ending a clause", verbal_noun_trigger, kAfter, kBreak, true, make_finite},
    {"auxiliary after non-finite", auxiliary_trigger, kBefore, kNonfinite, false, make_auxiliary},
    {"aaka after a dative", aaka_trigger, kBefore, kDative, false, make_postposition},
};
static_assert(kFirstTrigger == 1 << std::size(kNeighbourMarks), "the triggers follow the marks");
static_assert(std::size(kNeighbourMarks) + std::size(kContextRules) <= 16,
              "a mark for the trigger of each rule");

// A word read as a noun or adjective that is also a form of an auxiliary.
std::optional<StemAnalysis> auxiliary_reading(const Lexicon& lex, const Word& w) {
  if (!nominal(w.upos) && w.upos != "ADJ") return std::nullopt;
  std::optional<StemAnalysis> verb = analyse_verb(lex, w.roman);
  if (!verb || !member(verb->root, kAuxiliaryRoots)) return std::nullopt;
  return verb;
}

}  // namespace

namespace {

// UPOS, FEATS and LEMMA of `w` from the reading `a` (the word's own or one
// made for it), the word class `wc` found for it (null: none) and the
// lexicon. `lemma_of_class` is set to whether LEMMA came from the class.
void annotate_reading(const Lexicon& lexicon, const WordClasses& classes, Word& w,
                      const Analysis* a, const WordClass* wc, bool& lemma_of_class) {
  thread_local Analysis made;
  lemma_of_class = false;
  const std::string_view primary = primary_tag(*a);
  std::string_view aux;
  std::optional<TagColumns> c = primary_columns(primary, &aux);
  w.upos = c ? c->upos : "X";
  w.lemma = root_of(*a);
  Feats f(c ? c->feats : "");
  if (!aux.empty()) f.set_all(aux);

  if (verbal_noun(*a, w, f)) {
    wc = nullptr;
  } else if (w.upos == "ADJ" && primary == "adj" &&
             lexicon.first_by_root_and_category(root_of(*a), "noun") &&
             (!wc || wc->upos == "PROPN")) {
    // A noun before a noun, in its attributive form: no case.
    w.upos = "NOUN";
  }
  if (std::optional<std::string> noun = attributive_noun(lexicon, *a, w.roman)) {
    // indtiya, teeciya: the attributive of a noun in -aa or -am, not a
    // past participle.
    w.upos = "NOUN";
    w.lemma = *noun;
    f.clear();
    wc = classes.find(*noun, "noun");
    made.assign({"adj", std::move(*noun)});
    a = &made;
  }
  if (const FunctionForm* ff = function_form(*a)) {
    w.upos = ff->upos;
    f.clear();
    f.set_all(ff->feats);
    wc = nullptr;
  }
  if (wc) {
    const bool declinable = w.upos == "NOUN" || w.upos == "PROPN";
    if (wc->upos == "PROPN") {
      if (declinable) {
        w.upos = "PROPN";
        f.set_all(wc->feats);  // a person's name: Gender=Com|Polite=Form
      }
    } else if (wc->upos == "PRON") {
      w.upos = "PRON";
      pronoun_feats(*wc, *a, f);
    } else {
      w.upos = wc->upos;
      f.clear();
      f.set_all(wc->feats);
    }
    if (!wc->lemma.empty()) {
      w.lemma = wc->lemma;
      lemma_of_class = true;
    }
  }
  // A word the dictionary lacks that reads as a noun is most often a name.
  if (w.guessed && w.upos == "NOUN") w.upos = "PROPN";
  if (nominal(w.upos)) noun_defaults(lexicon, *a, f);
  if (w.upos == "NOUN" && primary_tag(*a) == "adj") {
    // A noun in its attributive form, modifying the next noun without a
    // case (caTTa maNtiram): UD Tamil writes it PROPN, without Case.
    f.erase("Case");
    w.upos = "PROPN";
  }
  if (w.upos == "VERB" && f.get("VerbForm") == "Fin") verb_person(*a, w.roman, f);
  if (w.upos == "NUM" && !w.roman.empty() && w.roman[0] >= '0' && w.roman[0] <= '9')
    f.set("NumForm", "Digit");
  w.feats = f.str();
}

// The word class of a word: of the word itself (a function word the rules
// take apart), else of the root under a category the reading's UPOS
// implies.
const WordClass* class_of(const WordClasses& classes, std::string_view word,
                          std::string_view root, std::span<const std::string_view> categories) {
  const WordClass* wc = classes.find(word);
  for (std::string_view category : categories) {
    if (wc) break;
    wc = classes.find(root, category);
  }
  return wc;
}

// A key of the annotation memo, put together in place: texts each with
// its length before it, and bytes. ok() is false once a text would not
// fit (the word is then annotated in full).
class MemoKey {
 public:
  void clear() { size_ = 0, ok_ = true; }
  void text(std::string_view s) {
    if (s.size() > 255 || size_ + 1 + s.size() > kRoom) {
      ok_ = false;
      return;
    }
    bytes_[size_++] = static_cast<char>(s.size());
    std::memcpy(bytes_ + size_, s.data(), s.size());
    size_ += s.size();
  }
  void byte(char c) {
    if (size_ == kRoom) ok_ = false;
    else bytes_[size_++] = c;
  }
  bool ok() const { return ok_; }
  std::string_view view() const { return {bytes_, size_}; }

 private:
  static constexpr std::size_t kRoom = 240;
  char bytes_[kRoom];
  std::size_t size_ = 0;
  bool ok_ = true;
};

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return text_hash(s); }
};
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

}  // namespace

// Remembered annotations. Distinct words share a few thousand readings
// that differ only in their root, and what annotate_reading makes of a
// reading depends on its root only through the word class and the noun
// entry found for it: the tags, the class, the noun's termination and two
// facts of the word's letters make the key, the root is put back as
// LEMMA. Readings whose result reads more of the word (the attributive in
// -iya, the forms of en) are annotated in full every time.
struct View::AnnotationMemo {
  // What the tags alone decide, found once for each sequence of them.
  struct Reading {
    std::uint32_t id;
    std::span<const std::string_view> categories;  // of the word class's root
    bool may_be_nominal;  // the noun entry of the root may count
    bool person;          // verb_person reads the word's letters
    bool whole;           // annotated in full
  };
  struct Result {
    std::string upos, feats;
    bool lemma_of_class;
  };
  // Bounded: a long list of distinct words.
  static constexpr std::size_t kEntries = 1 << 16;
  TextMap<Reading> readings;
  TextMap<Result> results;
  MemoKey key;
};

void View::set_annotation_memo(bool on) { annotation_memo_ = on; }

void View::annotate_word(Word& w) const {
  // The reading annotated: the word's own, or a guess.
  const Analysis* a = &w.analysis;
  thread_local Analysis made;
  w.guessed = false;
  if (std::optional<std::string_view> digits = ordinal_number(w.roman)) {
    w.upos = "ADJ";
    w.feats = "NumType=Ord";
    w.lemma = *digits;
    return;
  }
  if (primary_tag(*a) == "nul" || root_of(*a).empty()) {
    if (std::optional<Symbol> s = symbol_of(w.roman)) {
      w.upos = s->upos;
      w.feats = s->feats;
      w.lemma = w.roman;
      return;
    }
    if (w.foreign) {
      w.upos = "PROPN";
      w.feats = "Case=Nom|Gender=Neut|Number=Sing|Person=3";
      w.lemma = w.roman;
      return;
    }
    if (!has_letter(w.roman) || other_character(w.roman)) {
      // A control byte, a letter of another script: nothing to guess from.
      w.upos = "X";
      w.feats.clear();
      w.lemma = w.roman;
      return;
    }
    guess_reading(w.roman, made);
    a = &made;
    w.guessed = true;
  }
  const std::string_view root = root_of(*a);
  bool lemma_of_class;
  if (!annotation_memo_) {
    std::optional<TagColumns> c = primary_columns(primary_tag(*a), nullptr);
    const WordClass* wc = class_of(classes_, w.roman, root, categories_of(c ? c->upos : "X"));
    annotate_reading(lexicon_, classes_, w, a, wc, lemma_of_class);
    return;
  }
  if (!memo_) memo_ = std::make_shared<AnnotationMemo>();
  AnnotationMemo& memo = *memo_;
  if (memo.readings.size() >= AnnotationMemo::kEntries ||
      memo.results.size() >= AnnotationMemo::kEntries) {
    memo.readings.clear();
    memo.results.clear();
  }
  // The reading's tags, each with its length, and whether it is a guess.
  MemoKey& key = memo.key;
  key.clear();
  key.text(primary_tag(*a));
  for (const std::string& t : further_tags(*a)) key.text(t);
  key.byte(w.guessed ? 'g' : 'r');
  auto r = memo.readings.find(key.view());
  if (r == memo.readings.end()) {
    const std::string_view primary = primary_tag(*a);
    std::optional<TagColumns> c = primary_columns(primary, nullptr);
    const std::string_view upos = c ? c->upos : "X";
    AnnotationMemo::Reading reading;
    reading.id = static_cast<std::uint32_t>(memo.readings.size());
    reading.categories = categories_of(upos);
    reading.may_be_nominal = nominal(upos) || upos == "ADJ";
    reading.person = has_tag(*a, "3mas.sg");
    reading.whole = !key.ok() || (primary == "pa_ajp" && further_tags(*a).empty());
    r = memo.readings.emplace(key.view(), reading).first;
  }
  const AnnotationMemo::Reading& reading = r->second;
  const WordClass* wc = class_of(classes_, w.roman, root, reading.categories);
  if (reading.whole || root == "en") {
    annotate_reading(lexicon_, classes_, w, a, wc, lemma_of_class);
    return;
  }
  // The rest of the key: the reading, the class, the root's noun entry,
  // the word's letters where they count.
  key.clear();
  key.text(std::string_view(reinterpret_cast<const char*>(&reading.id), sizeof reading.id));
  if (wc) {
    key.byte('c');
    key.text(wc->upos);
    key.text(wc->feats);
    key.byte(wc->lemma.empty() ? '0' : '1');
  } else {
    key.byte('-');
  }
  if (reading.may_be_nominal || (wc && nominal(wc->upos))) {
    if (const Entry* e = lexicon_.first_by_root_and_category(root, "noun")) {
      key.byte('n');
      key.text(e->cls);
    } else {
      key.byte('-');
    }
  }
  key.byte(reading.person && w.roman.find("aar") != std::string::npos ? 'a' : '-');
  key.byte(!w.roman.empty() && w.roman[0] >= '0' && w.roman[0] <= '9' ? 'd' : '-');
  if (!key.ok()) {
    annotate_reading(lexicon_, classes_, w, a, wc, lemma_of_class);
    return;
  }
  auto found = memo.results.find(key.view());
  if (found == memo.results.end()) {
    annotate_reading(lexicon_, classes_, w, a, wc, lemma_of_class);
    memo.results.emplace(key.view(), AnnotationMemo::Result{w.upos, w.feats, lemma_of_class});
    return;
  }
  const AnnotationMemo::Result& result = found->second;
  w.upos = result.upos;
  w.feats = result.feats;
  if (result.lemma_of_class) w.lemma = wc->lemma;
  else w.lemma = root;
}

void View::annotate(std::vector<Word>& words) const {
  Window window;
  for (Word& w : words) {
    annotate_word(w);
    window.at.push_back(&w);
    window.marks.push_back(marks_of(w));
    window.own.push_back(&w);
  }
  apply_context(window, 0, words.size());
}

View::Marks View::marks_of(const Word& w) {
  const Facts facts(w);
  // Unrolled over the tables, so that each mark and trigger is inlined.
  return [&]<std::size_t... M, std::size_t... R>(std::index_sequence<M...>,
                                                 std::index_sequence<R...>) {
    Marks m = 0;
    ((m |= mark_holds(kNeighbourMarks[M], facts) ? kNeighbourMarks[M] : 0), ...);
    ((m |= kContextRules[R].trigger(facts) ? kFirstTrigger << R : 0), ...);
    return m;
  }(std::make_index_sequence<std::size(kNeighbourMarks)>(),
         std::make_index_sequence<std::size(kContextRules)>());
}

bool View::triggers_rule(Marks marks) {
  constexpr auto kTriggers =
      static_cast<Marks>(((1u << std::size(kContextRules)) - 1) * kFirstTrigger);
  return (marks & kTriggers) != 0;
}

bool View::may_be_auxiliary(Marks marks) { return (marks & kNominalOrAdj) != 0; }

bool View::before_auxiliary(Marks marks) { return (marks & kInfinitive) != 0; }

bool View::auxiliary_form(const Word& w) const {
  return auxiliary_reading(lexicon_, w).has_value();
}

void View::apply_context(Window& words, std::size_t first, std::size_t last) const {
  const std::vector<const Word*>& at = words.at;
  const auto has = [&](std::size_t i, Mark m) { return (words.marks[i] & m) != 0; };
  const auto triggers = [&](std::size_t i, std::size_t r) {
    return (words.marks[i] & (kFirstTrigger << r)) != 0;
  };
  // Right after an infinitive, a word read as a noun that is also a form of
  // an auxiliary is that form (ceyyap paTa, teriya vandtana).
  for (std::size_t i = std::max<std::size_t>(first, 1); i < last; ++i) {
    if (!has(i, kNominalOrAdj) || !has(i - 1, kInfinitive)) continue;
    std::optional<StemAnalysis> verb = auxiliary_reading(lexicon_, *at[i]);
    if (!verb) continue;
    Word& w = words.take(i);
    w.analysis = {verb->primary, verb->root};
    w.analysis.insert(w.analysis.end(), verb->tags.begin(), verb->tags.end());
    annotate_word(w);
    words.marks[i] = marks_of(w);
  }
  for (std::size_t r = 0; r < std::size(kContextRules); ++r) {
    const ContextRule& rule = kContextRules[r];
    for (std::size_t i = first; i < last; ++i) {
      if (!triggers(i, r)) continue;
      const bool edge = rule.side == kBefore ? i == 0 : i + 1 == at.size();
      if (edge ? !rule.at_end : !has(rule.side == kBefore ? i - 1 : i + 1, rule.mark)) continue;
      Word& w = words.take(i);
      rule.apply(w);
      words.marks[i] = marks_of(w);
    }
  }
}

bool only_guessed(const Analysis& analysis) {
  return primary_tag(analysis).empty() || primary_tag(analysis) == "nul";
}

}  // namespace tamil::ud
