#include "analyser/lexicon/dictionary.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tamil {
namespace {

class DictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/dictionary_test.XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    path_ = dir_ + "/words.dat";
  }
  void TearDown() override {
    std::remove(path_.c_str());
    ::rmdir(dir_.c_str());
  }
  void write(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string read() {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<std::string> roots(const Lexicon& lex) {
    std::vector<std::string> out;
    lex.for_each([&](const Entry& e) {
      out.push_back(e.root + "/" + e.category + "/" + e.cls);
      return false;
    });
    return out;
  }

  std::string dir_;
  std::string path_;
};

struct FileCase {
  const char* name;
  std::string bytes;
  const char* error;  // nullptr: loads; else the message after the path
  std::vector<std::string> roots;
};

TEST_F(DictionaryTest, LoadsExactlyTheWellFormedFiles) {
  const std::string kaN = R"(word("kaN","noun","atu"))";
  const std::string col = R"(word("col","tr","3a"))";
  const FileCase cases[] = {
      {"crlf lines", kaN + "\r\n" + col + "\r\n", nullptr, {"kaN/noun/atu", "col/tr/3a"}},
      {"lf lines", kaN + "\n" + col + "\n", nullptr, {"kaN/noun/atu", "col/tr/3a"}},
      {"last line without line feed", kaN + "\n" + col, nullptr, {"kaN/noun/atu", "col/tr/3a"}},
      {"carriage returns anywhere", "wo\rrd(\"k\raN\",\"noun\",\"atu\")\r\r\n", nullptr,
       {"kaN/noun/atu"}},
      {"ctrl-z at the end", kaN + "\r\n\x1a", nullptr, {"kaN/noun/atu"}},
      {"ctrl-z after an unterminated line", kaN + "\x1a", nullptr, {"kaN/noun/atu"}},
      {"other kinds of the tagger", "fstop(\"x\")\ncount(3)\nwd(\"a\",[[]])\n" + kaN, nullptr,
       {"kaN/noun/atu"}},
      {"empty file", "", ": empty file", {}},
      {"only ctrl-z", "\x1a", ": empty file", {}},
      {"only a line feed", "\n", ":1: empty line", {}},
      {"empty line at the end", kaN + "\r\n\r\n", ":2: empty line", {"kaN/noun/atu"}},
      {"empty line inside", kaN + "\n\n" + col + "\n", ":2: empty line", {"kaN/noun/atu"}},
      {"ctrl-z not at the end", kaN + "\n\x1a\n", ":2: unknown record kind", {"kaN/noun/atu"}},
      {"blank after a comma", kaN + "\n" + R"(word("kaN", "noun","atu"))" + "\n",
       ":2: expected '\"' to start a text (column 12)", {"kaN/noun/atu"}},
      {"leading blank", " " + kaN + "\n", ":1: unknown record kind \" word\"", {}},
      {"speller kind in the tagger", R"(misspel("a","b"))", ":1: unknown record kind", {}},
      {"kind without parenthesis", kaN + "\n" + col + "\nword\n",
       ":3: expected '(' after record kind (column 5)", {"kaN/noun/atu", "col/tr/3a"}},
      {"integer out of range", "count(32768)\n", ":1: integer out of range", {}},
  };
  for (const FileCase& c : cases) {
    write(c.bytes);
    RecordStore store(Program::kTagger);
    Status s = load_dictionary(path_, store);
    if (c.error == nullptr) {
      EXPECT_TRUE(s.ok) << c.name << ": " << s.message;
    } else {
      EXPECT_FALSE(s.ok) << c.name;
      EXPECT_EQ(s.message.rfind(path_ + c.error, 0), 0u) << c.name << ": " << s.message;
    }
    EXPECT_EQ(roots(store.lexicon), c.roots) << c.name;  // records before the error stay
  }
}

TEST_F(DictionaryTest, MissingFileFailsWithItsName) {
  RecordStore store(Program::kTagger);
  Status s = load_dictionary(dir_ + "/none.dat", store);
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.message, dir_ + "/none.dat: cannot open: No such file or directory");
  s = load_dictionary(dir_, store);
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.message.find("is a directory"), std::string::npos) << s.message;
}

TEST_F(DictionaryTest, SpellerReadsItsOwnKinds) {
  write("misspel(\"a\",\"b\")\r\nword(\"kaN\",\"noun\",\"atu\")\r\ncount(0)\r\n");
  RecordStore store(Program::kSpeller);
  Status s = load_dictionary(path_, store);
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.message.rfind(path_ + ":3: unknown record kind \"count\"", 0), 0u) << s.message;
  EXPECT_EQ(store.misspel.size(), 1u);
  EXPECT_EQ(store.lexicon.size(), 1u);
}

TEST_F(DictionaryTest, EscapedNewlineLoadsAndIsWrittenBackEscaped) {
  write(R"(word("a\nb","noun",""))");
  RecordStore store(Program::kTagger);
  ASSERT_TRUE(load_dictionary(path_, store).ok);
  const Entry* e = store.lexicon.first_by_root("a\nb");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(word_record(*e), R"(word("a\nb","noun",""))");
}

struct AppendCase {
  const char* name;
  std::string before;
  std::string after;
};

TEST_F(DictionaryTest, AppendNeverGluesTheNewRecordToTheLastLine) {
  const std::string kaN = R"(word("kaN","noun","atu"))";
  const std::string add = R"(word("kaN","tr","5a"))";
  const AppendCase cases[] = {
      {"terminated", kaN + "\r\n", kaN + "\r\n" + add + "\r\n"},
      {"lf only", kaN + "\n", kaN + "\n" + add + "\r\n"},
      {"unterminated", kaN, kaN + "\r\n" + add + "\r\n"},
      {"ends in a carriage return", kaN + "\r", kaN + "\r\r\n" + add + "\r\n"},
      {"ctrl-z after the last line", kaN + "\r\n\x1a", kaN + "\r\n" + add + "\r\n"},
      {"ctrl-z after an unterminated line", kaN + "\x1a", kaN + "\r\n" + add + "\r\n"},
      {"empty file", "", add + "\r\n"},
  };
  for (const AppendCase& c : cases) {
    write(c.before);
    RecordStore store(Program::kTagger);
    if (!c.before.empty()) {
      ASSERT_TRUE(load_dictionary(path_, store).ok) << c.name;
    }
    Status s = append_entry(path_, store, {"kaN", "tr", "5a"});
    ASSERT_TRUE(s.ok) << c.name << ": " << s.message;
    EXPECT_EQ(read(), c.after) << c.name;
    // This run: the new entry first. Next start: it comes last, and loads.
    EXPECT_EQ(store.lexicon.first_by_root("kaN")->category, "tr") << c.name;
    RecordStore next(Program::kTagger);
    ASSERT_TRUE(load_dictionary(path_, next).ok) << c.name;
    std::vector<std::string> expected = {"kaN/tr/5a"};
    if (!c.before.empty()) expected.insert(expected.begin(), "kaN/noun/atu");
    EXPECT_EQ(roots(next.lexicon), expected) << c.name;
  }
}

TEST_F(DictionaryTest, AppendFailureIsReportedAndTheEntryStaysInMemory) {
  RecordStore store(Program::kTagger);
  Status s = append_entry(dir_ + "/missing.dat", store, {"maram", "noun", "atu"});
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.message, dir_ + "/missing.dat: cannot open for appending: No such file or directory");
  EXPECT_NE(store.lexicon.first_by_root("maram"), nullptr);
  struct stat st;
  EXPECT_NE(::stat((dir_ + "/missing.dat").c_str(), &st), 0);  // not created
}

TEST_F(DictionaryTest, AppendWritesEscapedTextsOnOneLine) {
  write("");
  RecordStore store(Program::kTagger);
  ASSERT_TRUE(append_entry(path_, store, {"a\"b", "adj", ""}).ok);
  ASSERT_TRUE(append_entry(path_, store, {"c\nd", "adv", ""}).ok);
  EXPECT_EQ(read(), "word(\"a\\\"b\",\"adj\",\"\")\r\nword(\"c\\nd\",\"adv\",\"\")\r\n");
  EXPECT_EQ(roots(store.lexicon), (std::vector<std::string>{"c\nd/adv/", "a\"b/adj/"}));
}

}  // namespace
}  // namespace tamil
