/*
 * Moves bytes between descriptors or memory and the converters through buffers. Input serves
 * lookahead from its buffer and refills only when a wanted byte is not held, carrying the unread
 * bytes, a short history and the line and column totals across each refill. Output collects bytes
 * until its buffer is full and then writes them out, or grows the ByteBuffer it writes into. Both
 * keep the text of a failed system call instead of throwing.
 */
#include "tools/stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "base/files.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tamil::tools {

namespace {

// Reads of this size stay in the cache of the core that converts them: the
// kernel's copy into a larger buffer, and the reading of it after, cost
// several times as much.
constexpr std::size_t kReadSize = 120 << 10;

// Bytes b in [p, e) with (b & mask) == want.
std::uint64_t count_matching(const char* p, const char* e, unsigned char mask, unsigned char want) {
  std::uint64_t n = 0;
#if defined(__SSE2__)
  const __m128i m = _mm_set1_epi8(static_cast<char>(mask));
  const __m128i w = _mm_set1_epi8(static_cast<char>(want));
  const __m128i zero = _mm_setzero_si128();
  while (e - p >= 16) {
    // Per-byte counts (a match is -1: subtracting it adds one), summed
    // before any of them can overflow.
    __m128i counts = zero;
    // 255 rounds is the most a byte counter can hold, since each round adds at most one to it.
    for (int i = 0; i < 255 && e - p >= 16; ++i, p += 16) {
      const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), m);
      counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(v, w));
    }
    // Adds the counters of each 8-byte half; a half is at most 8 * 255 = 2040, so the low 16 bits
    // of each hold it whole.
    const __m128i sums = _mm_sad_epu8(counts, zero);
    n += static_cast<unsigned>(_mm_cvtsi128_si32(sums)) +
         static_cast<unsigned>(_mm_extract_epi16(sums, 4));
  }
#endif
  // The last bytes, fewer than 16, or the whole range without SSE2.
  for (; p < e; ++p) n += (static_cast<unsigned char>(*p) & mask) == want;
  return n;
}


// UTF-8 characters in [p, e): every byte but the continuation bytes 80..BF.
std::uint64_t count_characters(const char* p, const char* e) {
  return static_cast<std::uint64_t>(e - p) - count_matching(p, e, 0xC0, 0x80);
}

}  // namespace

std::uint64_t count_line_feeds(const char* p, const char* e) {
  return count_matching(p, e, 0xFF, '\n');
}

Input::Input(int fd) : fd_(fd), buffer_(new char[kHistory + kReadSize]) {
  begin_ = pos_ = end_ = buffer_.get();
}

Input::Input(int fd, std::uint64_t offset, std::uint64_t length) : Input(fd) {
  positioned_ = true;
  read_at_ = offset;
  read_left_ = length;
}

Input::Input(int fd, std::string_view head) : fd_(fd), buffer_(new char[kHistory + kReadSize]) {
  begin_ = pos_ = end_ = buffer_.get();
  head_ = head;
}

Input::Input(std::string_view bytes)
    : begin_(bytes.data()), pos_(bytes.data()), end_(bytes.data() + bytes.size()) {}

int Input::slow_peek(std::size_t i) {
  // Memory input without a head has no buffer_ to refill, so it must end here. at_end_ makes the
  // end final, while bytes still held are served by peek.
  if (at_end_ || (fd_ < 0 && head_.empty())) {
    at_end_ = true;
    return kEnd;
  }
  // Keep the unread bytes and a little history; read after them.
  char* const start = buffer_.get();
  // With 1000 bytes consumed and 3 unread, 16 + 3 = 19 bytes move to the front.
  const std::size_t keep_before = std::min<std::size_t>(kHistory, pos_ - begin_);
  const char* keep = pos_ - keep_before;
  const std::size_t kept = static_cast<std::size_t>(end_ - keep);
  // Lines and columns of the bytes let go, for place().
  if (const void* nl = ::memrchr(begin_, '\n', static_cast<std::size_t>(keep - begin_))) {
    // A line feed among the dropped bytes restarts the column count after the last one; without
    // one, the characters add to the column count so far.
    const char* after = static_cast<const char*>(nl) + 1;
    lines_ += count_line_feeds(begin_, after);
    columns_ = count_characters(after, keep);
  } else {
    columns_ += count_characters(begin_, keep);
  }
  base_ += static_cast<std::uint64_t>(keep - begin_);
  // The two ranges may overlap, hence memmove.
  std::memmove(start, keep, kept);
  begin_ = start;
  pos_ = start + keep_before;
  end_ = start + kept;
  while (i >= static_cast<std::size_t>(end_ - pos_)) {
    if (flush_ != nullptr) flush_->flush();
    char* space = start + (end_ - start);
    // A room of 0 would read as the end of the input. It can't occur while `i` is small, as the
    // loop then stops long before the buffer is full.
    std::size_t room = kHistory + kReadSize - static_cast<std::size_t>(end_ - start);
    ssize_t n;
    if (!head_.empty()) {
      n = static_cast<ssize_t>(std::min(room, head_.size()));
      std::memcpy(space, head_.data(), static_cast<std::size_t>(n));
      head_.remove_prefix(static_cast<std::size_t>(n));
    } else if (fd_ < 0) {
      n = 0;
    } else if (positioned_) {
      // Never reads past the given length; once it is used up, n = 0 ends the input without a
      // call.
      room = static_cast<std::size_t>(std::min<std::uint64_t>(room, read_left_));
      n = room == 0 ? 0 : ::pread(fd_, space, room, static_cast<off_t>(read_at_));
      if (n > 0) {
        read_at_ += static_cast<std::uint64_t>(n);
        read_left_ -= static_cast<std::uint64_t>(n);
      }
    } else {
      n = ::read(fd_, space, room);
    }
    if (n > 0) {
      end_ += n;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Bytes read before the failure stay in the buffer and can still be consumed.
    if (n < 0) error_ = std::strerror(errno);
    at_end_ = true;
    return kEnd;
  }
  // The cast keeps byte FF at 255, apart from kEnd.
  return static_cast<unsigned char>(pos_[i]);
}

// Adds what lies between begin_ and pos_ to the totals slow_peek saved, so the cost is bounded by
// the buffer, not by the input.
Input::Place Input::place() const {
  const std::size_t held = static_cast<std::size_t>(pos_ - begin_);
  if (const void* nl = ::memrchr(begin_, '\n', held)) {
    const char* after = static_cast<const char*>(nl) + 1;
    return {lines_ + count_line_feeds(begin_, after) + 1, count_characters(after, pos_) + 1};
  }
  return {lines_ + 1, columns_ + count_characters(begin_, pos_) + 1};
}

// Copies only the first size_ bytes, so an Output must store its len_ there first, as grow does.
void ByteBuffer::reserve(std::size_t n) {
  if (n <= capacity_) return;
  std::unique_ptr<char[]> bigger(new char[n]);
  if (size_ > 0) std::memcpy(bigger.get(), bytes_.get(), size_);
  bytes_ = std::move(bigger);
  capacity_ = n;
}

Output::Output(int fd)
    : fd_(fd), own_(new char[kCapacity]), buffer_(own_.get()), capacity_(kCapacity) {}

Output::Output(std::string* sink)
    : sink_(sink), own_(new char[kCapacity]), buffer_(own_.get()), capacity_(kCapacity) {}

Output::Output(base::AtomicWriter& file)
    : fd_(file.fd()),
      file_(&file),
      own_(new char[kCapacity]),
      buffer_(own_.get()),
      capacity_(kCapacity) {}

Output::Output(ByteBuffer* target) : target_(target), len_(target->size_) { grow(kSlack); }

Output::~Output() { flush(); }

void Output::grow(std::size_t more) {
  target_->size_ = len_;
  // Doubling keeps the copying rare; an empty target starts at kCapacity, 1 MiB.
  if (target_->capacity_ - len_ < more)
    target_->reserve(std::max({target_->capacity_ * 2, len_ + more, kCapacity}));
  // reserve may have moved the memory, so the cached pointer and capacity are taken again.
  buffer_ = target_->bytes_.get();
  capacity_ = target_->capacity_;
}

void Output::strout_long(std::string_view s) {
  // Makes room for all of `s` at once, so the loop below needs a single pass.
  if (target_ != nullptr) grow(s.size());
  while (!s.empty()) {
    if (len_ == capacity_) drain();
    std::size_t n = std::min(s.size(), capacity_ - len_);
    std::memcpy(buffer_ + len_, s.data(), n);
    len_ += n;
    s.remove_prefix(n);
  }
}

// For a ByteBuffer it asks for one byte more than is free, which forces grow to reserve: with 20
// free it asks for 21 and the capacity at least doubles, well beyond kSlack.
void Output::drain() {
  if (target_ != nullptr) {
    // Only called for want of room: double it.
    grow(capacity_ - len_ + 1);
    return;
  }
  const std::size_t n = len_;
  len_ = 0;
  write_out(buffer_, n);
}

void Output::write_large(std::string_view bytes) {
  if (target_ != nullptr) {
    strout(bytes);
    return;
  }
  // What is buffered goes first, to keep the bytes in order.
  drain();
  write_out(bytes.data(), bytes.size());
}

void Output::write_out(const char* p, std::size_t left) {
  if (!error_.empty()) return;  // already failed: drop the bytes
  if (sink_ != nullptr) {
    sink_->append(p, left);
    return;
  }
  // write may take only part of the bytes; the rest is tried again from where it stopped.
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as a failure too, otherwise the loop might never end.
    if (n <= 0) {
      error_ = n < 0 ? std::strerror(errno) : "nothing could be written";
      return;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
    if (file_ != nullptr) file_->wrote(static_cast<std::size_t>(n));
  }
}

bool Output::flush() {
  if (target_ != nullptr) {
    // Until this is stored, the target's view() lacks the bytes written since the last grow or
    // flush.
    target_->size_ = len_;
    return true;
  }
  drain();
  return error_.empty();
}

}  // namespace tamil::tools
