// The UD view over the shipped dictionary: UPOS, FEATS and LEMMA of whole
// sentences, CoNLL-U out and in, the guesser.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analyser/analyser.h"
#include "base/utf8.h"
#include "ud/conllu.h"
#include "ud/feats.h"
#include "ud/text.h"
#include "ud/ud.h"

namespace tamil::ud {
namespace {

const std::string kData = std::string(TAMIL_SOURCE_DIR) + "/data";

class UdView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    store_ = new RecordStore(kAnalysisRecordKinds);
    Status s = load_dictionary(kData + "/words.dat", *store_);
    ASSERT_TRUE(s.ok()) << s.message();
    std::string error;
    std::optional<WordClasses> c = WordClasses::load(kData + "/wordclass.dat", error);
    ASSERT_TRUE(c && c->size() > 0) << error;
    classes_ = new WordClasses(std::move(*c));
  }
  static void TearDownTestSuite() {
    delete classes_;
    delete store_;
  }

  Sentence line(std::string_view text, Script script = Script::kRoman) {
    Analyser analyser = make_analyser(store_->lexicon, RuleSet::kExtended);
    View view(store_->lexicon, *classes_, script);
    return view.analyse_line(analyser, text);
  }
  std::string conllu(std::string_view text, Script script) {
    std::string out;
    write_sentence(out, "7", line(text, script), script);
    return out;
  }

  static RecordStore* store_;
  static WordClasses* classes_;
};
RecordStore* UdView::store_ = nullptr;
WordClasses* UdView::classes_ = nullptr;

// Sentences of everyday Tamil and the words UD Tamil writes for them:
// "FORM LEMMA UPOS FEATS" ("_" for no FEATS).
TEST_F(UdView, SentencesAsUdTamilWritesThem) {
  struct Case {
    const char* sentence;
    std::vector<std::string> words;
  };
  const Case kCases[] = {
      // Pronoun, adverb, a name in the locative, a polite -aar past.
      {"avar ndeeRRu cennaiyil peecinaar.",
       {"avar avar PRON Case=Nom|Gender=Com|Number=Sing|Person=3|Polite=Form|PronType=Prs",
        "ndeeRRu ndeeRRu ADV _",
        "cennaiyil cennai PROPN Case=Loc|Gender=Neut|Number=Sing|Person=3",
        "peecinaar peecu VERB Gender=Com|Mood=Ind|Number=Sing|Person=3|Polarity=Pos|Polite=Form|"
        "Tense=Past|VerbForm=Fin|Voice=Act",
        ". . PUNCT PunctType=Peri"}},
      // The modal after an infinitive is an auxiliary, lemma veeNTu.
      {"ndaan viiTTukkup pooka veeNTum",
       {"ndaan ndaan PRON Animacy=Anim|Case=Nom|Gender=Com|Number=Sing|Person=1|PronType=Prs",
        "viiTTukkup viiTu NOUN Case=Dat|Gender=Neut|Number=Sing|Person=3",
        "pooka poo VERB Polarity=Pos|VerbForm=Inf|Voice=Act",
        "veeNTum veeNTu AUX Gender=Neut|Mood=Ind|Number=Sing|Person=3|Polarity=Pos|Tense=Fut|"
        "VerbForm=Fin|Voice=Act"}},
      // viTu after a verbal participle is an auxiliary; -aan is masculine.
      {"avan vandtu viTTaan",
       {"avan avan PRON Case=Nom|Gender=Masc|Number=Sing|Person=3|PronType=Prs",
        "vandtu vaa VERB Polarity=Pos|VerbForm=Part|Voice=Act",
        "viTTaan viTu AUX Gender=Masc|Mood=Ind|Number=Sing|Person=3|Polarity=Pos|Tense=Past|"
        "VerbForm=Fin|Voice=Act"}},
      // The future in -um before a noun is the adjectival participle.
      {"avar ceyyum veelai",
       {"avar avar PRON Case=Nom|Gender=Com|Number=Sing|Person=3|Polite=Form|PronType=Prs",
        "ceyyum cey ADJ Polarity=Pos|Tense=Fut|VerbForm=Part",
        "veelai veelai NOUN Case=Nom|Gender=Neut|Number=Sing|Person=3"}},
      // A plural pronoun's lemma is the singular; the genitive in -atu.
      {"avarkaL ndamatu",
       {"avarkaL avar PRON Animacy=Anim|Case=Nom|Gender=Com|Number=Plur|Person=3|PronType=Prs",
        "ndamatu ndam PRON Animacy=Anim|Case=Gen|Gender=Com|Number=Plur|Person=1|PronType=Prs"}},
      // Demonstrative, conjunction, the quotative particle, uL as lemma.
      // The attributive of a name in -aa; a person's name is polite; the
      // negative in -villai.
      {"indtiya aracu karuNaanditi ceyyavillai",
       {"indtiya indtiyaa PROPN Gender=Neut|Number=Sing|Person=3",
        "aracu aracu NOUN Case=Nom|Gender=Neut|Number=Sing|Person=3",
        "karuNaanditi karuNaanditi PROPN Case=Nom|Gender=Com|Number=Sing|Person=3|Polite=Form",
        "ceyyavillai cey VERB Mood=Ind|Polarity=Neg|VerbForm=Fin"}},
      // A noun in its attributive form before a noun: PROPN, no Case.
      {"maruttuva kalluuri",
       {"maruttuva maruttuvam PROPN Gender=Neut|Number=Sing|Person=3",
        "kalluuri kalluuri NOUN Case=Nom|Gender=Neut|Number=Sing|Person=3"}},
      // aaka after a noun's dative is the postposition, after a verbal
      // noun's the particle.
      {"avanukku aaka paTippataRku aaka",
       {"avanukku avan PRON Case=Dat|Gender=Masc|Number=Sing|Person=3|PronType=Prs",
        "aaka aaku ADP AdpType=Post",
        "paTippataRku paTi VERB Case=Dat|Gender=Neut|Number=Sing|Person=3|Polarity=Pos|Tense=Fut|"
        "VerbForm=Ger|Voice=Act",
        "aaka aaka PART _"}},
      // A verb with two auxiliaries joined: passive.
      {"indta kooyil maRRum paLLi enRu kuuRappaTTuLLatu",
       {"indta indta DET _", "kooyil kooyil NOUN Case=Nom|Gender=Neut|Number=Sing|Person=3",
        "maRRum maRRum CCONJ _", "paLLi paLLi NOUN Case=Nom|Gender=Neut|Number=Sing|Person=3",
        "enRu en PART Polarity=Pos|VerbForm=Inf",
        "kuuRappaTTuLLatu kuuRu VERB Gender=Neut|Mood=Ind|Number=Sing|Person=3|Polarity=Pos|"
        "Tense=Pres|VerbForm=Fin|Voice=Pass"}},
  };
  for (const Case& c : kCases) {
    Sentence s = line(c.sentence);
    ASSERT_GE(s.words.size(), c.words.size()) << c.sentence;
    for (std::size_t i = 0; i < c.words.size(); ++i) {
      const Word& w = s.words[i];
      std::string got = w.form + " " + w.lemma + " " + w.upos + " " + (w.feats.empty() ? "_" : w.feats);
      EXPECT_EQ(got, c.words[i]) << c.sentence;
    }
  }
}

TEST_F(UdView, UnknownWordsAreGuessedAndMarked) {
  Sentence s = line("kaN kiriinpiilTu");
  ASSERT_EQ(s.words.size(), 2u);
  EXPECT_FALSE(s.words[0].guessed);
  const Word& w = s.words[1];
  EXPECT_TRUE(w.guessed);
  EXPECT_EQ(primary_tag(w.analysis), "nul");  // the analyser's reading is kept
  EXPECT_TRUE(only_guessed(w.analysis));
  EXPECT_FALSE(only_guessed(s.words[0].analysis));
  EXPECT_EQ(w.upos, "PROPN");
  // No ending known: a bare noun of the word itself.
  Guess g = guess("qqzzx");
  EXPECT_EQ(g.primary, "nom");
  EXPECT_EQ(g.root, "qqzzx");
  std::string out;
  write_sentence(out, "1", s, Script::kRoman);
  EXPECT_NE(out.find("Guess=Yes"), std::string::npos) << out;
}

TEST_F(UdView, AuxiliaryFormAfterAnInfinitiveWhereverTheWordWasSeenBefore) {
  // paTTaal reads as a noun alone and as the auxiliary after an infinitive.
  // A view that remembers words gives every line what a view that does not
  // gives it, whichever lines it saw first.
  Analyser analyser = make_analyser(store_->lexicon, RuleSet::kExtended);
  View remembering(store_->lexicon, *classes_, Script::kRoman);
  for (std::string_view text : {"paTTaal", "ceyya paTTaal", "paTTaal ceyya paTTaal paTTaal",
                                "kaN paTTaal", "ceyya paTTaal ceyya paTTaal", "paTTaal"}) {
    Sentence got = remembering.analyse_line(analyser, text);
    Analyser fresh_analyser = make_analyser(store_->lexicon, RuleSet::kExtended);
    View fresh(store_->lexicon, *classes_, Script::kRoman);
    fresh.set_remember(false);
    Sentence want = fresh.analyse_line(fresh_analyser, text);
    ASSERT_EQ(got.words.size(), want.words.size()) << text;
    for (std::size_t i = 0; i < got.words.size(); ++i) {
      const Word& g = got.words[i];
      const Word& w = want.words[i];
      EXPECT_EQ(g.upos + " " + g.lemma + " " + g.feats, w.upos + " " + w.lemma + " " + w.feats)
          << text << " word " << i;
    }
  }
  Sentence s = line("ceyya paTTaal");
  ASSERT_EQ(s.words.size(), 2u);
  EXPECT_EQ(s.words[1].upos, "AUX");
  EXPECT_EQ(line("paTTaal").words.at(0).upos, "NOUN");
}

// Words of many roots under the same endings: the remembered annotations
// serve words that share tags and class but not their root, their letters
// or their guess, and must give each what a full annotation gives it.
TEST_F(UdView, RememberedAnnotationsAreThoseOfAFullAnnotation) {
  std::vector<std::string> roots;
  for (const char* file : {"noun", "tr", "intr", "adj", "adv", "pronoun", "particle", "num",
                           "everyday"}) {
    std::ifstream in(kData + "/lexicon/" + file + ".tsv");
    ASSERT_TRUE(in) << file;
    std::string line;
    for (std::size_t n = 0; std::getline(in, line);) {
      if (line.empty() || line[0] == '#' || line.starts_with("root\t")) continue;
      if (n++ % 40 == 0) roots.push_back(line.substr(0, line.find('\t')));
    }
  }
  ASSERT_GT(roots.size(), 800u);
  const char* const kEndings[] = {
      "", "kaL", "ai", "kaLai", "ukku", "kku", "il", "aal", "iTam", "uTan", "in", "atu", "aana",
      "aaka", "um", "ee", "aan", "aar", "aaL", "aarkaL", "ttaar", "ttaan", "kiRaar", "kiRaan",
      "kiRatu", "vaar", "vaan", "a", "ya", "iya", "iyac", "ndtu", "ttu", "i", "ndta", "tta",
      "vatu", "ppatu", "kkum", "kkiRaarkaL", "ppaTTatu", "kkoNTu", "vittaar", "aamal", "aatu",
  };
  std::vector<std::string> words = {"12-aam", "1992", "42", ".", ",", "\"", "COLUMN", "qqzzx",
                                    "xxngkaLai", "xyillai", "indtiya", "teeciyac", "enRu",
                                    "ena", "enRa", "avarkaL", "avaLai", "ndaan", "atu"};
  for (const std::string& root : roots)
    for (const char* ending : kEndings) words.push_back(root + ending);

  Analyser analyser = make_analyser(store_->lexicon, RuleSet::kExtended);
  View remembering(store_->lexicon, *classes_, Script::kRoman);
  View full(store_->lexicon, *classes_, Script::kRoman);
  full.set_annotation_memo(false);
  const auto annotated = [&](const View& view, const std::string& token) {
    std::vector<Word> one(1);
    Word& w = one[0];
    w.roman = token;
    w.analysis = analyser.analyse_token(token);
    w.foreign = foreign_word(token);
    view.annotate(one);
    return w.upos + " " + w.feats + " " + w.lemma + (w.guessed ? " guessed" : "");
  };
  std::size_t differ = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::string& token : words) {
      const std::string got = annotated(remembering, token), want = annotated(full, token);
      if (got != want && ++differ <= 20) ADD_FAILURE() << token << ": " << got << " != " << want;
    }
  }
  EXPECT_EQ(differ, 0u) << "of " << 2 * words.size() << " words";
}

TEST(Guess, LongestEndingThatLeavesARoot) {
  struct Case {
    std::string_view word;
    std::string_view primary, root;
    std::vector<std::string> tags;
  } cases[] = {
      {"xxngkaLai", "acc", "xxm", {"noun", "pl"}},  // ngkaLai over kaLai
      {"ngkaLai", "acc", "ng", {"noun", "pl"}},      // never the whole word
      {"xyillai", "noun", "xy", {"exist.neg"}},      // yillai would leave "x" alone
      {"kkaLai", "nom", "kkaLai", {}},               // and kaLai "k": no ending fits
      {"a", "nom", "a", {}},
      {"", "nom", "", {}},
  };
  for (const Case& c : cases) {
    Guess g = guess(c.word);
    EXPECT_EQ(g.primary, c.primary) << c.word;
    EXPECT_EQ(g.root, c.root) << c.word;
    EXPECT_EQ(g.tags, c.tags) << c.word;
  }
}

TEST(Feats, SortedByNameWithoutRegardToCase) {
  Feats f("Tense=Past|case=Nom|Bad|=x|y=|Animacy=Anim");
  EXPECT_EQ(f.str(), "Animacy=Anim|case=Nom|Tense=Past");
  f.set("Tense", "Fut");
  f.erase("case");
  EXPECT_EQ(f.str(), "Animacy=Anim|Tense=Fut");
  // More names than a word has: the pairs move to the heap and back.
  const std::string many = "A1=a|B2=b|C3=c|D4=d|E5=e|F6=f|G7=g|H8=h|I9=i|J10=j|K11=k|L12=l|"
                           "M13=m|N14=n|O15=o|P16=p|Q17=q|R18=r";
  Feats m(many);
  EXPECT_EQ(m.str(), many);
  EXPECT_EQ(m.get("R18"), "r");
  m.erase("Q17");
  m.erase("R18");
  m.erase("A1");
  m.set("Z", "z");
  EXPECT_EQ(m.str(), many.substr(5, many.size() - 5 - 12) + "|Z=z");
  Feats copy;
  copy.set("C3", "old");
  copy.set_all(m);
  EXPECT_EQ(copy.str(), m.str());
}

TEST(Pieces, TamilLettersAsciiAndOtherCharacters) {
  using K = PieceKind;
  struct Case {
    std::string_view line;
    std::vector<Piece> pieces;
  } cases[] = {
      {"kaN pen", {{K::kRoman, 0, 7}}},
      {"\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d", {{K::kTamil, 0, 9}}},
      // A joiner is part of the Tamil piece; a curly quote a piece of its own.
      {"\xe0\xae\x95\xe2\x80\x8d\xe0\xae\x95 x", {{K::kTamil, 0, 9}, {K::kRoman, 9, 11}}},
      {"a\xe2\x80\x9c\xe2\x80\x9d\xe0\xae\x95",
       {{K::kRoman, 0, 1}, {K::kChar, 1, 4}, {K::kChar, 4, 7}, {K::kTamil, 7, 10}}},
      // Broken UTF-8 is bytes of the romanized piece: a Tamil lead cut off,
      // a lead without its last byte, a surrogate.
      {"x\xe0\xae", {{K::kRoman, 0, 3}}},
      {"\xe0\xae\x41\xe0\xae\x95", {{K::kRoman, 0, 3}, {K::kTamil, 3, 6}}},
      {"\xed\xa0\x80", {{K::kRoman, 0, 3}}},
      // Points of the Tamil block the romanization leaves as they are (an
      // unassigned one, OM, the anusvara) are characters of their own; a
      // number in Tamil digits is one piece.
      {"\xe0\xaf\xbf\xe0\xa0\x80", {{K::kChar, 0, 3}, {K::kChar, 3, 6}}},
      {"\xe0\xae\x95\xe0\xaf\x90\xe0\xae\x82",
       {{K::kTamil, 0, 3}, {K::kChar, 3, 6}, {K::kChar, 6, 9}}},
      {"\xe0\xae\x95\xe0\xaf\xa7\xe0\xaf\xa8 \xe0\xaf\xa9",
       {{K::kTamil, 0, 3}, {K::kChar, 3, 9}, {K::kRoman, 9, 10}, {K::kChar, 10, 13}}},
      // A joiner ending a word is part of it; one after a blank or a Latin
      // letter is a character of its own.
      {"\xe0\xae\x95\xe2\x80\x8c \xe2\x80\x8c",
       {{K::kTamil, 0, 6}, {K::kRoman, 6, 7}, {K::kChar, 7, 10}}},
      {"a\xe2\x80\x8d\xe0\xae\x95", {{K::kRoman, 0, 1}, {K::kChar, 1, 4}, {K::kTamil, 4, 7}}},
      // A sign after a joiner reads as it would without it; a sign after a
      // sign or a vowel, or starting a piece, is a character of its own.
      {"\xe0\xae\x95\xe2\x80\x8c\xe0\xaf\x8d", {{K::kTamil, 0, 9}}},
      {"\xe0\xae\x95\xe0\xae\xbe\xe0\xae\xbe", {{K::kTamil, 0, 6}, {K::kChar, 6, 9}}},
      {"\xe0\xae\x85\xe0\xae\xbe \xe0\xaf\x8d",
       {{K::kTamil, 0, 3}, {K::kChar, 3, 6}, {K::kRoman, 6, 7}, {K::kChar, 7, 10}}},
      // Vowels written in two parts: ko, koo, kau, au.
      {"\xe0\xae\x95\xe0\xaf\x86\xe0\xae\xbe\xe0\xae\x95\xe0\xaf\x87\xe0\xae\xbe"
       "\xe0\xae\x95\xe0\xaf\x86\xe0\xaf\x97\xe0\xae\x92\xe0\xaf\x97",
       {{K::kTamil, 0, 33}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<Piece> got = pieces_of(c.line);
    ASSERT_EQ(got.size(), c.pieces.size()) << testing::PrintToString(c.line);
    for (std::size_t i = 0; i < got.size(); ++i) {
      const std::string where = testing::PrintToString(c.line) + " piece " + std::to_string(i);
      EXPECT_EQ(got[i].kind, c.pieces[i].kind) << where;
      EXPECT_EQ(got[i].begin, c.pieces[i].begin) << where;
      EXPECT_EQ(got[i].end, c.pieces[i].end) << where;
    }
  }
}

TEST(Pieces, TamilLettersOnly) {
  struct Case {
    std::string_view text;
    bool letters_only;
  } cases[] = {
      {"\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d", true},
      {"\xe0\xaf\xbf", true},
      {"\xe0\xae\x95\xe2\x80\x8d\xe0\xae\x95", false},  // a joiner
      {"\xe0\xae\x95x", false},
      {"\xe0\xae", false},
      {"\xe0\xae\x41", false},
      {"\xe0\xa0\x80", false},  // another block
      {"", false},
      // Words long enough to be read two letters at a time, the odd one
      // at each place.
      {"\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d", true},
      {"\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d\xe0\xae\x95\xe0\xae\xa3\xe0\xa0\x8d", false},
      {"\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x4d", false},
      {"\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d" "abc" "\xe0\xae\xa3\xe0\xaf\x8d", false},
      {"\xe0\xae\x95\xe0\xae\xa3\xe1\xaf\x8d\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d", false},
      {"\xe0\xae\x95\xe0\xad\xa3\xe0\xaf\x8d\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tamil_letters_only(c.text), c.letters_only) << testing::PrintToString(c.text);
}

TEST(Composed, VowelsInTwoPartsBecomeOne) {
  struct Case {
    std::string_view text, composed;
  } cases[] = {
      {"\u0b95\u0bc6\u0bbe\u0b9f\u0bc1", "\u0b95\u0bca\u0b9f\u0bc1"},  // ko
      {"\u0b95\u0bc7\u0bbe", "\u0b95\u0bcb"},                          // koo
      {"\u0b95\u0bc6\u0bd7", "\u0b95\u0bcc"},                          // kau
      {"\u0b92\u0bd7\u0bb5\u0bc8", "\u0b94\u0bb5\u0bc8"},                // au
      {"\u0b95\u0bbe\u0bbe", "\u0b95\u0bbe\u0bbe"},                    // aa twice: as it is
      {"\u0b95\u0bc6\u200c\u0bbe", "\u0b95\u0bc6\u200c\u0bbe"},        // a joiner between
      {"\u0b95\u0bc6", "\u0b95\u0bc6"},                                // a first part at the end
      {"\u0bbe", "\u0bbe"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // Appended after what is there.
    std::string out = "x", want = "x";
    append_composed(out, c.text);
    want.append(c.composed);
    EXPECT_EQ(out, want) << testing::PrintToString(c.text);
  }
}

TEST(ForeignWord, LettersTheRomanizationDoesNotUse) {
  struct Case {
    std::string_view token;
    bool foreign;
  } cases[] = {
      {"kaN", false},   {"TNRL", false}, {"COLUMN", true}, {"Dosa", true},  {"bus", true},
      {"fax", true},    {"window", true}, {"ndaan", false}, {"dosa", true}, {"nga", false},
      {"ga", true},     {"vazhi", false}, {"az", true},     {"zebra", true}, {"1992", false},
      {"kaN-x", true},  {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(foreign_word(c.token), c.foreign) << c.token;
}

TEST_F(UdView, CharactersStayWholeAndTextIsInTheScriptOfTheForms) {
  // Curly quotes and a dash are tokens of their own, not bytes glued to a
  // word; a Latin word that is not romanized Tamil stays as written; the
  // text is the Tamil line.
  const std::string out = conllu("\xe2\x80\x9c" "kaN\xe2\x80\x9d \xe2\x80\x94 COLUMN", Script::kTamil);
  EXPECT_EQ(out,
            "# sent_id = 7\n"
            "# text = \xe2\x80\x9c\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d\xe2\x80\x9d \xe2\x80\x94 COLUMN\n"
            "1\t\xe2\x80\x9c\t\xe2\x80\x9c\tPUNCT\tnul\tPunctType=Comm\t_\t_\t_\tSpaceAfter=No\n"
            "2\t\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d\t\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d\tNOUN\tnom\t"
            "Case=Nom|Gender=Neut|Number=Sing|Person=3\t_\t_\t_\tTranslit=kaN|LTranslit=kaN|"
            "SpaceAfter=No\n"
            "3\t\xe2\x80\x9d\t\xe2\x80\x9d\tPUNCT\tnul\tPunctType=Comm\t_\t_\t_\t_\n"
            "4\t\xe2\x80\x94\t\xe2\x80\x94\tPUNCT\tnul\tPunctType=Comm\t_\t_\t_\t_\n"
            "5\tCOLUMN\tCOLUMN\tPROPN\tnul\tCase=Nom|Gender=Neut|Number=Sing|Person=3\t_\t_\t_\t_\n\n");
  // In a Tamil line every Latin word is foreign; the Tamil words keep their
  // own letters in both scripts' forms, romanized under roman.
  Sentence s = line("\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d pen", Script::kTamil);
  ASSERT_EQ(s.words.size(), 2u);
  EXPECT_EQ(s.words[0].form, "\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d");
  EXPECT_EQ(s.words[1].form, "pen");
  EXPECT_TRUE(s.words[1].foreign);
  s = line("\xe0\xae\x95\xe0\xae\xa3\xe0\xaf\x8d pen", Script::kRoman);
  EXPECT_EQ(s.text, "kaN pen");
}

TEST_F(UdView, NoCharacterOfTheTamilBlockIsCutIntoBytes) {
  // Each point of the Tamil block and each joiner, after a letter and
  // alone, in both scripts: every field stays UTF-8, and a point the
  // romanization leaves as it is comes out whole as a token of its own.
  std::vector<char32_t> points = {0x200C, 0x200D};
  for (char32_t c = 0x0B80; c <= 0x0BFF; ++c) points.push_back(c);
  for (char32_t c : points) {
    std::string ch;
    utf8::encode(c, ch);
    for (Script script : {Script::kRoman, Script::kTamil}) {
      for (const std::string& text : {"\xe0\xae\x95" + ch + " COLUMN", ch + " COLUMN"}) {
        const std::string out = conllu(text, script);
        EXPECT_TRUE(utf8::valid(out)) << std::hex << static_cast<std::uint32_t>(c) << " in " << testing::PrintToString(text);
        // No byte read as a Latin-1 character: no C1 control, no Latin
        // letter with a mark.
        for (std::size_t i = 0; i < out.size();) {
          utf8::CodePoint cp = utf8::decode(out, i);
          if (!cp.valid) break;
          EXPECT_FALSE(cp.code >= 0x80 && cp.code <= 0xFF) << std::hex << static_cast<std::uint32_t>(c) << ": " << out;
          i += cp.len;
        }
        Sentence s = line(text, script);
        for (const Word& w : s.words) {
          // Under the Tamil script a form is the text as written.
          if (script == Script::kTamil) {
            EXPECT_NE(text.find(w.form), std::string::npos) << std::hex << static_cast<std::uint32_t>(c) << ": " << w.form;
          }
          EXPECT_TRUE(utf8::valid(w.lemma)) << std::hex << static_cast<std::uint32_t>(c);
        }
      }
    }
  }
  // Tamil digits are a number; a joiner inside a word leaves it one word.
  Sentence s = line("\xe0\xaf\xa7\xe0\xaf\xa8 \xe0\xae\x95\xe0\xaf\x8d\xe2\x80\x8c\xe0\xae\xb7", Script::kTamil);
  ASSERT_EQ(s.words.size(), 2u);
  EXPECT_EQ(s.words[0].form, "\xe0\xaf\xa7\xe0\xaf\xa8");
  EXPECT_EQ(s.words[0].upos, "NUM");
  EXPECT_EQ(s.words[1].form, "\xe0\xae\x95\xe0\xaf\x8d\xe2\x80\x8c\xe0\xae\xb7");
  EXPECT_EQ(s.words[1].roman, "ksha");
}

TEST(Conllu, PlainFieldsNeedNoChange) {
  struct Case {
    std::string_view text;
    bool plain;
  } cases[] = {
      {"ndaan", true},
      {"kaNiniyaip payanpaTuttukiRaarkaL", true},  // longer than a load
      {"kaNiniyaip payanpaTuttukiRaarkaL\t", false},
      {"a\tb", false},
      {"x\r", false},
      {"\n", false},
      {"\x01", true},  // a control byte is a character of its own
      {"ab\xff", false},
      {"kaNiniyaip payanpaTuttukiRaar\xe0\xae", false},
      {"\xe0\xae\x95", true},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plain_field(c.text), c.plain) << testing::PrintToString(c.text);
}

TEST(Conllu, MiscValuesAreEscaped) {
  std::string misc;
  add_misc(misc, "Translit", "a|b=c\\");
  add_misc(misc, "Guess", "Yes");
  EXPECT_EQ(misc, "Translit=a\\pb\\ec\\\\|Guess=Yes");
}

TEST_F(UdView, TokenisedInputKeepsAllButTheFieldsItFills) {
  Analyser analyser = make_analyser(store_->lexicon, RuleSet::kExtended);
  View view(store_->lexicon, *classes_, Script::kRoman);
  ConlluTagger tagger(view, analyser);
  const std::vector<std::string> in = {
      "# sent_id = a-1",
      "# text = avar viiTTilum vandtaar",
      "1\tavar\t_\t_\t_\t_\t3\tnsubj\t_\t_",
      "2-3\tviiTTilum\t_\t_\t_\t_\t_\t_\t_\t_",
      "2\tviiTTil\t_\t_\t_\t_\t3\tobl\t_\t_",
      "3\tum\t_\t_\t_\t_\t2\tadvmod\t_\t_",
      "3.1\tx\t_\t_\t_\t_\t_\t_\t_\t_",
      "4\tvandtaar\t_\t_\t_\t_\t0\troot\t_\tSpaceAfter=No",
      "",
  };
  std::string out, error;
  for (const std::string& l : in) ASSERT_TRUE(tagger.line(l, out, error)) << error;
  tagger.finish(out);
  EXPECT_EQ(out,
            "# sent_id = a-1\n"
            "# text = avar viiTTilum vandtaar\n"
            "1\tavar\tavar\tPRON\tnom\tCase=Nom|Gender=Com|Number=Sing|Person=3|Polite=Form|"
            "PronType=Prs\t3\tnsubj\t_\t_\n"
            "2-3\tviiTTilum\t_\t_\t_\t_\t_\t_\t_\t_\n"
            "2\tviiTTil\tviiTu\tNOUN\tloc\tCase=Loc|Gender=Neut|Number=Sing|Person=3\t3\tobl\t_\t_\n"
            "3\tum\tum\tPART\t_\t_\t2\tadvmod\t_\t_\n"
            "3.1\tx\t_\t_\t_\t_\t_\t_\t_\t_\n"
            "4\tvandtaar\tvaa\tVERB\tpa\tGender=Com|Mood=Ind|Number=Sing|Person=3|Polarity=Pos|"
            "Polite=Form|Tense=Past|VerbForm=Fin|Voice=Act\t0\troot\t_\tSpaceAfter=No\n\n");
  EXPECT_FALSE(tagger.line("5\tonly\tthree", out, error));
  EXPECT_EQ(error, "line 10: a word line needs 10 fields, not 3");
  // An ID too long for any count of words is kept as it stands.
  out.clear();
  const std::string huge = "99999999999999999999\tkaN\t_\t_\t_\t_\t_\t_\t_\t_";
  ASSERT_TRUE(tagger.line(huge, out, error));
  tagger.finish(out);
  EXPECT_EQ(out, huge + "\n\n");
}

TEST(WordClasses, ParseNamesTheBadLine) {
  std::string error;
  EXPECT_FALSE(WordClasses::parse("# c\nkaN\tnoun\n", "wc.dat", error));
  EXPECT_EQ(error, "wc.dat:2: expected root, category and UPOS");
  std::optional<WordClasses> c = WordClasses::parse("avar\tnoun\tPRON\tPerson=3\t\n", "wc", error);
  ASSERT_TRUE(c);
  ASSERT_NE(c->find("avar", "noun"), nullptr);
  EXPECT_EQ(c->find("avar", "noun")->feats, "Person=3");
  EXPECT_EQ(c->find("avar", "adv"), nullptr);
  EXPECT_NE(c->find("avar"), nullptr);
  // A root's class is that of its first category, as last set; a key
  // longer than most is found as well.
  const std::string long_root(80, 'k');
  c = WordClasses::parse("paTi\tadv\tADV\t\t\n"
                         "paTi\ttr\tVERB\t\t\n"
                         "paTi\tadv\tADP\tAdpType=Post\t\n" +
                             long_root + "\tnoun\tNOUN\t\t\n"
                                         "x\tnoun\tNOUN\n"
                                         "y\tnoun\tPRON\tPerson=1\ty\tmore\n",
                         "wc", error);
  ASSERT_TRUE(c) << error;
  ASSERT_NE(c->find("paTi"), nullptr);
  EXPECT_EQ(c->find("paTi")->upos, "ADP");
  EXPECT_EQ(c->find("paTi", "tr")->upos, "VERB");
  ASSERT_NE(c->find(long_root, "noun"), nullptr);
  EXPECT_EQ(c->find(long_root, "noun")->upos, "NOUN");
  EXPECT_EQ(c->find(long_root, "adv"), nullptr);
  // Three fields are enough; fields after the fifth are ignored.
  ASSERT_NE(c->find("x", "noun"), nullptr);
  EXPECT_EQ(c->find("x", "noun")->feats, "");
  ASSERT_NE(c->find("y"), nullptr);
  EXPECT_EQ(c->find("y")->lemma, "y");
  EXPECT_EQ(c->find("y")->feats, "Person=1");
}

}  // namespace
}  // namespace tamil::ud
