/*
 * Checks how a dictionary file is loaded into a RecordStore, how entries are appended to it, and
 * what is left on disk when an append goes wrong. Each test writes exact bytes to a file in its
 * own temporary directory, runs load_dictionary or append_entry on it, then compares the status
 * message, the entries in memory and the bytes read back. The later tests fork children, because a
 * file size limit, a fatal signal or a race between writers needs a process of its own. The parent
 * then loads the file again, as the next start-up would.
 */
#include "analyser/lexicon/dictionary.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/support.h"

namespace tamil {
namespace {

// The kinds of the tagger's and of the speller's files.
constexpr RecordKind kTagger[] = {RecordKind::kFstop, RecordKind::kWord, RecordKind::kWd,
                                  RecordKind::kCount};
// Differs from the tagger's list in two kinds: misspel is known only here and count only there.
// Either program therefore rejects a file holding the other's kind as an unknown record kind.
constexpr RecordKind kSpeller[] = {RecordKind::kFstop, RecordKind::kMisspel, RecordKind::kWord,
                                   RecordKind::kWd};

// The file does not exist until a test calls write(), which the tests of appending to a missing
// file and of loading one rely on.
class DictionaryTest : public ::testing::Test {
 protected:
  void write(const std::string& bytes) { test::write_file(path_, bytes); }
  std::string read() { return test::read_file(path_); }
  // Renders each entry as root/category/class in the order the lexicon walks them, so a comparison
  // checks order as well as content. An empty class leaves a trailing slash, as in "c\nd/adv/".
  static std::vector<std::string> roots(const Lexicon& lex) {
    std::vector<std::string> out;
    lex.for_each([&](const Entry& e) {
      const OwnedEntry o(e);
      out.push_back(o.root + "/" + o.category + "/" + o.cls);
      // Returning false keeps the walk going; the expected lists with two entries depend on it.
      return false;
    });
    return out;
  }
  // Roots of the file as the next start-up loads them; fails the test when
  // the file does not load.
  std::vector<std::string> loaded_roots() {
    // Uses the speller's kinds, so a file with a count record would fail here. The warning is
    // collected but not checked: a file that loads with a cut-off last record passes, just without
    // that record.
    RecordStore store(kSpeller);
    std::string warning;
    Status s = load_dictionary(path_, store, &warning);
    EXPECT_TRUE(s.ok()) << s.message();
    std::vector<std::string> out;
    store.lexicon.for_each([&](const Entry& e) {
      out.emplace_back(e.root);
      return false;
    });
    return out;
  }
  // Runs `child` in a forked process and returns its exit status, or 128 +
  // the signal that ended it.
  template <class F>
  static int in_child(F child) {
    pid_t pid = ::fork();
    // The child leaves through _exit, so it neither unwinds into the test runner nor runs exit
    // handlers nor flushes stdio buffers copied from the parent.
    if (pid == 0) ::_exit(child());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }


  // Order matters: members are initialised in declaration order, and dir_ is built from tmp_,
  // path_ from dir_.
  test::TempDir tmp_;
  const std::string dir_ = tmp_.path();
  const std::string path_ = dir_ + "/words.dat";
};

// The roots are expected in both outcomes: for a file that fails, they are the records read before
// the bad line.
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
      {"text after the closing parenthesis", kaN + "xy\r\n" + col + " \n", nullptr,
       {"kaN/noun/atu", "col/tr/3a"}},
      {"carriage return at the very end", kaN + "\r", nullptr, {"kaN/noun/atu"}},
      {"escaped quote", R"(word("k\"aN","noun","atu"))" "\n" + col, nullptr,
       {"k\"aN/noun/atu", "col/tr/3a"}},
      {"text cut by a line feed", "word(\"kaN\",\"noun\n" + col, ":1: text not closed", {}},
      {"line numbers past other kinds", "fstop(\"x\")\r\n" + kaN + "\r\ncount(3)\n" + col +
       "\nword(\"a\")\n", ":5: expected ',' between fields (column 9)",
       {"kaN/noun/atu", "col/tr/3a"}},
  };
  for (const FileCase& c : cases) {
    write(c.bytes);
    RecordStore store(kTagger);
    Status s = load_dictionary(path_, store);
    if (c.error == nullptr) {
      EXPECT_TRUE(s.ok()) << c.name << ": " << s.message();
    } else {
      EXPECT_FALSE(s.ok()) << c.name;
      // rfind(text, 0) == 0 means "starts with", so a case may give just the front of a message.
      // ":1: unknown record kind" also matches a message that goes on to quote the kind.
      EXPECT_EQ(s.message().rfind(path_ + c.error, 0), 0u) << c.name << ": " << s.message();
    }
    EXPECT_EQ(roots(store.lexicon), c.roots) << c.name;  // records before the error stay
  }
}

TEST_F(DictionaryTest, MissingFileFailsWithItsName) {
  RecordStore store(kTagger);
  Status s = load_dictionary(dir_ + "/none.dat", store);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.message(), dir_ + "/none.dat: cannot open: No such file or directory");
  // A directory can be opened for reading on Linux, and the failure comes only from the read. That
  // is why this message says "cannot read" where the missing file gave "cannot open".
  s = load_dictionary(dir_, store);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message().find(": cannot read: Is a directory"), std::string::npos) << s.message();
}

TEST_F(DictionaryTest, SpellerReadsItsOwnKinds) {
  write("misspel(\"a\",\"b\")\r\nword(\"kaN\",\"noun\",\"atu\")\r\ncount(0)\r\n");
  RecordStore store(kSpeller);
  Status s = load_dictionary(path_, store);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.message().rfind(path_ + ":3: unknown record kind \"count\"", 0), 0u) << s.message();
  EXPECT_EQ(store.misspel.size(), 1u);
  EXPECT_EQ(store.lexicon.size(), 1u);
}

// The raw string holds a backslash and an n, two characters, which load as one line feed. Written
// back unescaped, that line feed would split the record over two lines and the next load would
// fail.
TEST_F(DictionaryTest, EscapedNewlineLoadsAndIsWrittenBackEscaped) {
  write(R"(word("a\nb","noun",""))");
  RecordStore store(kTagger);
  ASSERT_TRUE(load_dictionary(path_, store).ok());
  const Entry* e = store.lexicon.first_by_root("a\nb");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(word_record(*e), R"(word("a\nb","noun",""))");
}

struct AppendCase {
  const char* name;
  std::string before;
  std::string after;
};

// The bytes before the new record depend on the file's last byte. After a line feed nothing is
// added; otherwise "\r\n" comes first, even after a lone carriage return, giving "\r\r\n". A
// closing ctrl-z is removed before that choice, and an empty file gets the record alone.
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
    RecordStore store(kTagger);
    // Loading an empty file is an error, so that case appends with a store that was never loaded.
    if (!c.before.empty()) {
      ASSERT_TRUE(load_dictionary(path_, store).ok()) << c.name;
    }
    Status s = append_entry(path_, store, {"kaN", "tr", "5a"});
    ASSERT_TRUE(s.ok()) << c.name << ": " << s.message();
    EXPECT_EQ(read(), c.after) << c.name;
    // This run: the new entry first. Next start: it comes last, and loads.
    EXPECT_EQ(store.lexicon.first_by_root("kaN")->category, "tr") << c.name;
    RecordStore next(kTagger);
    ASSERT_TRUE(load_dictionary(path_, next).ok()) << c.name;
    std::vector<std::string> expected = {"kaN/tr/5a"};
    if (!c.before.empty()) expected.insert(expected.begin(), "kaN/noun/atu");
    EXPECT_EQ(roots(next.lexicon), expected) << c.name;
  }
}

// Memory and disk may differ after a failure: the entry can be found for the rest of the run
// although nothing was saved. Appending does not create a missing file either.
TEST_F(DictionaryTest, AppendFailureIsReportedAndTheEntryStaysInMemory) {
  RecordStore store(kTagger);
  Status s = append_entry(dir_ + "/missing.dat", store, {"maram", "noun", "atu"});
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.message(), dir_ + "/missing.dat: cannot open for appending: No such file or directory");
  EXPECT_NE(store.lexicon.first_by_root("maram"), nullptr);
  struct stat st;
  EXPECT_NE(::stat((dir_ + "/missing.dat").c_str(), &st), 0);  // not created
}

TEST_F(DictionaryTest, AppendWritesEscapedTextsOnOneLine) {
  // The file must exist before the first append, even if empty.
  write("");
  RecordStore store(kTagger);
  ASSERT_TRUE(append_entry(path_, store, {"a\"b", "adj", ""}).ok());
  ASSERT_TRUE(append_entry(path_, store, {"c\nd", "adv", ""}).ok());
  EXPECT_EQ(read(), "word(\"a\\\"b\",\"adj\",\"\")\r\nword(\"c\\nd\",\"adv\",\"\")\r\n");
  // In memory the newest entry comes first, the reverse of the file's order.
  EXPECT_EQ(roots(store.lexicon), (std::vector<std::string>{"c\nd/adv/", "a\"b/adj/"}));
}

// The file under failures: appends cut short by a file size limit or a
// kill, appends from two processes at once, a last record cut off.

const std::string kWordKaN = R"(word("kaN","noun","atu"))";

struct PartialCase {
  const char* name;
  std::string before;
};

// Crosses two conditions, last line terminated or not and ctrl-z present or not, since each
// combination needs different work at the file's end before the record can be written.
const PartialCase kEndings[] = {
    {"terminated", kWordKaN + "\r\n"},
    {"unterminated", kWordKaN},
    {"ctrl-z ended", kWordKaN + "\r\n\x1a"},
    {"ctrl-z after an unterminated line", kWordKaN + "\x1a"},
};

// A file size limit a few bytes above the file's size lets the append write
// only part of its record; the file must come back exactly as it was.
TEST_F(DictionaryTest, AppendCutShortByFileSizeLimitLeavesFileAsItWas) {
  for (const PartialCase& c : kEndings) {
    write(c.before);
    // Exit codes: 0 the append claimed success, 1 it failed with a message naming the file, 3 the
    // limit could not be set, 4 it failed with some other message.
    int status = in_child([&] {
      ::signal(SIGXFSZ, SIG_IGN);
      // The record word("maram","noun","atu") has 26 bytes, so 8 spare bytes stop it partway: a
      // 26-byte file gets a limit of 34. With the signal ignored, a write past the limit returns
      // an error instead of killing the child. The limit holds for the child alone, so the parent
      // can still write the next case.
      rlimit limit{static_cast<rlim_t>(c.before.size() + 8), RLIM_INFINITY};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
      RecordStore store(kSpeller);
      Status s = append_entry(path_, store, {"maram", "noun", "atu"});
      if (s.ok()) return 0;
      return s.message().find(path_ + ": ") == 0 ? 1 : 4;
    });
    EXPECT_EQ(status, 1) << c.name << ": the append must fail with a message naming the file";
    EXPECT_EQ(read(), c.before) << c.name;
    EXPECT_EQ(loaded_roots(), std::vector<std::string>{"kaN"}) << c.name;
  }
}

// With SIGXFSZ not ignored the process is killed in the middle of the
// append, so the cut-off record stays. The next start-up loads the rest with
// a warning, and the next append replaces the cut-off record.
TEST_F(DictionaryTest, AppendKilledMidRecordLeavesALoadableFile) {
  for (const PartialCase& c : kEndings) {
    write(c.before);
    int status = in_child([&] {
      rlimit limit{static_cast<rlim_t>(c.before.size() + 8), RLIM_INFINITY};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
      RecordStore store(kSpeller);
      append_entry(path_, store, {"maram", "noun", "atu"});
      return 0;
    });
    // The default action of SIGXFSZ ends the process, so in_child reports 128 plus the signal
    // number. A result of 0 would mean the append ran to its end, 3 that no limit was set.
    EXPECT_EQ(status, 128 + SIGXFSZ) << c.name;
    // Without this check the case could pass with no cut-off record on disk, and the recovery
    // below would go untested.
    ASSERT_NE(read(), c.before) << c.name << ": nothing was written";

    RecordStore store(kSpeller);
    std::string warning;
    Status s = load_dictionary(path_, store, &warning);
    ASSERT_TRUE(s.ok()) << c.name << ": " << s.message();
    EXPECT_EQ(warning.rfind(path_ + ":", 0), 0u) << c.name << ": " << warning;
    EXPECT_NE(warning.find("cut off"), std::string::npos) << c.name << ": " << warning;

    ASSERT_TRUE(append_entry(path_, store, {"vaa", "intr", "7"}).ok()) << c.name;
    // The expected text is the same for the four endings: no part of the maram record, no ctrl-z
    // and exactly one line end between the records.
    EXPECT_EQ(read(), kWordKaN + "\r\n" + R"(word("vaa","intr","7"))" + "\r\n") << c.name;
  }
}

struct TornCase {
  const char* name;
  std::string last_line;
  const char* error;  // nullptr: a cut-off record, loaded with a warning
};

// A last line is forgiven when it has no line feed and could still grow into a valid record. "wo"
// can become "word", but "words(" cannot, and a blank after a comma is wrong whatever follows. A
// lone carriage return does not end the line, while "\r\n" does, which turns the same cut text
// into an error.
TEST_F(DictionaryTest, OnlyACutOffLastRecordIsSkipped) {
  const TornCase cases[] = {
      {"inside a text", R"(word("maram","no)", nullptr},
      {"after a comma", R"(word("maram","noun",)", nullptr},
      {"before the closing parenthesis", R"(word("maram","noun","atu")", nullptr},
      {"inside the kind name", "wo", nullptr},
      {"after the kind name", "word", nullptr},
      {"after the parenthesis", "word(", nullptr},
      {"inside a list", R"(wd("a",[["x"],)", nullptr},
      {"after a carriage return", R"(word("maram","no)" "\r", nullptr},
      {"blank after a comma", R"(word("maram", "noun","atu"))", ":2: expected '\"'"},
      {"unknown kind", "words(", ":2: unknown record kind"},
      {"other program's kind", R"(count(1))", ":2: unknown record kind"},
      {"cut off but followed by a line end", R"(word("maram","no)" "\r\n",
       ":2: text not closed"},
  };
  for (const TornCase& c : cases) {
    write(kWordKaN + "\r\n" + c.last_line);
    RecordStore store(kSpeller);
    std::string warning;
    Status s = load_dictionary(path_, store, &warning);
    if (c.error == nullptr) {
      EXPECT_TRUE(s.ok()) << c.name << ": " << s.message();
      EXPECT_EQ(warning.rfind(path_ + ":2: ", 0), 0u) << c.name << ": " << warning;
    } else {
      EXPECT_FALSE(s.ok()) << c.name;
      EXPECT_EQ(s.message().rfind(path_ + c.error, 0), 0u) << c.name << ": " << s.message();
      // A load that fails reports through its status alone and leaves the warning empty.
      EXPECT_EQ(warning, "") << c.name;
    }
    EXPECT_EQ(store.lexicon.size(), 1u) << c.name;
  }
  // A file holding nothing but a cut-off record has no record.
  write(R"(word("maram",)");
  RecordStore store(kSpeller);
  std::string warning;
  EXPECT_FALSE(load_dictionary(path_, store, &warning).ok());
}

// Two processes append at the same moment, many times over. Every append
// that says it saved its entry must be in a file that still loads.
TEST_F(DictionaryTest, AppendsFromTwoProcessesAtOnceAreSerialised) {
  // Both starts make an append alter the file's end before adding its record, so two unserialised
  // writers could each act on an end the other has already changed.
  const PartialCase starts[] = {
      {"unterminated", kWordKaN},
      {"ctrl-z ended", kWordKaN + "\r\n\x1a"},
  };
  // Whether the two appends overlap depends on scheduling, so one round proves little; the file is
  // reset before each.
  constexpr int kRounds = 60;
  for (const PartialCase& c : starts) {
    for (int round = 0; round < kRounds; ++round) {
      write(c.before);
      // The pipe serves as a starting gate and carries no data. A read blocks while any write end
      // is open, so each child closes its own copy first, and both are released together when the
      // parent closes the last one.
      int barrier[2];
      ASSERT_EQ(::pipe(barrier), 0);
      pid_t pids[2];
      for (int i = 0; i < 2; ++i) {
        pids[i] = ::fork();
        if (pids[i] == 0) {
          ::close(barrier[1]);
          char b;
          // End of file makes read return 0 and ends the loop; only an error, such as an
          // interrupted call, repeats it.
          while (::read(barrier[0], &b, 1) < 0) {
          }  // released when the parent closes its end
          RecordStore store(kSpeller);
          Status s = append_entry(path_, store, {i == 0 ? "maram" : "vaa", "noun", "atu"});
          ::_exit(s.ok() ? 0 : 1);
        }
      }
      ::close(barrier[0]);
      ::close(barrier[1]);
      for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << c.name << " round " << round << ": an append failed";
      }
      std::vector<std::string> roots = loaded_roots();
      // A lost or overwritten record would leave fewer than three roots, and two records glued on
      // one line would show up here or as a failed load.
      ASSERT_EQ(roots.size(), 3u) << c.name << " round " << round << ":\n" << read();
      EXPECT_EQ(roots[0], "kaN");
      // Either child may win the race, so both orders are accepted, while kaN stays first because
      // appends go after it.
      EXPECT_EQ(roots[1] + roots[2] == "maramvaa" || roots[1] + roots[2] == "vaamaram", true)
          << c.name << " round " << round;
    }
  }
}

}  // namespace
}  // namespace tamil
