// Buffered byte streams of the converters: an input read by looking ahead
// without consuming (and, for simple readers, one byte at a time with
// pushback), and an output that collects bytes into large writes. Both work
// on a file descriptor or on memory, so any file size runs in constant
// memory and tests can convert strings.
#ifndef TAMIL_TOOLS_STREAM_H_
#define TAMIL_TOOLS_STREAM_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace tamil::base {
class AtomicWriter;
}

namespace tamil::tools {

class Output;

// Bytes an Output writes straight into (see Output(ByteBuffer*)): its room
// stays from one use to the next, so a buffer used over and over costs no
// allocation and no fresh memory after the first time.
class ByteBuffer {
 public:
  std::string_view view() const { return {bytes_.get(), size_}; }
  std::size_t size() const { return size_; }
  void clear() { size_ = 0; }
  // Room for at least `n` bytes in all (what is held is kept).
  void reserve(std::size_t n);

 private:
  friend class Output;
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// The line feeds in [p, e).
std::uint64_t count_line_feeds(const char* p, const char* e);

// Bytes from a file descriptor (not owned, not closed) or from memory.
class Input {
 public:
  static constexpr int kEnd = -1;
  // Bytes already consumed that stay readable (for pushback and for quoting
  // what was just converted) when the buffer is refilled.
  static constexpr std::size_t kHistory = 16;

  explicit Input(int fd);
  // The `length` bytes of `fd` from `offset` on (fewer when the file ends
  // first), read with pread: the descriptor's position is not used.
  Input(int fd, std::uint64_t offset, std::uint64_t length);
  explicit Input(std::string_view bytes);  // `bytes` must outlive the Input
  // The bytes of `head` (which must outlive the Input), then those `fd`
  // gives from where it stands; only `head` when `fd` is -1.
  Input(int fd, std::string_view head);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The byte `i` places ahead of the current position (0..255), or kEnd
  // when the input ends before it. Reads from the descriptor only when
  // that byte is not buffered yet, so a terminal is never waited on for
  // bytes that are not needed. `i` must be small (a few bytes).
  int peek(std::size_t i) {
    if (i < static_cast<std::size_t>(end_ - pos_)) return static_cast<unsigned char>(pos_[i]);
    return slow_peek(i);
  }
  // Consumes `n` bytes that peek has shown to exist.
  void advance(std::size_t n) { pos_ += n; }

  // The buffered bytes from the current position on (possibly none).
  std::string_view buffered() const {
    return {pos_, static_cast<std::size_t>(end_ - pos_)};
  }
  // The `n` bytes before the current position (n <= kHistory, all read).
  std::string_view before(std::size_t n) const { return {pos_ - n, n}; }

  // The next byte, consumed, or kEnd. Once the end has been reached every
  // further call gives kEnd again. A read error also ends the input;
  // error() then says what failed.
  int get() {
    int c = peek(0);
    if (c != kEnd) ++pos_;
    return c;
  }
  // Returns the byte last consumed: the next get() gives it again. Up to
  // kHistory bytes may be returned, in the reverse order of reading.
  // Returning kEnd does nothing (the end repeats anyway).
  void pushback(int c) {
    if (c != kEnd) --pos_;
  }

  // Bytes consumed since the start of the input.
  std::uint64_t offset() const { return base_ + static_cast<std::uint64_t>(pos_ - begin_); }

  // Line and column (both from 1; the column counts UTF-8 characters) of
  // the current position. Lines end at a line feed.
  struct Place {
    std::uint64_t line = 1;
    std::uint64_t column = 1;
  };
  Place place() const;

  // Empty, or the reason the last read failed.
  const std::string& error() const { return error_; }

  // Flushes `out` before every read from the file descriptor, so that on a
  // terminal each line typed is answered at once rather than at the end.
  void flush_before_reading(Output* out) { flush_ = out; }

 private:
  int slow_peek(std::size_t i);

  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  const char* begin_ = nullptr;  // first byte held (offset base_)
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  std::uint64_t base_ = 0;
  // Of the bytes before begin_: line feeds, and characters after the last.
  std::uint64_t lines_ = 0;
  std::uint64_t columns_ = 0;
  bool at_end_ = false;
  bool positioned_ = false;  // read with pread, from read_at_ on
  std::uint64_t read_at_ = 0;
  std::uint64_t read_left_ = 0;
  std::string_view head_;  // bytes to take before reading fd_
  std::string error_;
  Output* flush_ = nullptr;
};

// Bytes to a file descriptor (not owned, not closed), appended to a
// string, or written in place into a ByteBuffer. Writing fails silently
// after the first error; flush() and error() report it.
class Output {
 public:
  // A write of a few bytes may copy this many from its source.
  static constexpr std::size_t kSlack = 32;

  explicit Output(int fd);
  explicit Output(std::string* sink);
  // The temporary file of `file`, which is told what is written (so that a
  // large output goes to disk while it is produced).
  explicit Output(base::AtomicWriter& file);
  // Appends to `target` with no buffer between: the writer's bytes are
  // written into its memory, which grows as needed; its size() is brought
  // up to date by flush() and on destruction.
  explicit Output(ByteBuffer* target);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output();  // flushes; check flush() first to see errors

  void charout(char c) {
    if (len_ == capacity_) drain();
    buffer_[len_++] = c;
  }
  void strout(std::string_view s) {
    if (s.size() > capacity_ - len_) {
      strout_long(s);
      return;
    }
    std::memcpy(buffer_ + len_, s.data(), s.size());
    len_ += s.size();
  }
  // Writes the first `n` (at most kSlack) of the kSlack bytes at `p`: one
  // fixed-size copy instead of a loop over a short form.
  void put_short(const char* p, std::size_t n) {
    if (capacity_ - len_ < kSlack) drain();
    std::memcpy(buffer_ + len_, p, kSlack);
    len_ += n;
  }

  // Direct access for a writer's inner loop: the free part of the buffer
  // (at least kSlack bytes), then written_to(end of what was written).
  char* free_space() {
    if (capacity_ - len_ < kSlack) drain();
    return buffer_ + len_;
  }
  char* free_end() { return buffer_ + capacity_; }
  void written_to(char* end) { len_ = static_cast<std::size_t>(end - buffer_); }

  // Writes `bytes` after what is buffered, without copying them into the
  // buffer.
  void write_large(std::string_view bytes);

  // Writes out everything buffered. False when any write has failed.
  bool flush();

  // Empty, or the reason a write failed.
  const std::string& error() const { return error_; }

 private:
  static constexpr std::size_t kCapacity = 1 << 20;
  // Writes out what is buffered, or for a ByteBuffer makes room for more.
  void drain();
  void write_out(const char* p, std::size_t n);
  void strout_long(std::string_view s);
  // A ByteBuffer target: room for `more` bytes after the first len_.
  void grow(std::size_t more);

  int fd_ = -1;
  std::string* sink_ = nullptr;
  base::AtomicWriter* file_ = nullptr;
  ByteBuffer* target_ = nullptr;
  std::unique_ptr<char[]> own_;  // the buffer, unless it is target_'s memory
  char* buffer_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t len_ = 0;
  std::string error_;
};

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_STREAM_H_
