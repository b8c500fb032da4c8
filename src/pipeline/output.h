// Standard output of the line filters: bytes collected into large writes,
// or each line written at once when the output must answer as it goes.
#ifndef TAMIL_PIPELINE_OUTPUT_H_
#define TAMIL_PIPELINE_OUTPUT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tamil::pipeline {

class LineOutput {
 public:
  // Writes to `fd` (not owned). With `line_buffered`, every line_done()
  // writes what is collected; otherwise writes happen in blocks of 64 KiB.
  LineOutput(int fd, bool line_buffered) : fd_(fd), line_buffered_(line_buffered) {}
  LineOutput(const LineOutput&) = delete;
  LineOutput& operator=(const LineOutput&) = delete;

  // The buffer to append output to.
  std::string& buffer() { return buffer_; }
  // Marks the end of an output line (or of a block of lines).
  void line_done() {
    if (line_buffered_ || buffer_.size() >= kBlock) flush();
  }
  // Writes everything collected; false once a write has failed.
  bool flush();
  // Writes what is collected, then `block` straight from where it is (a
  // block of whole lines); false once a write has failed.
  bool write(std::string_view block);
  bool failed() const { return error_ != 0; }
  // errno of the failed write, 0 when none failed.
  int error() const { return error_; }
  bool line_buffered() const { return line_buffered_; }
  // Gives a pipe room for kPipeRoom bytes when the system allows (never
  // less than it has), for a filter that writes much more than it reads.
  void widen_pipe();
  void set_line_buffered(bool on) { line_buffered_ = on; }

  static constexpr std::size_t kBlock = 1 << 16;
  // A pipe holds 64 KiB unless asked for more: a block of output larger
  // than that stops the writer until the reader has taken part of it, a
  // sleep and a wake-up on each side for every block. With room for many
  // blocks the writer goes on working while the reader reads.
  static constexpr int kPipeRoom = 1 << 20;

 private:
  void write_all(std::string_view bytes);

  int fd_;
  bool line_buffered_;
  int error_ = 0;
  std::string buffer_;
};

// True when a filter should answer line by line without being asked:
// its input or output is a terminal.
bool interactive(int in_fd, int out_fd);

}  // namespace tamil::pipeline

#endif  // TAMIL_PIPELINE_OUTPUT_H_
