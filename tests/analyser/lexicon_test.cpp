#include "analyser/lexicon/lexicon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tamil {
namespace {

std::vector<std::string> roots_in_order(const Lexicon& lex, std::string_view category) {
  std::vector<std::string> out;
  lex.lexicon_by_category(category, [&](const Entry& e) {
    out.push_back(std::string(e.root) + "/" + std::string(e.cls));
    return false;
  });
  return out;
}

TEST(Lexicon, QueriesKeepLoadOrderAndPutRunEntriesFirst) {
  Lexicon lex;
  lex.append({"kaN", "noun", "atu"});
  lex.append({"kaN", "tr", "5a"});
  lex.append({"col", "tr", "3a"});
  lex.prepend({"kaN", "intr", "1"});
  lex.prepend({"kaN", "noun", "aan"});

  std::vector<std::string> cats;
  lex.lexicon_by_root("kaN", [&](const Entry& e) {
    cats.push_back(std::string(e.category) + "/" + std::string(e.cls));
    return false;
  });
  EXPECT_EQ(cats, (std::vector<std::string>{"noun/aan", "intr/1", "noun/atu", "tr/5a"}));
  EXPECT_EQ(lex.first_by_root("kaN")->cls, "aan");
  EXPECT_EQ(lex.first_by_root_and_category("kaN", "tr")->cls, "5a");
  EXPECT_EQ(lex.first_by_root_and_category("kaN", "adj"), nullptr);
  EXPECT_EQ(roots_in_order(lex, "tr"), (std::vector<std::string>{"kaN/5a", "col/3a"}));
}

TEST(Lexicon, FirstRootPrefixingFollowsLexiconOrderNotLength) {
  Lexicon lex;
  lex.append({"paarkka", "noun", "atu"});
  lex.append({"paar", "tr", "6"});
  lex.append({"pa", "tr", "1"});
  lex.append({"paarkka", "tr", "1"});
  const Entry* e = lex.first_root_prefixing("paarkkaveeNTum", "tr");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->root, "paar");
  EXPECT_EQ(lex.first_root_prefixing("xyz", "tr"), nullptr);
  EXPECT_EQ(lex.first_root_prefixing("pa", "tr")->root, "pa");  // root may be the whole stem
  lex.prepend({"paark", "tr", "1"});
  EXPECT_EQ(lex.first_root_prefixing("paarkkaveeNTum", "tr")->root, "paark");
}

// The indexes must answer exactly as scans of the sequence would, also after
// they have grown many times and with entries added at both ends, one at a
// time or in deferred runs (cut short by entries put at the front).
void check_indexes_agree_with_scans(bool deferred) {
  SCOPED_TRACE(deferred ? "deferred" : "one at a time");
  Lexicon lex;
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  const char letters[] = "aikTNp";
  auto word = [&] {
    std::string w;
    for (std::uint32_t n = 1 + next() % 5; n > 0; --n) w.push_back(letters[next() % 6]);
    return w;
  };
  const char* cats[] = {"tr", "noun", "intr"};
  for (int i = 0; i < 20000; ++i) {
    if (deferred && i % 3000 == 0) lex.defer_indexing();
    // The lexicon copies the texts: they need not outlive the call.
    const std::string root = word(), cls = std::to_string(i);
    const Entry e{root, cats[next() % 3], cls};
    if (next() % (deferred ? 500 : 4) == 0)
      lex.prepend(e);
    else
      lex.append(e);
  }
  lex.index_deferred();
  for (int i = 0; i < 2000; ++i) {
    std::string stem = word() + word();
    std::string scan_class;
    lex.for_each([&](const Entry& e) {
      if (e.root != stem.substr(0, std::min(stem.size(), e.root.size())) || e.category != "tr")
        return false;
      scan_class = e.cls;
      return true;
    });
    const Entry* e = lex.first_root_prefixing(stem, "tr");
    EXPECT_EQ(e ? e->cls : "", scan_class) << stem;
    // Two categories in one pass: the first's answer, else the second's;
    // a category no entry has gives nothing.
    const Entry* intr = lex.first_root_prefixing(stem, "intr");
    EXPECT_EQ(lex.first_root_prefixing(stem, "tr", "intr"), e != nullptr ? e : intr) << stem;
    EXPECT_EQ(lex.first_root_prefixing(stem, "adv", "intr"), intr) << stem;
    EXPECT_EQ(lex.first_root_prefixing(stem, "intr", "adv"), intr) << stem;
    EXPECT_EQ(lex.first_root_prefixing(stem, "adv"), nullptr) << stem;
    EXPECT_EQ(lex.first_root_prefixing(stem, "adv", "adj"), nullptr) << stem;

    std::string root = word();
    std::vector<std::string> scanned, indexed;
    lex.for_each([&](const Entry& x) {
      if (x.root == root) scanned.emplace_back(x.cls);
      return false;
    });
    lex.lexicon_by_root(root, [&](const Entry& x) {
      indexed.emplace_back(x.cls);
      return false;
    });
    EXPECT_EQ(indexed, scanned) << root;
  }
  for (const char* category : cats) {
    std::vector<std::string> scanned;
    lex.for_each([&](const Entry& x) {
      if (x.category == category) scanned.push_back(std::string(x.root) + "/" + std::string(x.cls));
      return false;
    });
    EXPECT_EQ(roots_in_order(lex, category), scanned) << category;
  }
  // Two categories at once, in lexicon order; one no entry has adds none.
  for (std::string_view other : {"intr", "adv"}) {
    std::vector<std::string> scanned, both;
    lex.for_each([&](const Entry& x) {
      if (x.category == "tr" || x.category == other) scanned.push_back(std::string(x.cls));
      return false;
    });
    lex.lexicon_by_categories("tr", other, [&](const Entry& x) {
      both.push_back(std::string(x.cls));
      return false;
    });
    EXPECT_EQ(both, scanned) << other;
  }
}

// A root hashed from a prefix's hash and an ending is hashed as the index
// hashes it: the filter passes every root there is (prefixes past the ones
// kept, too), and turns away most that are not.
TEST(Lexicon, PrefixHashesFindEveryRoot) {
  Lexicon lex;
  std::vector<std::string> roots = {"", "a", "kaN", "maram", std::string(47, 'k'),
                                    std::string(48, 'k'), std::string(60, 'p') + "u"};
  for (int i = 0; i < 500; ++i) roots.push_back(std::to_string(i * 7919).append("r"));
  for (const std::string& r : roots) lex.append({r, "noun", ""});
  for (const std::string& r : roots) {
    const std::string text = r + "xyz";
    const Lexicon::PrefixHashes prefixes(text);
    for (std::size_t n = 0; n <= text.size(); ++n)
      EXPECT_EQ(prefixes.at(n), Lexicon::root_hash(text.substr(0, n))) << text << " " << n;
    for (std::size_t cut = 0; cut <= r.size(); ++cut) {
      const std::uint64_t h = Lexicon::root_hash(r.substr(cut), prefixes.at(cut));
      EXPECT_TRUE(lex.may_have_root(h)) << r << " " << cut;
    }
  }
  int passed = 0;
  for (int i = 0; i < 1000; ++i)
    passed += lex.may_have_root(Lexicon::root_hash(std::to_string(i).append("q")));
  EXPECT_LT(passed, 100);
  EXPECT_FALSE(Lexicon().may_have_root(Lexicon::root_hash("kaN")));
}

TEST(Lexicon, IndexesAgreeWithScansOfALargeLexicon) {
  check_indexes_agree_with_scans(false);
  check_indexes_agree_with_scans(true);
}

// The lexicon holds copies of the texts it is given, except those that lie
// in a text it keeps.
TEST(Lexicon, EntriesOutliveTheTextsTheyWereMadeFrom) {
  Lexicon lex;
  std::string root = "maram", cls = "atu";
  lex.append({root, "noun", cls});
  root.assign("xxxxx");
  cls.assign("yyy");
  const std::string_view kept = lex.keep("word(\"kaN\",\"tr\",\"5a\")");
  lex.append({kept.substr(6, 3), kept.substr(12, 2), kept.substr(17, 2)});
  ASSERT_NE(lex.first_by_root("maram"), nullptr);
  EXPECT_EQ(lex.first_by_root("maram")->cls, "atu");
  const Entry* e = lex.first_by_root("kaN");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->root.data(), kept.data() + 6);  // not copied
  EXPECT_EQ(e->cls, "5a");
  EXPECT_EQ(lex.first_by_root("xxxxx"), nullptr);
}

TEST(Lexicon, DeferredEntriesAreFoundOnceIndexed) {
  Lexicon lex;
  lex.append({"kaN", "noun", "atu"});
  lex.defer_indexing();
  lex.append({"kaN", "tr", "5a"});
  lex.append({"col", "tr", "3a"});
  EXPECT_EQ(lex.first_by_root("col"), nullptr);
  lex.index_deferred();
  ASSERT_NE(lex.first_by_root("col"), nullptr);
  EXPECT_EQ(lex.first_by_root_and_category("kaN", "tr")->cls, "5a");
  EXPECT_EQ(roots_in_order(lex, "tr"), (std::vector<std::string>{"kaN/5a", "col/3a"}));
  lex.index_deferred();  // nothing left: no entry indexed twice
  EXPECT_EQ(roots_in_order(lex, "tr"), (std::vector<std::string>{"kaN/5a", "col/3a"}));
}

}  // namespace
}  // namespace tamil
