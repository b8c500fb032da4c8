// Buffered byte streams of the converters: an input with two bytes of
// pushback and an output that collects bytes into large writes. Both work
// on a file descriptor or on memory, so any file size runs in constant
// memory and tests can convert strings.
#ifndef TAMIL_TOOLS_STREAM_H_
#define TAMIL_TOOLS_STREAM_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tamil::tools {

class Output;

// Bytes from a file descriptor (not owned, not closed) or from memory.
class Input {
 public:
  static constexpr int kEnd = -1;

  explicit Input(int fd);
  explicit Input(std::string_view bytes);  // `bytes` must outlive the Input
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The next byte (0..255), or kEnd at the end of the input. Once the end
  // has been reached every further call gives kEnd again. A read error
  // also ends the input; error() then says what failed.
  int get() {
    if (npushed_ > 0) return pushed_[--npushed_];
    if (pos_ != end_) return static_cast<unsigned char>(*pos_++);
    return refill();
  }

  // Returns byte `c` to the input: the next get() gives it again. Bytes
  // are returned in the reverse order of reading; at most two may be
  // outstanding. Returning kEnd does nothing (the end repeats anyway).
  void pushback(int c) {
    if (c != kEnd && npushed_ < 2) pushed_[npushed_++] = c;
  }

  // Empty, or the reason the last read failed.
  const std::string& error() const { return error_; }

  // Flushes `out` before every read from the file descriptor, so that on a
  // terminal each line typed is answered at once rather than at the end.
  void flush_before_reading(Output* out) { flush_ = out; }

 private:
  int refill();

  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  bool at_end_ = false;
  int pushed_[2] = {0, 0};
  int npushed_ = 0;
  std::string error_;
  Output* flush_ = nullptr;
};

// Bytes to a file descriptor (not owned, not closed) or appended to a
// string. Writing fails silently after the first error; flush() and
// error() report it.
class Output {
 public:
  explicit Output(int fd);
  explicit Output(std::string* sink);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output();  // flushes; check flush() first to see errors

  void charout(char c) {
    if (len_ == kCapacity) drain();
    buffer_[len_++] = c;
  }
  void strout(std::string_view s) {
    if (s.size() > kCapacity - len_) {
      strout_long(s);
      return;
    }
    char* p = buffer_.get() + len_;
    for (char c : s) *p++ = c;  // forms are a few bytes: cheaper than memcpy
    len_ += s.size();
  }

  // Writes out everything buffered. False when any write has failed.
  bool flush();

  // Empty, or the reason a write failed.
  const std::string& error() const { return error_; }

 private:
  static constexpr std::size_t kCapacity = 1 << 16;
  void drain();
  void strout_long(std::string_view s);

  int fd_ = -1;
  std::string* sink_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::size_t len_ = 0;
  std::string error_;
};

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_STREAM_H_
