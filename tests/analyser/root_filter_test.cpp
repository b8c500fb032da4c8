// The rules that turn a candidate root away by its hash before building it
// (a front of the word and an ending): over every root of the shipped
// dictionary and as many fronts that make no root, each answers as if it
// had built the root and looked it up.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analyser/analyser.h"
#include "analyser/verbs/verb_classes.h"
#include "analyser/verbs/verbs.h"

namespace tamil {
namespace {

using Root = std::optional<std::string>;

const RecordStore& shipped() {
  static const RecordStore* store = [] {
    auto* s = new RecordStore(kAnalysisRecordKinds);
    Status st = load_dictionary(TAMIL_SOURCE_DIR "/data/words.dat", *s);
    EXPECT_TRUE(st.ok()) << st.message();
    return s;
  }();
  return *store;
}

bool has_verb_entry(const Lexicon& lex, std::string_view root) {
  return lex.lexicon_by_root(root, [](const Entry& e) { return is_verb_entry(e); });
}

// The root root_from_stem proposes when a stem of `kind` it offers is `stem`.
Root rebuilt(const Lexicon& lex, StemKind kind, std::string_view stem) {
  Root root = root_from_stem(lex, stem);
  if (root && offers_stem(lex, kind, *root, stem)) return root;
  return std::nullopt;
}

// Every front of a candidate root in "u": each dictionary root without its
// final "u" (roots), and each root whole and with its last byte changed
// (nearly all no root once "u" is put back).
std::vector<std::string> u_fronts(const Lexicon& lex) {
  std::set<std::string> fronts;
  lex.for_each([&](const Entry& e) {
    std::string r(e.root);
    if (r.empty()) return false;
    if (r.back() == 'u') fronts.insert(r.substr(0, r.size() - 1));
    fronts.insert(r);
    r.back() = r.back() == 'k' ? 'p' : 'k';
    fronts.insert(r);
    return false;
  });
  return {fronts.begin(), fronts.end()};
}

// A recogniser on the stem made of a front, and what it gives when the
// root front + "u" is built and looked up.
struct RecogniserCase {
  const char* name;
  std::string_view ending;  // front + ending is the stem recognised
  Root (*recognise)(const Lexicon&, std::string_view);
  Root (*reference)(const Lexicon&, std::string_view front, std::string_view stem);
};

const RecogniserCase kRecognisers[] = {
    {"past", "in", recognise_past,
     [](const Lexicon& lex, std::string_view front, std::string_view stem) -> Root {
       if (Root r = rebuilt(lex, StemKind::kPast, stem)) return r;
       const std::string root = std::string(front) + "u";
       const Entry* first = lex.first_by_root(root);
       if (first != nullptr && is_verb_entry(*first)) return root;
       return std::nullopt;
     }},
    {"infinitive", "a", recognise_infinitive,
     [](const Lexicon& lex, std::string_view front, std::string_view stem) -> Root {
       if (Root r = rebuilt(lex, StemKind::kInfinitive, stem)) return r;
       const std::string root = std::string(front) + "u";
       if (has_verb_entry(lex, root)) return root;
       return std::nullopt;
     }},
    {"participle", "i", recognise_participle,
     [](const Lexicon& lex, std::string_view front, std::string_view stem) -> Root {
       const std::string root = std::string(front) + "u";
       if (has_verb_entry(lex, root)) return root;
       return rebuilt(lex, StemKind::kParticiple, stem);
     }},
};

TEST(RootFilter, RecognisersAnswerAsTheBuiltRoot) {
  const Lexicon& lex = shipped().lexicon;
  const std::vector<std::string> fronts = u_fronts(lex);
  for (const RecogniserCase& c : kRecognisers) {
    int found = 0;
    for (const std::string& front : fronts) {
      const std::string stem = front + std::string(c.ending);
      if (stem.find("koNT") != std::string::npos) continue;  // left to the auxiliary rules
      const Root got = c.recognise(lex, stem);
      ASSERT_EQ(got, c.reference(lex, front, stem)) << c.name << " " << stem;
      found += got.has_value();
    }
    EXPECT_GT(found, 100) << c.name;
  }
}

// The tense rule for a stem in "iy": the past, the future, then front + "u"
// of any category.
TEST(RootFilter, TenseRuleInIyAnswersAsTheBuiltRoot) {
  const Lexicon& lex = shipped().lexicon;
  int found = 0;
  for (const std::string& front : u_fronts(lex)) {
    const std::string stem = front + "iy";
    if (stem.find("koNT") != std::string::npos) continue;  // left to the auxiliary rules
    std::optional<TagRoot> want;
    if (Root r = recognise_past(lex, stem)) {
      want = TagRoot{"pa", *r};
    } else if (Root f = recognise_future(lex, stem)) {
      want = TagRoot{"fut", *f};
    } else if (lex.first_by_root(front + "u") != nullptr) {
      want = TagRoot{"pa", front + "u"};
      ++found;
    }
    const std::optional<TagRoot> got = finite_tense(lex, stem);
    ASSERT_EQ(got.has_value(), want.has_value()) << stem;
    if (got) {
      EXPECT_EQ(got->tag, want->tag) << stem;
      EXPECT_EQ(got->root, want->root) << stem;
    }
  }
  EXPECT_GT(found, 1000);
}

bool consonant_final(std::string_view root) {
  return !root.empty() && std::string_view("aeiou").find(root.back()) == std::string_view::npos;
}

// `root` with `end` replaced by `by`; nullopt when it does not end so (or
// is no more than it).
std::optional<std::string> swap_end(std::string_view root, std::string_view end, std::string_view by) {
  if (root.size() <= end.size() || !root.ends_with(end)) return std::nullopt;
  return std::string(root.substr(0, root.size() - end.size())).append(by);
}

bool verb(const Entry& e) { return is_verb_entry(e); }
bool noun(const Entry& e) { return e.category == "noun"; }
bool not_verb(const Entry& e) { return !is_verb_entry(e); }

// A word that a rule of the extension stage takes apart into a root of
// the kind `fits` accepts (the root's first entry), and the tag it gives.
struct StageCase {
  bool (*fits)(const Entry&);
  std::string_view end;  // of the root, replaced by `by` to make the word
  std::string_view by;
  std::string_view tag;
  bool after_consonant = false;  // the root must end in a consonant; `end` is ""
  std::size_t front_at_least = 1;
};

const StageCase kStageCases[] = {
    // The polite imperative: the root keeps its "u", or it ends in a
    // consonant (uka: the row for a root in "u" is turned away first).
    {verb, "u", "uka", "pol.imp"},
    {verb, "", "uka", "pol.imp", true},
    {verb, "", "ka", "pol.imp", true},
    // Noun stems the stem tables lack, before a case ending.
    {noun, "am", "attil", "loc"},
    {noun, "Tu", "Tai", "acc"},
    {noun, "vu", "vai", "acc"},
    {noun, "i", "iyil", "loc"},
    // A plural whose ending stands for the root's last letter.
    {noun, "m", "ngkaLai", "acc"},
    {noun, "L", "TkaLil", "loc"},
    // An -am word without it.
    {not_verb, "am", "a", "adj", false, 2},
};

// Each dictionary root in a lexicon of its own entries, so that no other
// rule or root takes the word first: a rule that turned the root away by
// a wrongly made hash leaves the word unanalysed or to another rule.
TEST(RootFilter, ExtensionRulesFindEveryDictionaryRoot) {
  const Lexicon& full = shipped().lexicon;
  std::vector<std::string_view> roots;
  std::set<std::string_view> seen;
  full.for_each([&](const Entry& e) {
    if (!e.root.empty() && seen.insert(e.root).second) roots.push_back(e.root);
    return false;
  });
  std::vector<int> found(std::size(kStageCases));
  for (std::string_view root : roots) {
    Lexicon lex;
    full.lexicon_by_root(root, [&](const Entry& x) { return lex.append(x), false; });
    const std::unique_ptr<WordFallback> stage = make_extension(lex);
    for (std::size_t i = 0; i < std::size(kStageCases); ++i) {
      const StageCase& c = kStageCases[i];
      if (!c.fits(*lex.first_by_root(root)) || (c.after_consonant && !consonant_final(root))) continue;
      const std::optional<std::string> word = swap_end(root, c.end, c.by);
      if (!word || root.size() - c.end.size() < c.front_at_least) continue;
      std::optional<StemTags> clitics;
      const std::optional<Analysis> a = stage->analyse(*word, *word, clitics);
      ASSERT_TRUE(a && a->size() >= 2 && (*a)[0] == c.tag && (*a)[1] == root)
          << *word << ": " << (a && a->size() >= 2 ? (*a)[0] + " " + (*a)[1] : "no analysis");
      ++found[i];
    }
  }
  for (std::size_t i = 0; i < std::size(kStageCases); ++i) EXPECT_GT(found[i], 100) << kStageCases[i].by;
}

constexpr StemKind kKinds[] = {StemKind::kPast, StemKind::kFuture, StemKind::kInfinitive,
                               StemKind::kParticiple, StemKind::kFutureNeuter};

// Asks enough times that the table of offered stems is made (it waits for
// a lexicon to be asked about often).
void ask_until_made(const Lexicon& lex) {
  for (int i = 0; i < 4096; ++i) may_offer_stem(lex, StemKind::kPast, "x");
}

// Every stem that for_each_stem offers, for every root of the dictionary
// and every kind, passes the table of offered stems; of the texts one byte
// longer, nearly none does.
TEST(RootFilter, OfferedStemsPassEveryStemBuilt) {
  const Lexicon& lex = shipped().lexicon;
  ask_until_made(lex);
  std::set<std::string_view> roots;
  lex.for_each([&](const Entry& e) { return roots.insert(e.root), false; });
  int offered = 0, others = 0, others_passed = 0;
  for (std::string_view root : roots)
    for (StemKind kind : kKinds)
      for_each_stem(lex, kind, root, [&](std::string_view stem) {
        EXPECT_TRUE(may_offer_stem(lex, kind, stem)) << root << " " << static_cast<int>(kind) << " " << stem;
        ++offered;
        const std::string longer = std::string(stem) + "q";
        if (!rebuilt(lex, kind, longer)) {
          ++others;
          others_passed += may_offer_stem(lex, kind, longer);
        }
        return false;
      });
  EXPECT_GT(offered, 10000);
  EXPECT_LT(others_passed * 20, others);
}

// A table made before an entry was added is made again: the new entry's
// stems, turned away before, pass after, and its root is recognised.
TEST(RootFilter, OfferedStemsOfAnEntryAddedLater) {
  std::optional<Lexicon> lex;
  lex.emplace();
  lex->append({"cey", "tr", "1"});
  ask_until_made(*lex);
  EXPECT_FALSE(may_offer_stem(*lex, StemKind::kPast, "paartt"));
  EXPECT_EQ(recognise_past(*lex, "paartt"), std::nullopt);
  lex->prepend({"paar", "tr", "6"});
  ask_until_made(*lex);
  EXPECT_TRUE(may_offer_stem(*lex, StemKind::kPast, "paartt"));
  EXPECT_EQ(recognise_past(*lex, "paartt"), "paar");
  // Another lexicon at the same place, of the same generation, is not
  // taken for this one.
  const Lexicon* const place = &*lex;
  lex.emplace();
  ASSERT_EQ(&*lex, place);
  lex->append({"cey", "tr", "1"});
  lex->append({"col", "tr", "3a"});
  ask_until_made(*lex);
  EXPECT_FALSE(may_offer_stem(*lex, StemKind::kPast, "paartt"));
}

}  // namespace
}  // namespace tamil
