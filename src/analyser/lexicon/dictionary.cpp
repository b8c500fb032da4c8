#include "analyser/lexicon/dictionary.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "base/files.h"
#include "base/lines.h"

namespace tamil {
namespace {

constexpr char kCtrlZ = '\x1a';

// Writes all of `data` at `offset`; false (errno set) when any write fails.
bool write_all_at(int fd, std::string_view data, off_t offset) {
  while (!data.empty()) {
    ssize_t n = ::pwrite(fd, data.data(), data.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

// Reads the bytes after the last LF of the open file of `size` bytes (the
// whole file when it has none) into `tail`.
bool read_last_line(int fd, off_t size, std::string& tail) {
  tail.clear();
  char buf[4096];
  off_t end = size;
  while (end > 0) {
    off_t from = end > static_cast<off_t>(sizeof buf) ? end - static_cast<off_t>(sizeof buf) : 0;
    std::size_t want = static_cast<std::size_t>(end - from);
    std::size_t got = 0;
    while (got < want) {
      ssize_t n = ::pread(fd, buf + got, want - got, from + static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = EIO;  // the file shrank: it is not ours alone
        return false;
      }
      got += static_cast<std::size_t>(n);
    }
    std::string_view chunk(buf, want);
    std::size_t lf = chunk.rfind('\n');
    if (lf != std::string_view::npos) {
      tail.insert(0, chunk.substr(lf + 1));
      return true;
    }
    tail.insert(0, chunk);
    end = from;
  }
  return true;
}

// Records never hold a CR: it is dropped anywhere. The file is ours, in the
// romanization: no byte order mark is skipped.
constexpr base::LinePolicy kRecordLines = {.carriage_returns = base::CarriageReturns::kDropAll,
                                           .skip_utf8_bom = false,
                                           .refuse_utf16 = false};

// Reads every line of `data`, the bytes of the file `path`, as a record of
// `store`. The usual word line is read in one pass where it lies; any other
// line is cut and read as the line reader gives it.
Status read_records(std::string_view data, const std::string& path, RecordStore& store,
                    std::string* warning) {
  const bool words = std::find(store.accepts.begin(), store.accepts.end(), RecordKind::kWord) !=
                     store.accepts.end();
  std::size_t line_no = 0;
  while (!data.empty()) {
    ++line_no;
    if (words) {
      if (const std::size_t n = read_plain_word_line(data, store.lexicon)) {
        data.remove_prefix(n);
        continue;
      }
    }
    base::TextLines lines(data, path, kRecordLines);
    std::string_view line;
    if (!lines.next(line)) return lines.status();
    if (std::optional<RecordError> e = read_record(line, store)) {
      std::string m = path + ":" + std::to_string(line_no) + ": ";
      std::string what = e->message;
      if (e->column > 1) what += " (column " + std::to_string(e->column) + ")";
      // Only an append stopped midway leaves a record cut off at the very
      // end with no line end after it: the records before it still load.
      if (e->cut_off && !lines.ended_with_lf() && line_no > 1) {
        if (warning != nullptr) *warning = m + "last record cut off, ignored: " + what;
        break;
      }
      return Status::Invalid(m + what);
    }
    const std::size_t lf = data.find('\n');
    data.remove_prefix(lf == std::string_view::npos ? data.size() : lf + 1);
  }
  return Status::Ok();
}

}  // namespace

Status load_dictionary(const std::string& path, RecordStore& store, std::string* warning) {
  std::string data;
  if (Status s = base::read_file(path, data); !s.ok()) return s;
  // DOS editors end a file with Ctrl-Z; only that final byte marks the end.
  if (!data.empty() && data.back() == kCtrlZ) data.pop_back();
  if (data.empty()) return Status::Invalid(path + ": empty file (no record)");

  std::size_t lines = 1;
  for (const char* p = data.data(), *end = p + data.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))));
       ++p)
    ++lines;
  store.lexicon.reserve(store.lexicon.size() + lines);
  // The lexicon keeps the bytes: its entries are views of the lines.
  const std::string_view text = store.lexicon.keep(std::move(data));
  // The entries read are indexed at once when the reading stops, also at a
  // malformed line.
  store.lexicon.defer_indexing();
  Status read;
  try {
    read = read_records(text, path, store, warning);
  } catch (...) {
    store.lexicon.index_deferred();
    throw;
  }
  store.lexicon.index_deferred();
  return read;
}

Status append_entry(const std::string& path, RecordStore& store, Entry entry) {
  std::string line = word_record(entry);
  const std::vector<RecordKind> accepts = store.accepts;
  store.lexicon.prepend(std::move(entry));

  // No O_APPEND: the record is written at an offset chosen under the lock.
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return Status::FromErrno(path, "cannot open for appending", errno);
  auto fail = [&](const char* doing) {
    Status s = Status::FromErrno(path, doing, errno);
    ::close(fd);  // also releases the lock
    return s;
  };
  // Another process appending at the same moment would see the same end of
  // the file: the end is read and written by one process at a time.
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return fail("cannot lock");
  struct stat st;
  std::string tail;
  if (::fstat(fd, &st) != 0 || !read_last_line(fd, st.st_size, tail)) return fail("cannot append");
  const off_t size = st.st_size;

  // Where the new record goes. A final Ctrl-Z would stop marking the end
  // once something follows it, and a record cut off by an earlier append
  // would become a malformed line: both are written over. An unterminated
  // last line is ended first, or the new record would be glued to it.
  off_t at = size;
  std::string out;
  std::string_view last(tail);
  if (!last.empty() && last.back() == kCtrlZ) {
    last.remove_suffix(1);
    --at;
  }
  if (!last.empty()) {
    base::TextLines tail_line(last, path, kRecordLines);
    std::string_view record;
    tail_line.next(record);
    RecordStore scratch(accepts);
    std::optional<RecordError> e = read_record(record, scratch);
    if (e && e->cut_off && static_cast<off_t>(tail.size()) < size) {
      at -= static_cast<off_t>(last.size());
    } else {
      out = "\r\n";
    }
  }
  out += line;
  out += "\r\n";
  const off_t end = at + static_cast<off_t>(out.size());
  if (write_all_at(fd, out, at) && (end >= size || ::ftruncate(fd, end) == 0) &&
      ::fsync(fd) == 0) {
    if (::close(fd) != 0) return Status::FromErrno(path, "cannot write", errno);
    return Status::Ok();
  }
  // All or nothing: put back the bytes written over and cut the file to
  // its earlier length.
  const int error = errno;
  std::string_view replaced =
      std::string_view(tail).substr(tail.size() - static_cast<std::size_t>(size - at));
  if (::ftruncate(fd, at) == 0 && write_all_at(fd, replaced, at)) ::fsync(fd);
  errno = error;
  return fail("cannot write");
}

}  // namespace tamil
