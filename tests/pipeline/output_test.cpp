// The filters' output: a pipe widened gets room for many blocks (never less
// than it had), and what is written arrives whole.
#include "pipeline/output.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using tamil::pipeline::LineOutput;

TEST(LineOutput, AWidenedPipeHoldsManyBlocks) {
  struct Case {
    int before;  // the pipe's room before, 0: as the system made it
    int after;
  };
  const Case cases[] = {
      {0, LineOutput::kPipeRoom},
      {2 * LineOutput::kPipeRoom, 2 * LineOutput::kPipeRoom},  // not made smaller
  };
  for (const Case& c : cases) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0);  // a full pipe fails the write
    if (c.before != 0 && ::fcntl(fds[1], F_SETPIPE_SZ, c.before) < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      continue;  // not allowed here
    }
    {
      LineOutput out(fds[1], false);
      out.widen_pipe();
      // More than a pipe holds by default goes in without a reader.
      out.buffer().assign(3 * LineOutput::kBlock, 'x');
      EXPECT_TRUE(out.flush());
    }
    EXPECT_EQ(::fcntl(fds[0], F_GETPIPE_SZ), c.after) << c.before;
    std::string got(4 * LineOutput::kBlock, '\0');
    EXPECT_EQ(::read(fds[0], got.data(), got.size()), 3 * LineOutput::kBlock);
    ::close(fds[0]);
    ::close(fds[1]);
  }
}

}  // namespace
