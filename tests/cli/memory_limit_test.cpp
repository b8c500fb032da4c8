// The filters under a memory limit: a line too long to hold ends the run
// with a message naming it and status 1, after the lines before it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/support.h"

namespace tamil {
namespace {

constexpr rlim_t kLimit = 64u << 20;           // address space of the program
constexpr std::size_t kLongLine = 128u << 20;  // twice that, on line 2

// Runs `tamil ARGS` limited to kLimit bytes of address space on the lines
// "first", kLongLine letters a, and "last".
test::RunResult run_limited(const std::vector<std::string>& args, const test::TempDir& dir) {
  const std::string program = test::built_program("tamil");
  const std::string out = dir.file("out"), err = dir.file("err");
  int in[2];
  EXPECT_EQ(::pipe(in), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    rlimit limit{kLimit, kLimit};
    ::setrlimit(RLIMIT_AS, &limit);
    ::dup2(in[0], 0);
    ::close(in[0]);
    ::close(in[1]);
    int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(o, 1);
    ::dup2(e, 2);
    std::vector<char*> argv{const_cast<char*>("tamil")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  // The program may stop reading at any point: a write then fails with EPIPE.
  struct sigaction ignore = {}, old = {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  auto send = [&](std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::write(in[1], bytes.data(), bytes.size());
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  };
  const std::string chunk(1u << 20, 'a');
  bool open = send("first\n");
  for (std::size_t sent = 0; open && sent < kLongLine; sent += chunk.size()) open = send(chunk);
  if (open) send("\nlast\n");
  ::close(in[1]);
  ::sigaction(SIGPIPE, &old, nullptr);
  int status = 0;
  ::waitpid(pid, &status, 0);
  test::RunResult r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = test::read_file(out);
  r.err = test::read_file(err);
  return r;
}

TEST(MemoryLimit, LineTooLongToHoldEndsTheRunWithItsNumber) {
  if (test::address_sanitizer()) GTEST_SKIP() << "AddressSanitizer needs more address space";
  // The analyser's record and tsv forms take a long line a token at a time;
  // jsonl repeats the line before its analyses, so it holds the line whole.
  const std::vector<std::string> commands[] = {
      {"analyse", "--format", "jsonl"}, {"romanize"}, {"toscript"}, {"decode"}};
  for (const std::vector<std::string>& args : commands) {
    const std::string& command = args[0];
    test::TempDir dir;
    test::RunOptions just_first;
    just_first.input = "first\n";
    std::vector<std::string> argv{test::built_program("tamil")};
    argv.insert(argv.end(), args.begin(), args.end());
    const test::RunResult first = test::run_program(argv, just_first);
    ASSERT_EQ(first.status, 0) << command;
    const test::RunResult r = run_limited(args, dir);
    EXPECT_EQ(r.status, 1) << command << ": " << r.err;
    EXPECT_NE(r.err.find("standard input:2: "), std::string::npos) << command << ": " << r.err;
    EXPECT_NE(r.err.find("Cannot allocate memory"), std::string::npos) << command << ": " << r.err;
    EXPECT_EQ(r.out, first.out) << command << ": the lines before it, and nothing after";
  }
}

}  // namespace
}  // namespace tamil
