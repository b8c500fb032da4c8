#include "pipeline/output.h"

#include <unistd.h>

#include <cerrno>

namespace tamil::pipeline {

bool LineOutput::flush() {
  std::size_t done = 0;
  while (error_ == 0 && done < buffer_.size()) {
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error_ = n < 0 ? errno : EIO;
    else done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return error_ == 0;
}

bool interactive(int in_fd, int out_fd) {
  return ::isatty(in_fd) == 1 || ::isatty(out_fd) == 1;
}

}  // namespace tamil::pipeline
