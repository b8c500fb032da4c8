/*
 * Sends buffered output and whole blocks to the descriptor in call order through write_all(),
 * where the first error sticks and turns later writes into no-ops.
 */
#include "pipeline/output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tamil::pipeline {

void LineOutput::widen_pipe() {
  // A failure (a limit on what pipes may hold) leaves the pipe as it is.
  struct stat st;
  if (::fstat(fd_, &st) == 0 && S_ISFIFO(st.st_mode) && ::fcntl(fd_, F_GETPIPE_SZ) < kPipeRoom)
    ::fcntl(fd_, F_SETPIPE_SZ, kPipeRoom);
}

bool LineOutput::flush() {
  write_all(buffer_);
  // Cleared after a failure too, so output that cannot be written does not pile up.
  buffer_.clear();
  return error_ == 0;
}

bool LineOutput::write(std::string_view block) {
  if (!buffer_.empty()) flush();
  write_all(block);
  return error_ == 0;
}

void LineOutput::write_all(std::string_view bytes) {
  std::size_t done = 0;
  while (error_ == 0 && done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 sets no errno; EIO ends the loop, which would otherwise spin.
    if (n <= 0) error_ = n < 0 ? errno : EIO;
    else done += static_cast<std::size_t>(n);
  }
}

bool interactive(int in_fd, int out_fd) {
  return ::isatty(in_fd) == 1 || ::isatty(out_fd) == 1;
}

}  // namespace tamil::pipeline
