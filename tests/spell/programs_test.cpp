// tamil-spell, harvest and correct as built, on their command lines.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/support.h"

namespace tamil::spell {
namespace {

// Every run that should load the shipped dictionary passes this path with --dict, so no test
// relies on a default lookup.
const std::string kDict = TAMIL_SOURCE_DIR "/data/words.dat";

// Runs tamil-spell with the caller's arguments first and --dict last, so args must not end in an
// option still waiting for its value. XDG_DATA_HOME names a folder that does not exist, which
// keeps the data of whoever runs the tests out of the results.
test::RunResult spell(std::vector<std::string> args, std::string input = "") {
  args.insert(args.begin(), test::built_program("tamil-spell"));
  args.push_back("--dict");
  args.push_back(kDict);
  test::RunOptions o;
  o.input = std::move(input);
  o.env = {"XDG_DATA_HOME=/nonexistent-for-test"};
  return test::run_program(args, o);
}

TEST(TamilSpell, VersionLineForEditors) {
  for (const char* flag : {"-v", "-vv"}) {
    test::RunResult r = spell({flag});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("@(#) International Ispell Version 3.2.06 (but really Tamil toolkit "))
        << r.out;
  }
}

TEST(TamilSpell, FlagsEditorsPassAreAccepted) {
  test::RunResult r = spell({"-a", "", "-m", "-B", "-C", "-d", "tamil", "-i", "utf-8"}, "^avan vandtaaN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // The text up to the first newline is the banner. The 13 bytes after it hold the reply for avan,
  // "*\n", and the start of the one for vandtaaN; the suggestions are left out of the comparison.
  EXPECT_EQ(r.out.substr(r.out.find('\n') + 1).substr(0, 13), "*\n& vandtaaN ");
}

TEST(TamilSpell, ListMode) {
  test::RunResult r = spell({"-l"}, "avan vandtaaN\nவந்தாந் the vandtaaN\n");
  EXPECT_EQ(r.status, 0);
  // Unknown words come out in input order with repeats kept, and finding some still gives status
  // 0, unlike the gnu format below.
  EXPECT_EQ(r.out, "vandtaaN\nவந்தாந்\nvandtaaN\n");
}

TEST(TamilSpell, GnuFormat) {
  test::TempDir dir;
  const std::string good = dir.write("good.txt", "avan vandtaan\n");
  const std::string bad = dir.write("bad.txt", "avan\n\nஅவன் வந்தாந்\n");
  test::RunResult r = spell({"--format", "gnu", good, bad});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.starts_with(bad + ":3:6: unknown word 'வந்தாந்'; suggestions: வந்தான், "))
      << r.out;
  EXPECT_EQ(spell({"--format", "gnu", good}).status, 0);
  EXPECT_EQ(spell({"--format", "gnu"}, "vandtaaN\n").out.substr(0, 30), "-:1:1: unknown word 'vandtaaN'");
  // Usage errors and an unreadable file: 2.
  EXPECT_EQ(spell({"--format", "json", good}).status, 2);
  EXPECT_EQ(spell({"--rules", "new", "-a"}).status, 2);
  // The helper still adds --dict, so what is missing here is a mode.
  EXPECT_EQ(spell({}).status, 2);
  test::RunResult missing = spell({"--format", "gnu", dir.file("missing.txt")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("missing.txt: cannot open"), std::string::npos) << missing.err;
}

TEST(TamilSpell, MissingDictionaryIsAFailure) {
  // Called directly because spell() would append a second --dict.
  test::RunResult r = test::run_program(
      {test::built_program("tamil-spell"), "-a", "--dict", "/nonexistent/words.dat"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("/nonexistent/words.dat"), std::string::npos) << r.err;
}

// An editor writes one line and waits for its blank line: the reply must
// come while standard input is still open.
TEST(TamilSpell, RepliesWithoutWaitingForMoreInput) {
  int to_child[2], from_child[2];
  ASSERT_EQ(::pipe(to_child), 0);
  ASSERT_EQ(::pipe(from_child), 0);
  const std::string program = test::built_program("tamil-spell");
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The child closes its copy of the write end, or it would never see end of input. execl returns
  // only on failure, and _exit then leaves without running the rest of the test in the child.
  if (pid == 0) {
    ::dup2(to_child[0], 0);
    ::dup2(from_child[1], 1);
    ::close(to_child[1]);
    ::close(from_child[0]);
    ::execl(program.c_str(), program.c_str(), "-a", "--dict", kDict.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(to_child[0]);
  ::close(from_child[1]);
  std::string got;
  // Reads until the text gathered so far contains end. got is never cleared, so each call must
  // look for something that earlier replies do not already hold. Ten seconds of silence, end of
  // file or an error gives false instead of a hang.
  auto read_until = [&](std::string_view end) {
    char buf[4096];
    while (got.find(end) == std::string::npos) {
      pollfd p{from_child[0], POLLIN, 0};
      if (::poll(&p, 1, 10000) <= 0) return false;
      ssize_t n = ::read(from_child[0], buf, sizeof buf);
      if (n <= 0) return false;
      got.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  };
  EXPECT_TRUE(read_until("\n")) << "no banner";
  const std::string line = "^avan vandtaaN\n";
  ASSERT_EQ(::write(to_child[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
  EXPECT_TRUE(read_until("\n\n")) << got;
  ASSERT_EQ(::write(to_child[1], "^avan\n", 6), 6);
  // The first reply already ended in "\n\n", so that alone would match at once; the added "*\n\n"
  // can only come from the second reply.
  EXPECT_TRUE(read_until("\n\n*\n\n")) << got;
  ::close(to_child[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(from_child[0]);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Harvest, FileAndStandardInput) {
  test::TempDir dir;
  const std::string text = dir.write("t.txt", "avan 12 vandtaan.\r\nஅவன் avan\r\n");
  test::RunResult r = test::run_program({test::built_program("harvest"), text});
  EXPECT_EQ(r.status, 0);
  // The second avan and the number are dropped, and the CR LF of the input lines is carried over.
  EXPECT_EQ(r.out, "avan\r\nvandtaan\r\nஅவன்\r\n");
  test::RunOptions in;
  in.input = "maram maram\n";
  EXPECT_EQ(test::run_program({test::built_program("harvest")}, in).out, "maram\n");
  r = test::run_program({test::built_program("harvest"), dir.file("none.txt")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("none.txt"), std::string::npos);
}

TEST(Correct, TextWithAnswers) {
  test::TempDir dir;
  const std::string text = dir.write("t.txt", "avan vandtaaN.\r\nவந்தாந்!\r\n");
  dir.write("error.dat", "vandtaaN,vandtaan\r\nவந்தாந்,வந்தான்\r\n");
  test::RunOptions here;
  // The first run does not name error.dat, so it has to be found in the working directory.
  here.cwd = dir.path();
  test::RunResult r = test::run_program({test::built_program("correct"), "t.txt"}, here);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "avan vandtaan.\r\nவந்தான்!\r\n");
  // A missing text or error file is named; status 1.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"none.txt"}, std::vector<std::string>{"t.txt", "none.dat"}}) {
    std::vector<std::string> argv{test::built_program("correct")};
    argv.insert(argv.end(), args.begin(), args.end());
    r = test::run_program(argv, here);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("none."), std::string::npos) << r.err;
    // Even when t.txt itself is readable, a missing answer file must leave standard output empty.
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(test::run_program({test::built_program("correct")}).status, 2);
}

}  // namespace
}  // namespace tamil::spell

namespace tamil::spell {
namespace {

// Goes through the tamil program with spell as its first argument, so the helper, which always
// starts tamil-spell, cannot be used.
TEST(TamilSpell, AlsoACommandOfTamil) {
  test::RunOptions o;
  o.input = "avan vandtaaN\n";
  test::RunResult r = test::run_program({test::built_program("tamil"), "spell", "-l", "--dict", kDict}, o);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "vandtaaN\n");
}

}  // namespace
}  // namespace tamil::spell
