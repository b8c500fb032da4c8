// Lines on several threads: each work object is made, used and freed on
// one thread, the output comes in input order, and a work object that
// cannot be made is reported to the caller.
#include "pipeline/ordered_lines.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "pipeline/output.h"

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

TEST(OrderedLines, EachWorkStaysOnItsThreadAndLinesKeepTheirOrder) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::atomic<int> strays{0};
  std::string expected, block;
  {
    LineOutput out(fileno(f), false);
    OrderedLines lines(4, [&] { return std::make_unique<EchoWork>(strays); }, out);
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
      ASSERT_TRUE(lines.push_lines(first, block));
      ASSERT_TRUE(lines.push(number, "one"));
      expected.append(std::to_string(number++)).append(" one\n");
    }
    ASSERT_TRUE(lines.drain());
    out.flush();
    EXPECT_EQ(read_all(f), expected);
  }
  EXPECT_EQ(strays.load(), 0);
  std::fclose(f);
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
