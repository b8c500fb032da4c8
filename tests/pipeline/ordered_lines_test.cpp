// Lines on several threads: each work object is made, used and freed on
// one thread, the output comes in input order, a work object that cannot
// be made is reported to the caller, and threads the system refuses leave
// the work to the threads it gave.
#include "pipeline/ordered_lines.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "pipeline/output.h"
#include "support/support.h"

namespace {

using tamil::pipeline::LineOutput;
using tamil::pipeline::LineWork;
using tamil::pipeline::OrderedLines;

// Writes "NUMBER TEXT" for each line; counts calls from a thread other
// than the one that made it, and objects freed elsewhere too.
class EchoWork : public LineWork {
 public:
  explicit EchoWork(std::atomic<int>& strays) : strays_(strays) {}
  ~EchoWork() override {
    if (std::this_thread::get_id() != made_on_) ++strays_;
  }
  void line(std::size_t number, std::string_view text, std::string& out) override {
    if (std::this_thread::get_id() != made_on_) ++strays_;
    out.append(std::to_string(number)).append(1, ' ').append(text).append(1, '\n');
  }

 private:
  std::atomic<int>& strays_;
  const std::thread::id made_on_ = std::this_thread::get_id();
};

std::string read_all(std::FILE* f) {
  std::rewind(f);
  std::string got;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) got.append(buf, n);
  return got;
}

// Runs 400 blocks of lines through `jobs` threads; true when the output
// is every line in order and each work object stayed on its thread.
// `made` counts the work objects.
bool lines_in_order(unsigned jobs, std::atomic<int>& made) {
  std::FILE* f = std::tmpfile();
  if (f == nullptr) return false;
  std::atomic<int> strays{0};
  std::string expected, block;
  bool ok = true;
  {
    LineOutput out(fileno(f), false);
    OrderedLines lines(
        jobs, [&] { ++made; return std::make_unique<EchoWork>(strays); }, out);
    std::size_t number = 1;
    // Blocks of many lines and single lines, mixed, more than fit in flight.
    for (int b = 0; b < 400; ++b) {
      block.clear();
      const std::size_t first = number;
      for (int i = 0; i < 97; ++i, ++number) {
        const std::string text = std::to_string(number * 7919 % 1000);
        block.append(text).append(1, '\n');
        expected.append(std::to_string(number)).append(1, ' ').append(text).append(1, '\n');
      }
      ok = ok && lines.push_lines(first, block) && lines.push(number, "one");
      expected.append(std::to_string(number++)).append(" one\n");
    }
    ok = ok && lines.drain() && out.flush();
  }
  ok = ok && read_all(f) == expected && strays.load() == 0;
  std::fclose(f);
  return ok;
}

TEST(OrderedLines, EachWorkStaysOnItsThreadAndLinesKeepTheirOrder) {
  std::atomic<int> made{0};
  EXPECT_TRUE(lines_in_order(4, made));
  EXPECT_EQ(made.load(), 4);
}

TEST(OrderedLines, ThreadsTheSystemRefusesLeaveTheWorkToTheOthers) {
  if (tamil::test::address_sanitizer()) GTEST_SKIP() << "AddressSanitizer needs the address space";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::alarm(60);  // a hang fails the test too
    // Address space for a few thread stacks (8 MB each) beyond what is in
    // use, not for 64.
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
      std::fclose(statm);
    }
    const rlim_t limit = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (48 << 20);
    const rlimit r{limit, limit};
    if (pages == 0 || ::setrlimit(RLIMIT_AS, &r) != 0) ::_exit(2);
    std::atomic<int> made{0};
    const bool ok = lines_in_order(64, made);
    ::_exit(ok && made.load() < 64 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(OrderedLines, WorkThatCannotBeMadeIsThrownToTheCaller) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  LineOutput out(fileno(f), false);
  std::atomic<int> made{0}, strays{0};
  auto make = [&]() -> std::unique_ptr<LineWork> {
    if (++made == 3) throw std::bad_alloc();
    return std::make_unique<EchoWork>(strays);
  };
  EXPECT_THROW(OrderedLines(4, make, out), std::bad_alloc);
  EXPECT_EQ(strays.load(), 0);
  std::fclose(f);
}

}  // namespace
