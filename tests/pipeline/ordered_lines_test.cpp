// Lines on several threads: each work object is made, used and freed on
// one thread, the output comes in input order, a work object that cannot
// be made is reported to the caller, and threads the system refuses leave
// the work to the threads it gave.
#include "pipeline/ordered_lines.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "base/lines.h"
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

// Every line of `input`, read by read_lines() from a file (a line too long
// for the reader's buffer pushed whole, as a caller does), through `jobs`
// threads, numbered after `base`; what was written, or "failed".
std::string read_through(const std::string& input, unsigned jobs, bool line_buffered,
                         std::size_t base) {
  tamil::test::TempDir dir;
  const int fd = ::open(dir.write("in", input).c_str(), O_RDONLY);
  std::FILE* f = std::tmpfile();
  if (fd < 0 || f == nullptr) return "no file";
  std::atomic<int> strays{0};
  bool ok = true;
  {
    LineOutput out(fileno(f), line_buffered);
    OrderedLines lines(
        jobs, [&] { return std::make_unique<EchoWork>(strays); }, out);
    tamil::base::LineReader reader(
        fd, "in", {.carriage_returns = tamil::base::CarriageReturns::kDropAll});
    std::size_t block_first = 0;
    std::string_view part;
    while (ok) {
      ok = lines.read_lines(reader, base, block_first);
      if (!ok || !reader.next_part(part)) break;
      std::string whole(part);
      while (!reader.part_ends_line() && reader.next_part(part)) whole.append(part);
      ok = lines.push(base + reader.line_number(), whole);
    }
    ok = ok && reader.status().ok() && lines.drain() && out.flush();
  }
  ::close(fd);
  std::string got = read_all(f);
  std::fclose(f);
  return ok && strays.load() == 0 ? got : "failed";
}

// Lines the threads read themselves come out in order, numbered as read,
// whatever their lengths: empty, longer than a block or than the reader's
// buffer, a last line without LF, CRs dropped.
TEST(OrderedLines, LinesReadByTheThreadsKeepTheirOrderAndNumbers) {
  std::string many, crs;
  for (int i = 0; i < 50000; ++i) many += std::to_string(i * 7919 % 100003) + "\n";
  for (int i = 0; i < 50000; ++i) crs += std::to_string(i) + (i % 3 ? "\r\n" : "\r\r");
  const std::string kInputs[] = {
      "",
      "\n",
      "last without LF",
      "a\r\n\r\nb\r",
      many,
      many + std::string(40000, 'x') + "\n\n" + many + "tail",
      std::string(100, '\n') + std::string(200000, 'y') + "\n" + many,
      many + std::string(70000, 'z'),
      crs + "\r",
  };
  for (const std::string& input : kInputs) {
    std::string expected;
    tamil::base::TextLines text(input, "in", {.carriage_returns = tamil::base::CarriageReturns::kDropAll});
    std::string_view line;
    while (text.next(line))
      expected.append(std::to_string(10 + text.line_number())).append(1, ' ').append(line).append(1, '\n');
    for (unsigned jobs : {1u, 4u}) {
      for (bool line_buffered : {false, true}) {
        EXPECT_EQ(read_through(input, jobs, line_buffered, 10), expected)
            << jobs << " threads, line-buffered " << line_buffered << ", input of "
            << input.size() << " bytes";
      }
    }
  }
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

// Echoes lines, counting the runs of each; the first run that reaches line
// `stall` waits there until released.
class StallWork : public LineWork {
 public:
  struct Shared {
    std::size_t stall;
    bool repeatable;
    std::vector<std::atomic<int>> runs;
    std::mutex mu;
    std::condition_variable cv;
    bool released = false;
    std::atomic<bool> stalled{false};
    Shared(std::size_t lines, std::size_t stall_at, bool repeat)
        : stall(stall_at), repeatable(repeat), runs(lines + 1) {}
    void release() {
      {
        std::lock_guard lock(mu);
        released = true;
      }
      cv.notify_all();
    }
  };
  explicit StallWork(Shared& s) : s_(s) {}
  void line(std::size_t number, std::string_view text, std::string& out) override {
    ++s_.runs[number];
    if (number == s_.stall && !s_.stalled.exchange(true)) {
      std::unique_lock lock(s_.mu);
      s_.cv.wait(lock, [&] { return s_.released; });
    }
    out.append(text).append(1, '\n');
  }
  bool repeatable() const override { return s_.repeatable; }

 private:
  Shared& s_;
};

// Lines of 40 bytes in blocks of 20, far more than fit in flight.
constexpr std::size_t kStallLines = 60000;
std::string stall_block(std::size_t first) {
  std::string block;
  for (std::size_t n = first; n < first + 20; ++n) {
    std::string text = std::to_string(n);
    text.resize(39, '.');
    block.append(text).append(1, '\n');
  }
  return block;
}

std::string all_stall_lines() {
  std::string all;
  for (std::size_t n = 1; n <= kStallLines; n += 20) all += stall_block(n);
  return all;
}

// Pushes every line (or has the threads read them from a file), drains
// and returns what was written.
std::string run_stalled(StallWork::Shared& shared, unsigned jobs,
                        const std::function<void()>& after_drain, bool read_by_threads = false) {
  std::FILE* f = std::tmpfile();
  if (f == nullptr) return "no temporary file";
  tamil::test::TempDir dir;
  const int fd = ::open(dir.write("in", all_stall_lines()).c_str(), O_RDONLY);
  if (fd < 0) return "no input file";
  bool ok = true;
  {
    LineOutput out(fileno(f), false);
    OrderedLines lines(
        jobs, [&] { return std::make_unique<StallWork>(shared); }, out);
    tamil::base::LineReader reader(fd, "in");
    std::size_t block_first = 0;
    if (read_by_threads) ok = lines.read_lines(reader, 0, block_first);
    for (std::size_t n = 1; n <= kStallLines && !read_by_threads; n += 20)
      ok = ok && lines.push_lines(n, stall_block(n));
    ok = ok && lines.drain() && out.flush();
    after_drain();
  }
  ::close(fd);
  std::string got = read_all(f);
  std::fclose(f);
  return ok ? got : "failed";
}

// A thread that stops in the middle of a batch holds up every line after
// it only until an idle thread has run that batch again: here it stops
// until everything is written, so without the second run the drain would
// never end.
// Whether the lines are pushed or read by the threads themselves.
TEST(OrderedLines, AStalledBatchIsRunAgainByAnIdleThread) {
  for (bool read_by_threads : {false, true}) {
    SCOPED_TRACE(read_by_threads ? "read by the threads" : "pushed");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::alarm(60);  // a hang fails the test
      StallWork::Shared shared(kStallLines, 5, true);
      const std::string got =
          run_stalled(shared, 4, [&] { shared.release(); }, read_by_threads);
      // Line 5 ran twice (stalled, then again); no line ran more often.
      bool runs_ok = shared.runs[5] == 2;
      for (std::size_t n = 1; n <= kStallLines; ++n) runs_ok = runs_ok && shared.runs[n] <= 2;
      ::_exit(got == all_stall_lines() && runs_ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// Work whose lines must run once waits for the stalled thread instead.
TEST(OrderedLines, WorkThatMustRunOnceIsNeverRunTwice) {
  StallWork::Shared shared(kStallLines, 5, false);
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    shared.release();
  });
  const std::string got = run_stalled(shared, 4, [] {}, true);
  releaser.join();
  EXPECT_EQ(got, all_stall_lines());
  int more = 0;
  for (std::size_t n = 1; n <= kStallLines; ++n) more += shared.runs[n] != 1;
  EXPECT_EQ(more, 0);
}

}  // namespace
