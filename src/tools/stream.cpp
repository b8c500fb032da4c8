#include "tools/stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace tamil::tools {

namespace {
constexpr std::size_t kReadSize = 1 << 16;
}

Input::Input(int fd) : fd_(fd), buffer_(new char[kReadSize]) {
  pos_ = end_ = buffer_.get();
}

Input::Input(std::string_view bytes)
    : pos_(bytes.data()), end_(bytes.data() + bytes.size()) {}

int Input::refill() {
  if (at_end_ || fd_ < 0) {
    at_end_ = true;
    return kEnd;
  }
  if (flush_ != nullptr) flush_->flush();
  for (;;) {
    ssize_t n = ::read(fd_, buffer_.get(), kReadSize);
    if (n > 0) {
      pos_ = buffer_.get();
      end_ = pos_ + n;
      return static_cast<unsigned char>(*pos_++);
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = std::strerror(errno);
    at_end_ = true;
    return kEnd;
  }
}

Output::Output(int fd) : fd_(fd), buffer_(new char[kCapacity]) {}

Output::Output(std::string* sink) : sink_(sink), buffer_(new char[kCapacity]) {}

Output::~Output() { flush(); }

void Output::strout_long(std::string_view s) {
  while (!s.empty()) {
    if (len_ == kCapacity) drain();
    std::size_t n = std::min(s.size(), kCapacity - len_);
    std::memcpy(buffer_.get() + len_, s.data(), n);
    len_ += n;
    s.remove_prefix(n);
  }
}

void Output::drain() {
  const char* p = buffer_.get();
  std::size_t left = len_;
  len_ = 0;
  if (!error_.empty()) return;  // already failed: drop the bytes
  if (sink_ != nullptr) {
    sink_->append(p, left);
    return;
  }
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? std::strerror(errno) : "nothing could be written";
      return;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

bool Output::flush() {
  drain();
  return error_.empty();
}

}  // namespace tamil::tools
