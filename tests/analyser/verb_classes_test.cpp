#include "analyser/verbs/verb_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analyser/verbs/verbs.h"
#include "rule_fields.h"
#include "verb_lexicon.h"

namespace tamil {
namespace {

using testing::make_lexicon;
using testing::verb_lexicon;
using test::kFails;
using test::RuleCase;

std::string or_fail(const std::optional<std::string>& s) { return s ? *s : "<fail>"; }

// Every stem the builder offers when the caller rejects each one.
std::vector<std::string> all_offered(const Lexicon& lex, StemKind kind, std::string_view root) {
  std::vector<std::string> out;
  for_each_stem(lex, kind, root, [&](std::string_view s) {
    out.emplace_back(s);
    return false;
  });
  return out;
}

struct ClassCase {
  const char* root;
  const char* cls;
  const char* past;
  const char* future;
  const char* infinitive;
  const char* participle;
  const char* future_neuter;
};

// One root per class code (two for "2c" and "3b"), each alone in its lexicon.
constexpr ClassCase kClassCases[] = {
    {"cey", "1", "ceyt", "ceyv", "ceyya", "ceytu", "ceyyum"},
    {"aaL", "1a", "aaNT", "aaLv", "aaLa", "aaNTu", "aaLum"},
    {"kol", "1b", "konR", "kolv", "kolla", "konRu", "kollum"},
    {"azhu", "1c", "azhut", "azhuv", "azha", "azhndtu", "azhum"},
    {"aRi", "2", "aRindt", "aRiv", "aRiya", "aRindtu", "aRiyum"},
    {"vizhu", "2a", "vizhundt", "vizhuuv", "vizha", "vizhntu", "vizhum"},
    {"vaLar", "2b", "vaLarndt", "vaLarv", "vaLara", "vaLarndtu", "vaLarum"},
    {"veeku", "2c", "vendt", "veekuv", "veeka", "vendtu", "veekum"},
    {"ndooku", "2c", "ndondt", "ndookuv", "ndooka", "ndondtu", "ndookum"},
    {"taa", "2d", "tandt", "taruv", "tara", "tandtu", "tarum"},
    {"vaa", "2d", "vandt", "varuv", "vara", "vandtu", "varum"},
    {"peecu", "3", "peecin", "peecuv", "peeca", "peeci", "peecum"},
    {"col", "3a", "conn", "colv", "colla", "colli", "collum"},
    {"aaku", "3b", "aan", "aakuv", "aaka", "aay", "aakum"},
    {"poo", "3b", "poon", "poov", "pooka", "pooy", "pookum"},
    {"cuTu", "4", "cuTT", "cuTuv", "cuTa", "cuTTu", "cuTum"},
    {"peRu", "4a", "peRR", "peRuv", "peRa", "peRRu", "peRum"},
    {"uN", "5", "uNT", "uNp", "uNNa", "uNTu", "uNNum"},
    {"kaaN", "5a", "kaNT", "kaaNp", "kaaNa", "kaNTu", "kaaNum"},
    {"tin", "5b", "tinR", "tinp", "tinnka", "tinRu", "tinnkum"},
    {"keeL", "5c", "keeTT", "keeTp", "keeTka", "keeTTu", "keeTkum"},
    {"kal", "5d", "kaRR", "kaRp", "kaRka", "kaRRu", "kaRkum"},
    {"ndil", "5e", "ndinR", "ndiRp", "ndiRka", "ndinRu", "ndiRkum"},
    {"cel", "5f", "cenR", "celv", "cella", "cenRu", "cellum"},
    {"viL", "5g", "viNT", "viLv", "viLLa", "vinTu", "viLLum"},
    {"paar", "6", "paartt", "paarpp", "paarkka", "paarttu", "paarkkum"},
    {"ndaTa", "7", "ndaTandt", "ndaTapp", "ndaTakka", "ndaTandtu", "ndaTakkum"},
};

TEST(VerbClasses, EveryClassBuildsItsFiveStems) {
  for (const ClassCase& c : kClassCases) {
    auto lex = make_lexicon({{c.root, "tr", c.cls}});
    SCOPED_TRACE(std::string(c.root) + " " + c.cls);
    EXPECT_EQ(or_fail(past_stem(*lex, c.root)), c.past);
    EXPECT_EQ(or_fail(future_stem(*lex, c.root)), c.future);
    EXPECT_EQ(or_fail(infinitive(*lex, c.root)), c.infinitive);
    EXPECT_EQ(or_fail(verbal_participle(*lex, c.root)), c.participle);
    EXPECT_EQ(or_fail(future_neuter(*lex, c.root)), c.future_neuter);
  }
}

// offers_stem answers as a search of the built stems: every stem offered
// (also one after a rejected row or entry), and no other text: one piece
// short or long, another piece's text, the empty text.
TEST(VerbClasses, OffersStemAnswersAsTheBuiltStems) {
  const StemKind kKinds[] = {StemKind::kPast, StemKind::kFuture, StemKind::kInfinitive,
                             StemKind::kParticiple, StemKind::kFutureNeuter};
  auto check = [&](const Lexicon& lex, std::string_view root) {
    for (StemKind kind : kKinds) {
      const std::vector<std::string> offered = all_offered(lex, kind, root);
      std::vector<std::string> texts = offered;
      for (const std::string& s : offered) {
        texts.push_back(s + "u");
        texts.push_back(s.substr(0, s.size() - 1));
      }
      texts.push_back(std::string(root));
      texts.push_back("");
      for (const std::string& t : texts) {
        const bool built = std::find(offered.begin(), offered.end(), t) != offered.end();
        EXPECT_EQ(offers_stem(lex, kind, root, t), built)
            << root << " " << static_cast<int>(kind) << " " << t;
      }
    }
  };
  for (const ClassCase& c : kClassCases) check(*make_lexicon({{c.root, "tr", c.cls}}), c.root);
  check(*make_lexicon({{"veeku", "intr", "2c"}, {"veeku", "tr", "1"}}), "veeku");
  check(*make_lexicon({{"cey", "noun", "1"}, {"cey", "tr", "6"}}), "cey");
  check(*make_lexicon({{"uN", "tr", "2c"}, {"uN", "tr", "5"}}), "uN");
}

TEST(VerbClasses, UnknownRootsClassesAndImpossibleSplitsGiveNothing) {
  // The rows of a code are found by its first two bytes: "2B" shares them
  // with "1a", "1ab" and "1" begin like codes of the table, and none is one.
  auto lex = make_lexicon({{"maram", "noun", "atu"}, {"x", "tr", "9"}, {"N", "tr", "5a"},
                           {"ku", "tr", "2c"}, {"aaL", "tr", "2B"}, {"kol", "tr", "1ab"},
                           {"cey", "tr", ""}});
  for (const char* root : {"maram", "x", "N", "ku", "aaL", "kol", "cey", "absent"}) {
    EXPECT_FALSE(past_stem(*lex, root)) << root;
    EXPECT_FALSE(future_stem(*lex, root)) << root;
    EXPECT_FALSE(infinitive(*lex, root)) << root;
  }
}

TEST(VerbClasses, SecondTwoCRowIsOfferedAfterTheFirstIsRejected) {
  auto lex = make_lexicon({{"veeku", "intr", "2c"}, {"veeku", "tr", "1"}});
  EXPECT_EQ(all_offered(*lex, StemKind::kInfinitive, "veeku"),
            (std::vector<std::string>{"veeka", "veoka", "veekuya"}));
  EXPECT_EQ(all_offered(*lex, StemKind::kParticiple, "veeku"),
            (std::vector<std::string>{"vendtu", "vendtu", "veekutu"}));
  EXPECT_EQ(all_offered(*lex, StemKind::kFutureNeuter, "veeku"),
            (std::vector<std::string>{"veekum", "veokum", "veekuyum"}));
  // The final builders offer one stem only.
  EXPECT_EQ(all_offered(*lex, StemKind::kPast, "veeku"), (std::vector<std::string>{"vendt"}));
  EXPECT_EQ(all_offered(*lex, StemKind::kFuture, "veeku"), (std::vector<std::string>{"veekuv"}));
}

TEST(VerbClasses, AakuRowHidesThePlainThreeBRow) {
  auto lex = make_lexicon({{"aaku", "intr", "3b"}});
  EXPECT_EQ(all_offered(*lex, StemKind::kPast, "aaku"), (std::vector<std::string>{"aan"}));
  EXPECT_EQ(all_offered(*lex, StemKind::kInfinitive, "aaku"), (std::vector<std::string>{"aaka"}));
}

TEST(VerbClasses, EveryEntryFeedsTheTableButFutureUsesTheFirstVerbEntry) {
  // A noun whose termination has no row is passed over.
  auto lex = make_lexicon({{"paar", "noun", "atu"}, {"paar", "tr", "6"}});
  EXPECT_EQ(or_fail(past_stem(*lex, "paar")), "paartt");
  EXPECT_EQ(or_fail(infinitive(*lex, "paar")), "paarkka");
  EXPECT_EQ(or_fail(future_stem(*lex, "paar")), "paarpp");

  // A non-verb entry whose class has a row still gives the past, but never
  // the future.
  auto mixed = make_lexicon({{"cey", "noun", "1"}, {"cey", "tr", "6"}});
  EXPECT_EQ(or_fail(past_stem(*mixed, "cey")), "ceyt");
  EXPECT_EQ(or_fail(infinitive(*mixed, "cey")), "ceyya");
  EXPECT_EQ(or_fail(future_stem(*mixed, "cey")), "ceypp");
  EXPECT_EQ(all_offered(*mixed, StemKind::kInfinitive, "cey"),
            (std::vector<std::string>{"ceyya", "ceykka"}));

  // Only the first verb entry counts for the future, even when its class has no row.
  auto unknown_first = make_lexicon({{"cey", "tr", "9"}, {"cey", "tr", "1"}});
  EXPECT_FALSE(future_stem(*unknown_first, "cey"));
  EXPECT_EQ(or_fail(past_stem(*unknown_first, "cey")), "ceyt");

  // An entry whose row cannot split the root gives no stem: the past and the
  // infinitive go on to the next entry, the future stays with the first.
  auto short_first = make_lexicon({{"uN", "tr", "2c"}, {"uN", "tr", "5"}});
  EXPECT_EQ(or_fail(past_stem(*short_first, "uN")), "uNT");
  EXPECT_EQ(or_fail(infinitive(*short_first, "uN")), "uNNa");
  EXPECT_FALSE(future_stem(*short_first, "uN"));
}

TEST(VerbClasses, RootFromStemRulesWithoutLexicon) {
  auto lex = make_lexicon({});
  // [root] proposed for each stem.
  const RuleCase kCases[] = {
      {{"viTT"}, {{"viTu"}}},    {{"koNT"}, {{"koL"}}},      {{"kaNT"}, {{"kaaN"}}},
      {{"aaNT"}, {{"aaL"}}},     {{"ndinR"}, {{"ndiiL"}}},   {{"tari"}, {{"taa"}}},
      {{"varuv"}, {{"vaa"}}},  // rule 2 before rule 3
      {{"peecin"}, {{"peecu"}}}, {{"peecina"}, {{"peecu"}}}, {{"ooTiya"}, {{"ooTu"}}},
      {{"aaTi"}, {{"aaTu"}}},    {{"vandi"}, {{"vandu"}}},  // rule 3 before rule 4
      {{"conn"}, {{"col"}}},     {{"keeTT"}, {{"keeL"}}},    {{"cenR"}, {{"cel"}}},
      {{"vandt"}, {{"vaa"}}},    {{"tandt"}, {{"taa"}}},     {{"vendt"}, {{"veeku"}}},
      {{"konR"}, {{"kol"}}},     {{"uruNT"}, {{"uruL"}}},    {{"ndinRa"}, {{"ndiiL"}}},
      {{"ndiRk"}, {{"ndiiL"}}},  // rule 2 takes every "ndi"
      {{"paTT"}, {{"paTu"}}},    {{"oTa"}, {{"oTu"}}},       {{"Ta"}, {{"Tu"}}},  // rule 5
      {{"ki"}, {{"ku"}}},        {{"i"}, {{"u"}}},                                // short stems
      {{"xy"}, kFails},          {{"vaa"}, kFails},          {{""}, kFails},
      {{"paTTu"}, kFails},
  };
  test::check_rule_cases(
      kCases, [&](const test::Fields& in) { return test::fields(root_from_stem(*lex, in[0])); });
}

// Inside a scope, the first verb root that begins a stem is taken from the
// stems asked for before when they begin it or it begins them; the answer
// is the one without the scope: a longer stem whose further bytes make a
// root of earlier rank, or a verb of the other category, a shorter one cut
// before the root found, more stems than the scope keeps, a stem longer
// than it keeps, the empty stem.
TEST(VerbClasses, RootFromStemInAScopeAnswersAsWithout) {
  auto lex = make_lexicon({{"kuRippiTu", "intr", "4"},
                           {"kuRi", "tr", "2"},
                           {"kuRipp", "tr", "6"},
                           {"ku", "intr", "1"},
                           {"kuRippiTTa", "noun", ""},
                           {"paar", "tr", "6"},
                           {"", "tr", "1"}});
  auto plain = make_lexicon({{"kuRippiTu", "intr", "4"}, {"kuRi", "tr", "2"}, {"ku", "intr", "1"}});
  const std::string kLong(VerbPrefixScope::kLongest + 3, 'k');
  const std::string kStems[] = {"kuRippiTTa", "kuR", "kuRippiTu", "kuRipp", "kuRippiTTaan", "k",
                                "ku",         "kuRi", "kuRippi", "paartt", "paar", "pa", "",
                                kLong,        "kuRippiTTa", "kuRippiTuv", "kuRippiTu", "kuRipp", "x"};
  for (const Lexicon* l : {lex.get(), plain.get()}) {
    std::vector<std::string> without;
    for (const std::string& stem : kStems) without.push_back(or_fail(root_from_stem(*l, stem)));
    const VerbPrefixScope scope(*l);
    for (std::size_t i = 0; i < std::size(kStems); ++i)
      EXPECT_EQ(or_fail(root_from_stem(*l, kStems[i])), without[i]) << kStems[i];
    // A scope over another lexicon leaves this one's answers alone.
    const VerbPrefixScope other(*plain);
    EXPECT_EQ(or_fail(root_from_stem(*lex, "kuRippiTTa")), "kuRi");
  }
}

TEST(VerbClasses, RootFromStemTakesTheFirstVerbRootInLexiconOrder) {
  auto lex = make_lexicon({{"po", "intr", "1"},
                           {"pa", "tr", "1"},
                           {"paar", "tr", "6"},
                           {"poo", "tr", "3b"},
                           {"paarkka", "noun", ""}});
  EXPECT_EQ(or_fail(root_from_stem(*lex, "paartt")), "pa");  // first, not longest
  EXPECT_EQ(or_fail(root_from_stem(*lex, "poon")), "poo");   // "tr" before "intr"
  EXPECT_EQ(or_fail(root_from_stem(*lex, "pokiR")), "po");
  EXPECT_EQ(or_fail(root_from_stem(*lex, "pa")), "pa");      // the root may be the whole stem
  // The commitment holds even when the rebuilt stem then fails: "paartt" is
  // the past of "paar", but "pa" was proposed.
  EXPECT_FALSE(recognise_past(*lex, "paartt"));
  // Irregular stems only when no lexicon verb begins the stem.
  auto vi = make_lexicon({{"vi", "tr", "1"}, {"viTu", "tr", "4"}});
  EXPECT_EQ(or_fail(root_from_stem(*vi, "viTT")), "vi");
}

struct Recogniser {
  std::string_view name;
  std::optional<std::string> (*recognise)(const Lexicon&, std::string_view);
};
constexpr Recogniser kRecognisers[] = {
    {"present", recognise_present},
    {"past", recognise_past},
    {"future", recognise_future},
    {"infinitive", recognise_infinitive},
    {"participle", recognise_participle},
    {"past adjectival", recognise_past_adjectival},
    {"present adjectival", recognise_present_adjectival},
    {"negative present", recognise_negative_present},
    {"future neuter", recognise_future_neuter},
    {"future adjectival", recognise_future_adjectival},
    {"aatu", recognise_aatu},
};

TEST(VerbClasses, RecognisersWithTheVerbLexicon) {
  auto lex = verb_lexicon();
  // [root] that the named recogniser finds for each stem.
  const RuleCase kCases[] = {
      {{"present", "ceykiR"}, {{"cey"}}},
      {{"present", "ceykinR"}, {{"cey"}}},
      {{"present", "paTittukkoNTirukkiR"}, kFails},
      {{"present", "ceyt"}, kFails},
      {{"past", "ceyt"}, {{"cey"}}},
      {{"past", "conn"}, {{"col"}}},
      {{"past", "vandt"}, {{"vaa"}}},
      {{"past", "tandt"}, {{"taa"}}},
      {{"past", "kaNT"}, {{"kaaN"}}},
      {{"past", "poon"}, {{"poo"}}},
      {{"past", "aan"}, kFails},  // no rule proposes "aaku" for it
      {{"past", "peecin"}, {{"peecu"}}},
      {{"past", "viTT"}, {{"viTu"}}},
      {{"past", "ceyv"}, kFails},
      {{"past", "ceytukkoNT"}, kFails},
      {{"future", "ceyv"}, {{"cey"}}},
      {{"future", "varuv"}, {{"vaa"}}},
      {{"future", "paarpp"}, {{"paar"}}},
      {{"future", "ceyt"}, kFails},
      {{"infinitive", "paarkka"}, {{"paar"}}},
      {{"infinitive", "ceyya"}, {{"cey"}}},
      {{"infinitive", "vara"}, {{"vaa"}}},
      {{"infinitive", "veeka"}, {{"veeku"}}},
      {{"infinitive", "ndooka"}, {{"ndooku"}}},
      {{"infinitive", "peeca"}, {{"peecu"}}},  // by (b)
      {{"infinitive", "paTa"}, {{"paTu"}}},
      {{"infinitive", "ceyy"}, kFails},
      {{"infinitive", ""}, kFails},
      {{"participle", "colli"}, {{"col"}}},    // (c)
      {{"participle", "ceytu"}, {{"cey"}}},    // (a)
      {{"participle", "vandtu"}, {{"vaa"}}},
      {{"participle", "keeTTu"}, {{"keeL"}}},
      {{"participle", "pooy"}, {{"poo"}}},
      {{"participle", "paTi"}, {{"paTu"}}},    // (b)
      {{"participle", "ceyy"}, kFails},
      {{"past adjectival", "ceyta"}, {{"cey"}}},
      {{"past adjectival", "vandta"}, {{"vaa"}}},
      {{"past adjectival", "kuutiya"}, {{"kuutu"}}},  // no lexicon test
      {{"past adjectival", "ceyya"}, kFails},
      {{"present adjectival", "ceykiRa"}, {{"cey"}}},
      {{"present adjectival", "varukinRa"}, {{"vaa"}}},
      {{"present adjectival", "ceykiR"}, kFails},
      {{"negative present", "paarkkavillai"}, {{"paar"}}},
      {{"negative present", "varavillai"}, {{"vaa"}}},
      {{"negative present", "villai"}, kFails},
      {{"negative present", "paarkka"}, kFails},
      {{"future neuter", "ceyyum"}, {{"cey"}}},
      {{"future neuter", "paarkkum"}, {{"paar"}}},
      {{"future neuter", "varum"}, {{"vaa"}}},
      {{"future neuter", "ceyya"}, kFails},
      {{"future adjectival", "ceyyum"}, {{"cey"}}},
      {{"future adjectival", "pookum"}, {{"poo"}}},
      {{"future adjectival", "ceyum"}, kFails},
      {{"aatu", "ceyyaatu"}, {{"cey"}}},
      {{"aatu", "varaatu"}, {{"vaa"}}},
      {{"aatu", "ceyyaa"}, kFails},
  };
  test::check_rule_cases(kCases, [&](const test::Fields& in) -> std::optional<test::Fields> {
    for (const Recogniser& r : kRecognisers)
      if (r.name == in[0]) return test::fields(r.recognise(*lex, in[1]));
    ADD_FAILURE() << "no recogniser " << in[0];
    return std::nullopt;
  });
}

TEST(VerbClasses, NonFinalBuildersLetTheRecogniserTryTheNextEntry) {
  // "kaaN" class "1" first, class "5a" second.
  auto lex = make_lexicon({{"kaaN", "tr", "1"}, {"kaaN", "tr", "5a"}});
  EXPECT_EQ(or_fail(recognise_infinitive(*lex, "kaaNa")), "kaaN");
  EXPECT_EQ(or_fail(recognise_future_neuter(*lex, "kaaNum")), "kaaN");
  EXPECT_EQ(or_fail(recognise_future_adjectival(*lex, "kaaNum")), "kaaN");
  // "kaNTu": (a) fails on the final past, (c) finds the second entry's participle.
  EXPECT_EQ(or_fail(recognise_participle(*lex, "kaNTu")), "kaaN");
  // The past is final: the first entry's "kaaNt" is the only candidate.
  EXPECT_EQ(or_fail(recognise_past(*lex, "kaaNt")), "kaaN");
  EXPECT_EQ(or_fail(recognise_past(*lex, "kaNT")), "<fail>");
}

TEST(VerbClasses, PastRuleBLooksAtTheFirstEntryOnly) {
  // "ooTin" is not the past stem of "ooTu" (class "4": "ooTT"), so rule (b) decides.
  auto verb_first = make_lexicon({{"ooTu", "intr", "4"}, {"ooTu", "noun", "atu"}});
  auto noun_first = make_lexicon({{"ooTu", "noun", "atu"}, {"ooTu", "intr", "4"}});
  EXPECT_EQ(or_fail(recognise_past(*verb_first, "ooTin")), "ooTu");
  EXPECT_EQ(or_fail(recognise_past(*noun_first, "ooTin")), "<fail>");
  // The participle and infinitive (b) rules accept any verb entry.
  EXPECT_EQ(or_fail(recognise_participle(*noun_first, "ooTi")), "ooTu");
  EXPECT_EQ(or_fail(recognise_infinitive(*noun_first, "ooTx")), "ooTu");
}

TEST(VerbClasses, AspectStemsAreLeftToTheAuxiliaries) {
  auto lex = make_lexicon({{"ukoNTu", "tr", "4"}});
  EXPECT_EQ(or_fail(recognise_infinitive(*lex, "ukoNTa")), "ukoNTu");
  EXPECT_EQ(or_fail(recognise_future_neuter(*lex, "ukoNTum")), "<fail>");
  EXPECT_EQ(or_fail(recognise_past(*lex, "ukoNTT")), "<fail>");
  EXPECT_EQ(or_fail(recognise_present(*lex, "ukoNTukiR")), "<fail>");
}

}  // namespace
}  // namespace tamil
