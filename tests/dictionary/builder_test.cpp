/*
 * Follows word lists from tab-separated text to the finished dictionary. parse_source turns each
 * text into rows, build_dictionary filters and orders them, and dictionary_text and
 * word_class_text write the results. check_round_trip works on a lexicon instead and reports verb
 * stems that do not lead back to their own root. Small helpers feed these steps from inline text
 * and flatten the results to strings, so a failed comparison shows whole lists. Order matters
 * throughout, because an earlier entry can hide a later one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dictionary/builder.h"
#include "dictionary/round_trip.h"
#include "dictionary/sources.h"

namespace tamil::dictionary {
namespace {

// The file name is more than a label for messages: without a category column its stem becomes the
// category, so "tr.tsv" gives "tr". A parse error is recorded as a failure but does not stop the
// caller, which still gets the rows read so far.
std::vector<SourceEntry> parse(const std::string& file, const std::string& text) {
  std::vector<SourceEntry> out;
  Status s = parse_source(file, text, out);
  EXPECT_TRUE(s.ok()) << s.message();
  return out;
}

TEST(ParseSource, ColumnsCommentsAndDefaultCategory) {
  auto rows = parse("tr.tsv",
                    "# a comment\n"
                    "\n"
                    "root\tclass\tnote\r\n"
                    "cey\t1\tmodel verb\n"
                    "# between rows\n"
                    "paar\t6\n");
  // Comments, blank lines and the header give no rows, and a column with an unknown name such as
  // "note" is accepted.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].entry.root, "cey");
  EXPECT_EQ(rows[0].entry.category, "tr");
  EXPECT_EQ(rows[0].entry.cls, "1");
  EXPECT_EQ(rows[0].line, 4);
  // The row for paar stops before the note column. Missing trailing fields are allowed, while
  // surplus ones are an error.
  EXPECT_EQ(rows[1].entry.cls, "6");

  auto own = parse("pronoun.tsv", "root\tcategory\tclass\navan\tnoun\taan\n");
  ASSERT_EQ(own.size(), 1u);
  // A category column overrides the file name, so avan is a noun although it comes from
  // pronoun.tsv.
  EXPECT_EQ(own[0].entry.category, "noun");
  auto bare = parse("adv.tsv", "root\ninRu\n");
  ASSERT_EQ(bare.size(), 1u);
  EXPECT_EQ(bare[0].entry.cls, "");
}

TEST(ParseSource, WordClassColumnsAndSectionMarkers) {
  // A column wins over the section; "#! upos=" ends a section.
  Sources sources;
  // The upos and feats sections run independently: clearing upos before maram leaves feats in
  // force. A marker is split at its first "=" only, so the value "Polite=Form" keeps its own
  // equals sign.
  sources.entries = parse("noun.tsv",
                          "root\tclass\tupos\tfeats\tlemma\n"
                          "kaN\tatu\t\t\t\n"
                          "#! upos=PROPN\n"
                          "cennai\tatu\t\t\t\n"
                          "#! feats=Polite=Form\n"
                          "avarkaL\tatu\tPRON\tNumber=Plur|Person=3\tavar\n"
                          "#! upos=\n"
                          "maram\tatu\t\t\t\n");
  ASSERT_EQ(sources.entries.size(), 4u);
  EXPECT_EQ(sources.entries[0].upos, "");
  EXPECT_EQ(sources.entries[1].upos, "PROPN");
  EXPECT_EQ(sources.entries[2].upos, "PRON");
  EXPECT_EQ(sources.entries[3].upos, "");
  EXPECT_EQ(sources.entries[3].feats, "Polite=Form");
  // The side file lists the classed rows only, withheld ones too, each
  // root and category once.
  sources.entries.push_back(sources.entries[1]);
  sources.withheld.push_back({"cennai", "", ""});
  const std::string text = word_class_text(sources);
  // The comparison starts at the first cennai line, so text before it is not checked, but
  // everything after it is. maram must be absent: it inherits feats, but its upos is empty.
  EXPECT_EQ(text.substr(text.find("\ncennai") + 1),
            "cennai\tnoun\tPROPN\t\t\n"
            "avarkaL\tnoun\tPRON\tNumber=Plur|Person=3\tavar\n");
}

TEST(ParseSource, BadInputGivesMessageWithPlace) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "noun.tsv: no header line"},
      {"word\tclass\nkaN\tatu\n", "noun.tsv:1: the header has no \"root\" column"},
      {"root\tclass\nkaN\tatu\textra\n", "noun.tsv:2: more fields than the header names"},
      {"root\tclass\n\tatu\n", "noun.tsv:2: empty root"},
      {"root\tclass\nka N\tatu\n", "noun.tsv:2: \"ka N\" holds a blank, a quote, a backslash or a byte outside ASCII"},
      {"root\tclass\nkaN\ta\"tu\n", "noun.tsv:2: \"a\"tu\" holds a blank, a quote, a backslash or a byte outside ASCII"},
      {"root\tclass\npuujya\xC3\xBF\t\n",
       "noun.tsv:2: \"puujya\xC3\xBF\" holds a blank, a quote, a backslash or a byte outside ASCII"},
      {"root\tcategory\nkaN\t\n", "noun.tsv:2: empty category"},
  };
  for (const Case& c : cases) {
    std::vector<SourceEntry> out;
    Status s = parse_source("noun.tsv", c.text, out);
    EXPECT_FALSE(s.ok()) << c.text;
    EXPECT_EQ(s.message(), c.message);
  }
}

// The rows are joined in the fixed order tr, intr, noun, which is the source order that
// build_dictionary sees. Each text is parsed separately, so line numbers start again at 1 for each
// file.
Sources fixture(const std::string& tr, const std::string& intr, const std::string& noun,
                std::vector<RootCategory> withheld = {}, std::vector<RootCategory> first = {}) {
  Sources s;
  // The first pair is spelled out to give the list its element type; the braced pairs after it
  // convert to that type.
  for (auto [file, text] : {std::pair{"tr.tsv", tr}, {"intr.tsv", intr}, {"noun.tsv", noun}}) {
    auto rows = parse(file, text);
    s.entries.insert(s.entries.end(), rows.begin(), rows.end());
  }
  s.withheld = std::move(withheld);
  s.first = std::move(first);
  return s;
}

// Joins the fields with blanks, so an entry with an empty class ends in a blank.
std::vector<std::string> records(const BuildResult& r) {
  std::vector<std::string> out;
  for (const OwnedEntry& e : r.entries) out.push_back(e.root + " " + e.category + " " + e.cls);
  return out;
}

TEST(BuildDictionary, OrdersLongestVerbFirstAndNounsBeforeVerbs) {
  // A class 3 verb stays before its noun.
  BuildResult r = build_dictionary(
      fixture("root\tclass\npaar\t6\npeecu\t3\npaarvaiyiTu\t4\n", "root\tclass\nvaa\t2d\n",
              "root\tclass\npaar\tatu\nmaram\tatu\npeecu\tatu\n"));
  // Verbs of both files are ranked together by length: paarvaiyiTu, peecu, paar, vaa. The noun
  // paar moves up to just before its verb, while peecu, being class 3, keeps its verb first. Nouns
  // not moved up follow in source order, here maram and then peecu.
  EXPECT_EQ(records(r),
            (std::vector<std::string>{"paarvaiyiTu tr 4", "peecu tr 3", "paar noun atu",
                                      "paar tr 6", "vaa intr 2d", "maram noun atu",
                                      "peecu noun atu"}));
}

TEST(BuildDictionary, WithheldRepeatedAndFirstEntries) {
  BuildResult r = build_dictionary(fixture(
      "root\tclass\nvai\t1\nvai\t6\ncollu\t3\n", "root\tclass\nteri\t2\n",
      "root\tclass\nteri\tatu\nenRu\tatu\nmaram\tatu\nmaram\tatu\n",
      {{"enRu", "", ""}, {"collu", "tr", ""}},
      {{"vai", "tr", "6"}, {"teri", "intr", ""}}));
  // An empty category or class matches any value, so enRu is withheld as a noun and collu as a tr
  // verb of class 3. The first list puts vai 6 before vai 1, against source order, and the verb
  // teri before its noun, against the usual rule.
  EXPECT_EQ(records(r), (std::vector<std::string>{"vai tr 6", "vai tr 1", "teri intr 2",
                                                  "teri noun atu", "maram noun atu"}));
  ASSERT_EQ(r.notes.size(), 1u);
  // The repeat is dropped and noted at its own line: header 1, teri 2, enRu 3, maram 4, repeated
  // maram 5.
  EXPECT_EQ(r.notes[0], "noun.tsv:5: repeats maram noun atu");
}

// Entries go into the lexicon exactly as listed, without the ordering of build_dictionary, so a
// test can set up an unfavourable order on purpose.
std::vector<std::string> check(const std::vector<OwnedEntry>& entries) {
  Lexicon lex;
  for (const OwnedEntry& e : entries) lex.append(e);
  std::vector<std::string> out;
  for (const StemFailure& f : check_round_trip(lex)) out.push_back(describe(f));
  return out;
}

TEST(RoundTrip, CleanVerbsPass) {
  EXPECT_TRUE(check({{"cey", "tr", "1"},
                     {"paar", "tr", "6"},
                     {"peecu", "tr", "3"},
                     {"col", "tr", "3a"},
                     {"vaa", "intr", "2d"}})
                  .empty());
}

TEST(RoundTrip, SeparatesTableShadowAndHomonym) {
  // azhu: the participle azhndtu of class 1c leads back to no root, alone
  // or not. muzhukku, listed after muzhu: muzhu begins its stems, and
  // muzhukka is also the infinitive of muzhu. teri: the past and future of
  // the second entry are rebuilt from the first entry's class (the
  // participle rule tries every entry).
  auto got = check({{"azhu", "intr", "1c"},
                    {"muzhu", "tr", "6"},
                    {"muzhukku", "tr", "3"},
                    {"teri", "intr", "2"},
                    {"teri", "tr", "6"}});
  // Each line gives the kind of failure, the entry, the form and its stem, then the root found.
  // muzhukkukiR leads to muzhu instead of muzhukku, so the earlier entry is named as the shadow.
  EXPECT_EQ(got, (std::vector<std::string>{
                     "table: azhu intr 1c participle azhndtu -> (nothing)",
                     "shadowed: muzhukku tr 3 future muzhukkuv -> (nothing) (shadowed by muzhu tr 6)",
                     "shadowed: muzhukku tr 3 infinitive muzhukka -> muzhu (shadowed by muzhu tr 6)",
                     "shadowed: muzhukku tr 3 present muzhukkukiR -> muzhu (shadowed by muzhu tr 6)",
                     "homonym: teri tr 6 past teritt -> (nothing)",
                     "homonym: teri tr 6 future teripp -> (nothing)",
                 }));
}

TEST(DictionaryText, WordRecordsEndedByCrLf) {
  // An empty class is still written as "", so a record keeps its three fields, and the last record
  // ends in CR LF too.
  EXPECT_EQ(dictionary_text({{"kaN", "noun", "atu"}, {"ndalla", "adj", ""}}),
            "word(\"kaN\",\"noun\",\"atu\")\r\nword(\"ndalla\",\"adj\",\"\")\r\n");
}

}  // namespace
}  // namespace tamil::dictionary
