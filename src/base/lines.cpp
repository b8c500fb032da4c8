#include "base/lines.h"

#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace tamil::base {
namespace {

constexpr std::size_t kCapacity = 1 << 16;
constexpr std::size_t kSniff = 64;  // bytes examined for UTF-16
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Applies the carriage-return policy to one line; `scratch` holds the line
// when bytes had to be removed from its middle.
std::string_view drop_carriage_returns(std::string_view line, CarriageReturns policy,
                                       std::string& scratch) {
  switch (policy) {
    case CarriageReturns::kDropBeforeLf:
      if (line.ends_with('\r')) line.remove_suffix(1);
      break;
    case CarriageReturns::kDropAll: {
      // A CR LF line end, the usual case, needs no copy.
      const std::size_t cr = line.find('\r');
      if (cr == std::string_view::npos) break;
      if (cr + 1 == line.size()) {
        line.remove_suffix(1);
        break;
      }
      if (line.data() != scratch.data()) scratch.assign(line);
      std::erase(scratch, '\r');
      line = scratch;
      break;
    }
    case CarriageReturns::kKeep:
      break;
  }
  return line;
}

// Removes every CR from `p[0, n)`; returns the new length.
std::size_t drop_every_carriage_return(char* p, std::size_t n) {
  // Searched first: most text holds no CR, and the search is fast.
  if (std::memchr(p, '\r', n) == nullptr) return n;
  return static_cast<std::size_t>(std::remove(p, p + n, '\r') - p);
}

// Removes each CR that stands before a LF or at the end of `p[0, n)`;
// returns the new length.
std::size_t drop_carriage_returns_before_lf(char* p, std::size_t n) {
  char* w = p;
  const char* r = p;
  const char* const e = p + n;
  for (;;) {
    const char* cr = static_cast<const char*>(std::memchr(r, '\r', static_cast<std::size_t>(e - r)));
    const char* next = cr == nullptr ? e : cr + 1;
    const char* kept = cr != nullptr && (next == e || *next == '\n') ? cr : next;
    if (w != r) std::memmove(w, r, static_cast<std::size_t>(kept - r));
    w += kept - r;
    r = next;
    if (cr == nullptr) return static_cast<std::size_t>(w - p);
  }
}

// The carriage returns of whole lines `p[0, n)` dropped as `policy` says;
// returns the new length.
std::size_t drop_carriage_returns(CarriageReturns policy, char* p, std::size_t n) {
  switch (policy) {
    case CarriageReturns::kDropBeforeLf:
      return drop_carriage_returns_before_lf(p, n);
    case CarriageReturns::kDropAll:
      return drop_every_carriage_return(p, n);
    case CarriageReturns::kKeep:
      break;
  }
  return n;
}

// The LFs in p[0, n). A block holds hundreds of lines: compared 16 bytes at
// a time, it costs a few cycles a line less than a search for each.
std::size_t count_line_feeds(const char* p, std::size_t n) {
  std::size_t count = 0, i = 0;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (n - i >= 16) {
    // Each byte of `ones` counts the LFs in its lane, at most 255 of them.
    __m128i ones = zero;
    const std::size_t end = i + 16 * std::min<std::size_t>((n - i) / 16, 255);
    for (; i < end; i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      ones = _mm_sub_epi8(ones, _mm_cmpeq_epi8(bytes, lf));
    }
    const __m128i sums = _mm_sad_epu8(ones, zero);  // one sum per half
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; i < n; ++i) count += p[i] == '\n';
  return count;
}

}  // namespace

bool looks_like_utf16(std::string_view start) {
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) return true;
  start = start.substr(0, kSniff);
  std::size_t even = 0, odd = 0;
  for (std::size_t i = 0; i < start.size(); ++i)
    if (start[i] == '\0') ++(i % 2 == 0 ? even : odd);
  if ((even == 0) == (odd == 0)) return false;
  // NULs on one side only. Read as UTF-16 of that byte order, Tamil text
  // gives only Latin-1, Tamil and punctuation units; 8-bit text that merely
  // holds a NUL byte (an ordinary byte to the converters) gives others.
  const std::size_t high = even > 0 ? 0 : 1;
  for (std::size_t i = 0; i + 1 < start.size(); i += 2) {
    const unsigned char h = static_cast<unsigned char>(start[i + high]);
    if (h != 0x00 && h != 0x0B && h != 0x20) return false;
  }
  return true;
}

Status utf16_refusal(std::string_view name) {
  const std::string file = name == "standard input" ? "FILE" : std::string(name);
  return Status::Encoding(failure(name, "cannot read", "the text is UTF-16, not UTF-8; convert it with: iconv -f UTF-16 -t UTF-8 " + file + " > " + file + ".utf8"));
}

LineReader::LineReader(int fd, std::string name, LinePolicy policy)
    : fd_(fd), name_(std::move(name)), policy_(policy), buffer_(new char[kCapacity]) {}

LineReader::LineReader(std::FILE* file, std::string name, LinePolicy policy)
    : LineReader(::fileno(file), std::move(name), policy) {}

LineReader::~LineReader() = default;

void LineReader::fail(int error) {
  std::string where = name_;
  if (number_ > 0) where.append(":").append(std::to_string(number_ + 1));
  status_ = Status::FromErrno(where, "cannot read", error);
  at_end_ = true;
}

// Moves what is left to the front of the buffer and reads more after it.
// False at the end of the input or on an error.
bool LineReader::fill() {
  if (at_end_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.get() + end_, kCapacity - end_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      fail(errno);
      return false;
    }
    if (n == 0) {
      at_end_ = true;
      return false;
    }
    end_ += static_cast<std::size_t>(n);
    return true;
  }
}

const Status& LineReader::start() {
  if (started_) return status_;
  started_ = true;
  // Enough bytes to decide; a terminal may give fewer, then they are used.
  while (end_ - begin_ < kSniff && fill()) {
    std::string_view got(buffer_.get() + begin_, end_ - begin_);
    if (got.find('\n') != std::string_view::npos) break;
  }
  if (!status_.ok()) return status_;
  std::string_view first(buffer_.get() + begin_, end_ - begin_);
  if (policy_.refuse_utf16 && looks_like_utf16(first)) {
    status_ = utf16_refusal(name_);
    at_end_ = true;
    begin_ = end_ = 0;
  } else if (policy_.skip_utf8_bom && first.starts_with(kUtf8Bom)) {
    begin_ += kUtf8Bom.size();
  }
  return status_;
}

bool LineReader::next(std::string_view& line) {
  if (!status_.ok()) return false;
  if (!started_ && !start().ok()) return false;
  std::string_view got;
  try {
    const char* p = buffer_.get() + begin_;
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', end_ - begin_));
    if (lf != nullptr) {  // the usual case: the whole line is in the buffer
      got = std::string_view(p, static_cast<std::size_t>(lf - p));
      begin_ += got.size() + 1;
      ended_with_lf_ = true;
    } else {
      line_.clear();
      ended_with_lf_ = false;
      for (;;) {
        line_.append(buffer_.get() + begin_, end_ - begin_);
        begin_ = end_;
        if (!fill()) break;
        p = buffer_.get();
        lf = static_cast<const char*>(std::memchr(p, '\n', end_));
        if (lf != nullptr) {
          line_.append(p, static_cast<std::size_t>(lf - p));
          begin_ = static_cast<std::size_t>(lf - p) + 1;
          ended_with_lf_ = true;
          break;
        }
      }
      if (!status_.ok()) return false;
      if (!ended_with_lf_ && line_.empty()) return false;
      got = line_;
    }
    got = drop_carriage_returns(got, policy_.carriage_returns, line_);
  } catch (const std::bad_alloc&) {
    fail(ENOMEM);
    return false;
  }
  ++number_;
  line = got;
  return true;
}

TextLines::TextLines(std::string_view text, std::string name, LinePolicy policy)
    : rest_(text), policy_(policy) {
  if (policy_.refuse_utf16 && looks_like_utf16(rest_)) {
    status_ = utf16_refusal(name);
    rest_ = {};
  } else if (policy_.skip_utf8_bom && rest_.starts_with(kUtf8Bom)) {
    rest_.remove_prefix(kUtf8Bom.size());
  }
}

bool TextLines::next(std::string_view& line) {
  if (rest_.empty()) return false;
  const std::size_t lf = rest_.find('\n');
  std::string_view got = rest_.substr(0, lf);
  ended_with_lf_ = lf != std::string_view::npos;
  rest_.remove_prefix(ended_with_lf_ ? lf + 1 : rest_.size());
  try {
    line = drop_carriage_returns(got, policy_.carriage_returns, scratch_);
  } catch (const std::bad_alloc&) {
    status_ = Status::FromErrno("", "cannot read", ENOMEM);
    rest_ = {};
    return false;
  }
  ++number_;
  return true;
}

bool LineReader::next_part(std::string_view& part) {
  if (!status_.ok()) return false;
  if (!started_ && !start().ok()) return false;
  const char* lf = nullptr;
  // Reads until a LF is in the buffer, the buffer is full or the input ends.
  for (;;) {
    lf = static_cast<const char*>(std::memchr(buffer_.get() + begin_, '\n', end_ - begin_));
    if (lf != nullptr || (begin_ == 0 && end_ == kCapacity)) break;
    if (!fill()) break;
  }
  if (!status_.ok()) return false;
  char* p = buffer_.get() + begin_;
  std::size_t n;
  const bool continues = in_line_;
  if (lf != nullptr) {
    n = static_cast<std::size_t>(lf - p);
    begin_ += n + 1;
    in_line_ = false;
    ended_with_lf_ = true;
  } else if (at_end_) {
    n = end_ - begin_;
    begin_ = end_;
    if (n == 0 && !continues) return false;
    in_line_ = false;
    ended_with_lf_ = false;
  } else {
    n = end_ - begin_;
    // A CR at the end of a part may stand before the LF: it waits for the
    // next part.
    if (policy_.carriage_returns == CarriageReturns::kDropBeforeLf && p[n - 1] == '\r') --n;
    begin_ += n;
    in_line_ = true;
  }
  switch (policy_.carriage_returns) {
    case CarriageReturns::kDropBeforeLf:
      if (!in_line_ && n > 0 && p[n - 1] == '\r') --n;
      break;
    case CarriageReturns::kDropAll:
      n = drop_every_carriage_return(p, n);
      break;
    case CarriageReturns::kKeep:
      break;
  }
  if (!continues) ++number_;
  part = std::string_view(p, n);
  return true;
}

bool LineReader::next_lines(std::string_view& lines) {
  if (!status_.ok()) return false;
  if (!started_ && !start().ok()) return false;
  // Reads until a LF is in the buffer, the buffer is full or the input ends.
  const char* last = nullptr;
  for (;;) {
    last = static_cast<const char*>(::memrchr(buffer_.get() + begin_, '\n', end_ - begin_));
    if (last != nullptr || (begin_ == 0 && end_ == kCapacity)) break;
    if (!fill()) break;
  }
  if (!status_.ok()) return false;
  char* p = buffer_.get() + begin_;
  std::size_t n;
  if (last != nullptr) {
    n = static_cast<std::size_t>(last - p) + 1;
  } else if (at_end_) {
    n = end_ - begin_;  // the last line, without a LF
    if (n == 0) return false;
  } else {
    lines = {};
    return true;
  }
  begin_ += n;
  ended_with_lf_ = last != nullptr;
  number_ += count_line_feeds(p, n);
  if (!ended_with_lf_) ++number_;
  n = drop_carriage_returns(policy_.carriage_returns, p, n);
  if (n == 0) p[n++] = '\n';  // a last line that was a CR alone: an empty line
  lines = std::string_view(p, n);
  return true;
}

bool LineReader::read_raw_lines(char* to, std::size_t& size, std::size_t want) {
  size = 0;
  if (!status_.ok()) return false;
  if (!started_ && !start().ok()) return false;
  static_assert(kBlockRoom > kCapacity);
  want = std::min(want, kCapacity);
  // What was read after the last whole line comes first.
  std::size_t have = end_ - begin_;
  std::memcpy(to, buffer_.get() + begin_, have);
  begin_ = end_ = 0;
  std::size_t whole = 0;  // end of the last LF in `to`, 0 for none
  std::size_t searched = 0;
  for (;;) {
    if (const void* lf = ::memrchr(to + searched, '\n', have - searched))
      whole = static_cast<std::size_t>(static_cast<const char*>(lf) - to) + 1;
    searched = have;
    // Up to `want` bytes; without a whole line in them, up to a full buffer.
    const std::size_t limit = whole != 0 || have < want ? want : kCapacity;
    if (have >= limit || at_end_) break;
    const ssize_t n = ::read(fd_, to + have, limit - have);
    if (n > 0) {
      have += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {
      at_end_ = true;
      break;
    }
    // The whole lines read before the error are still given; the error
    // names the line after them.
    const int error = errno;
    if (whole != 0) number_ += count_line_feeds(to, whole);
    fail(error);
    if (whole == 0) return false;
    ended_with_lf_ = true;
    size = whole;
    return true;
  }
  std::size_t end = whole;
  if (whole > want) {
    // More than asked for was in the buffer already (read at the start,
    // or after a long line): the block ends at a line within `want`.
    if (const void* lf = ::memrchr(to, '\n', want))
      end = static_cast<std::size_t>(static_cast<const char*>(lf) - to) + 1;
  }
  if (end == whole && at_end_ && have != 0 && whole != have) {
    end = have;  // the last line, without a LF
  } else if (whole == 0) {
    // No line ends within the buffer: next_part() takes the line, put
    // back where it reads.
    std::memcpy(buffer_.get(), to, have);
    end_ = have;
    return !at_end_ || have != 0;
  }
  // The bytes after the last whole line wait for the next call.
  std::memcpy(buffer_.get(), to + end, have - end);
  end_ = have - end;
  ended_with_lf_ = to[end - 1] == '\n';
  number_ += count_line_feeds(to, end) + (ended_with_lf_ ? 0 : 1);
  size = end;
  return true;
}

std::size_t LineReader::apply_policy(const LinePolicy& policy, char* to, std::size_t n) {
  const bool lf = to[n - 1] == '\n';
  n = drop_carriage_returns(policy.carriage_returns, to, n);
  // The last line of the input ends with a LF here too (and one that was
  // a CR alone is an empty line).
  if (!lf || n == 0) to[n++] = '\n';
  return n;
}

}  // namespace tamil::base
