#include "analyser/lexicon/dictionary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace tamil {
namespace {

constexpr char kCtrlZ = '\x1a';

std::string os_error(const std::string& path, const char* doing) {
  return path + ": " + doing + ": " + std::strerror(errno);
}

// Reads the whole file into `out`.
Status read_file(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Status::Error(os_error(path, "cannot open"));
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    Status s = Status::Error(os_error(path, "cannot read"));
    ::close(fd);
    return s;
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Status::Error(path + ": cannot read: is a directory");
  }
  out.clear();
  if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Status s = Status::Error(os_error(path, "cannot read"));
      ::close(fd);
      return s;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return Status::Ok();
}

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads the last byte of the open file of `size` bytes into `c` (-1 for an
// empty file). False when it cannot be read.
bool last_byte(int fd, off_t size, int& c) {
  c = -1;
  if (size <= 0) return true;
  unsigned char b;
  ssize_t n;
  do n = ::pread(fd, &b, 1, size - 1);
  while (n < 0 && errno == EINTR);
  if (n != 1) return false;
  c = b;
  return true;
}

}  // namespace

Status load_dictionary(const std::string& path, RecordStore& store) {
  std::string data;
  if (Status s = read_file(path, data); !s.ok) return s;
  // DOS editors end a file with Ctrl-Z; only that final byte marks the end.
  if (!data.empty() && data.back() == kCtrlZ) data.pop_back();
  if (data.empty()) return Status::Error(path + ": empty file (no record)");

  std::string_view rest(data);
  store.lexicon.reserve(store.lexicon.size() + static_cast<std::size_t>(std::count(
                                                   data.begin(), data.end(), '\n')) + 1);
  std::string without_cr;
  std::size_t line_no = 0;
  while (!rest.empty()) {
    ++line_no;
    std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
    if (line.find('\r') != std::string_view::npos) {  // CR is dropped anywhere
      without_cr.clear();
      for (char c : line)
        if (c != '\r') without_cr.push_back(c);
      line = without_cr;
    }
    if (std::optional<RecordError> e = read_record(line, store)) {
      std::string m = path + ":" + std::to_string(line_no) + ": " + e->message;
      if (e->column > 1) m += " (column " + std::to_string(e->column) + ")";
      return Status::Error(std::move(m));
    }
  }
  return Status::Ok();
}

Status append_entry(const std::string& path, RecordStore& store, Entry entry) {
  std::string line = word_record(entry);
  store.lexicon.prepend(std::move(entry));

  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (fd < 0) return Status::Error(os_error(path, "cannot open for appending"));
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    Status s = Status::Error(os_error(path, "cannot append"));
    ::close(fd);
    return s;
  }
  off_t size = st.st_size;
  int last = -1;
  bool ok = last_byte(fd, size, last);
  // A final Ctrl-Z would stop marking the end once something follows it,
  // and would then be read as a malformed line: drop it first.
  if (ok && last == kCtrlZ) {
    ok = ::ftruncate(fd, size - 1) == 0 && last_byte(fd, --size, last);
  }
  if (!ok) {
    Status s = Status::Error(os_error(path, "cannot append"));
    ::close(fd);
    return s;
  }
  // End an unterminated last line, or the new record would be glued to it.
  std::string out;
  if (last != -1 && last != '\n') out = "\r\n";
  out += line;
  out += "\r\n";
  ok = write_all(fd, out) && ::fsync(fd) == 0;
  Status s = ok ? Status::Ok() : Status::Error(os_error(path, "cannot write"));
  if (::close(fd) != 0 && ok) s = Status::Error(os_error(path, "cannot write"));
  return s;
}

}  // namespace tamil
