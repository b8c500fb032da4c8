// The filters on several threads, answering line by line, and `tamil
// analyse` on a line larger than memory allows to hold whole.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/support.h"

namespace {

using tamil::test::built_program;
using tamil::test::run_program;
using tamil::test::RunResult;
using tamil::test::TempDir;

const std::string kDict = TAMIL_SOURCE_DIR "/data/words.dat";

// Text with what the line handling must keep apart: empty lines, CR LF,
// bytes that are not UTF-8, Unicode Tamil, numbers, punctuation, a line
// longer than a batch and than the line reader's buffer, no final LF.
std::string mixed_corpus() {
  const std::vector<std::string> kLines = {
      "teeti en kaN, colliviTTeen avan ruupaay 12.5e3.",
      "",
      "kaN\r",
      "paTittup poonaan \xff\xfe z\x80zz",
      "\xe0\xae\xa4\xe0\xae\xae\xe0\xae\xbf\xe0\xae\xb4\xe0\xaf\x8d "
      "\xe0\xae\xae\xe0\xae\xb0\xe0\xaf\x81\xe0\xae\xa8\xe0\xaf\x8d\xe0\xae\xa4\xe0\xaf\x81",
      "   \t ",
      "vandtaan ndaaTu muzhuvatum vimaanap pookkuvarattil",
  };
  std::string corpus;
  for (int i = 0; i < 3000; ++i) {
    corpus += kLines[i % kLines.size()];
    corpus += (i % 5 == 0) ? "\r\n" : "\n";
    if (i == 1500) {
      for (int k = 0; k < 30000; ++k) corpus += "kaN avan, ";
      corpus += "\n";
    }
  }
  return corpus + "teeti";
}

TEST(ParallelFilters, JobsWriteWhatOneThreadWrites) {
  TempDir dir;
  const std::string corpus = dir.write("corpus", mixed_corpus());
  const std::string tamil = built_program("tamil");
  struct Case {
    std::vector<std::string> args;  // after "tamil"
  };
  const Case kCases[] = {
      {{"analyse", "--dict", kDict}},
      {{"analyse", "--dict", kDict, "--format", "tsv", "--script", "tamil"}},
      {{"analyse", "--dict", kDict, "--format", "jsonl"}},
      {{"analyse", "--dict", kDict, "--format", "conllu"}},
      {{"romanize"}},
      {{"unicode"}},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> one = {tamil};
    one.insert(one.end(), c.args.begin(), c.args.end());
    const bool analyse = c.args[0] == "analyse";
    std::vector<std::string> base = one;
    if (analyse) base.insert(base.end(), {"--memo", "0"});  // nothing remembered
    base.push_back(corpus);
    const RunResult expected = run_program(base);
    ASSERT_EQ(expected.status, 0) << c.args[0] << expected.err;
    ASSERT_GT(expected.out.size(), corpus.size() / 2);
    for (const char* jobs : {"1", "3", "0"}) {
      std::vector<std::string> argv = one;
      argv.insert(argv.end(), {"--jobs", jobs, corpus});
      const RunResult r = run_program(argv);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_TRUE(r.out == expected.out) << c.args[0] << " " << c.args.back() << " --jobs "
                                         << jobs << ": output differs";
    }
  }
}

// Starts `argv` with pipes for standard input and output.
struct Child {
  pid_t pid = -1;
  int in = -1;   // its standard input
  int out = -1;  // its standard output
};

Child start(const std::vector<std::string>& argv) {
  int to[2], from[2];
  Child c;
  if (::pipe(to) != 0 || ::pipe(from) != 0) return c;
  c.pid = ::fork();
  if (c.pid == 0) {
    ::dup2(to[0], STDIN_FILENO);
    ::dup2(from[1], STDOUT_FILENO);
    ::close(to[1]);
    ::close(from[0]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    _exit(127);
  }
  ::close(to[0]);
  ::close(from[1]);
  c.in = to[1];
  c.out = from[0];
  return c;
}

// Reads from `fd` until a line feed has come, for at most ten seconds.
std::string read_line(int fd) {
  std::string got;
  while (got.find('\n') == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) break;
    char buf[4096];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got;
}

TEST(ParallelFilters, LineBufferedAnswersBeforeTheInputEnds) {
  ::signal(SIGPIPE, SIG_IGN);
  const std::string tamil = built_program("tamil");
  struct Case {
    std::vector<std::string> args;
    std::string line;
    std::string answer;
  };
  const Case kCases[] = {
      {{"analyse", "--dict", kDict}, "teeti en\n", "[[\"dt\",\"teeti\"],[\"gen\",\"ndaan\"]]\n"},
      {{"analyse", "--dict", kDict, "--jobs", "4"}, "teeti\n", "[[\"dt\",\"teeti\"]]\n"},
      {{"analyse", "--dict", kDict, "--format", "tsv"}, "teeti\n",
       "teeti\tdt\tteeti\t\tNOUN\tCase=Nom|Gender=Neut|Number=Sing|Person=3\tteeti\n"},
      {{"romanize"}, "\xe0\xae\x95\n", "ka\n"},
      {{"toscript"}, "a\n", "\x80\n"},
      {{"decode"}, "a\n", "a\n"},
      {{"unicode"}, "ka\n", "\xe0\xae\x95\n"},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> argv = {tamil};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.push_back("--line-buffered");
    Child child = start(argv);
    ASSERT_GT(child.pid, 0);
    ASSERT_EQ(::write(child.in, c.line.data(), c.line.size()),
              static_cast<ssize_t>(c.line.size()));
    // Standard input stays open: the answer must come anyway.
    std::string got = read_line(child.out);
    EXPECT_EQ(got.substr(0, c.answer.size()), c.answer) << c.args[0];
    ::close(child.in);
    while (read_line(child.out).size() > 0) {
    }
    ::close(child.out);
    int raw = 0;
    ::waitpid(child.pid, &raw, 0);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << c.args[0];
  }
}

TEST(ParallelFilters, LongLineInBoundedMemory) {
  if (tamil::test::address_sanitizer()) GTEST_SKIP() << "AddressSanitizer needs more address space";
  TempDir dir;
  // 60 MB on one line, between two short lines; the memory limit is too
  // small to hold that line whole but enough for its tokens one by one.
  std::string token(900, 'z');
  std::string text = "teeti\n";
  text.reserve(63'000'000);
  for (int i = 0; i < 66'000; ++i) text += token + ' ';
  text += "\nen\n";
  const std::string input = dir.write("long", text);
  auto limited = [&](const std::string& format) {
    return run_program({"/bin/sh", "-c",
                        "ulimit -v 70000; exec '" + built_program("tamil") + "' analyse --dict '" +
                            kDict + "' --format " + format + " '" + input + "'"});
  };
  RunResult r = limited("record");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string item = "[\"nul\",\"" + token + "\"]";
  ASSERT_EQ(r.out.size(), std::string("[[\"dt\",\"teeti\"]]\n[]\n[[\"gen\",\"ndaan\"]]\n").size() +
                              66'000 * (item.size() + 1) - 1);
  EXPECT_EQ(r.out.substr(0, 17 + 1 + item.size()), "[[\"dt\",\"teeti\"]]\n[" + item);
  EXPECT_TRUE(r.out.ends_with(item + "]\n[[\"gen\",\"ndaan\"]]\n"));
  // jsonl repeats the line before its analyses: the line is refused with
  // its number, after the lines before it, and the run fails.
  r = limited("jsonl");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "{\"line\":\"teeti\",\"analyses\":[{\"token\":\"teeti\",\"tag\":\"dt\","
                   "\"root\":\"teeti\",\"tags\":[],\"upos\":\"NOUN\","
                   "\"feats\":\"Case=Nom|Gender=Neut|Number=Sing|Person=3\",\"lemma\":\"teeti\"}]}\n");
  EXPECT_EQ(r.err, "tamil analyse: " + input + ":2: cannot analyse: Cannot allocate memory\n");
}

}  // namespace
