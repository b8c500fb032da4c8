/*
 * Loads the word list of a checking run into memory and keeps the answer file open, locked and
 * flushed line by line. ErrorFile::create() opens without truncating, takes the lock, copies old
 * answers to the backup and only then empties the file, so a refused lock or a failed copy leaves
 * the old contents in place. write_line() and close() work on the stream create() leaves in file_,
 * where null means closed.
 */
#include "apps/speller/word_list.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/files.h"
#include "base/lines.h"

namespace tamil::speller {

bool file_exists(const std::string& path) { return !path.empty() && base::exists(path); }

Status read_word_list(const std::string& path, std::vector<std::string>* lines) {
  lines->clear();
  std::string bytes;
  if (Status s = base::read_file(path, bytes); !s.ok()) return s;
  // A word never holds a CR: every one is dropped, as in words.dat.
  base::TextLines text(bytes, path,
                       {.carriage_returns = base::CarriageReturns::kDropAll,
                        .skip_utf8_bom = false});
  std::string_view line;
  while (text.next(line)) lines->emplace_back(line);
  // A read that fails part-way has already stored lines; they are dropped so that no caller checks
  // half a list.
  if (!text.status().ok()) lines->clear();
  return text.status();
}

ErrorFile::~ErrorFile() { close(); }

std::string backup_name(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  // The length test needs a stem before the extension. For "out/.dat" the size is 8 and name is 4,
  // so 8 > 8 fails and the result is "out/.dat.bak".
  if (path.size() > name + 4 && path.ends_with(".dat")) return path.substr(0, path.size() - 4) + ".bak";
  return path + ".bak";
}

Status ErrorFile::create(const std::string& path) {
  close();
  path_ = path;
  backup_.clear();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // Write-only is enough for an empty file or a device; a non-empty regular file must still be
  // readable for the backup.
  if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return Status::FromErrno(path, "cannot create", errno);
  auto fail = [&](Status s) {
    ::close(fd);
    return s;
  };
  struct stat st;
  if (::fstat(fd, &st) != 0) return fail(Status::FromErrno(path, "cannot read", errno));
  // Only a file is locked: a device (/dev/null, a terminal) is shared by
  // every program, and a lock on it would shut out unrelated spellers.
  if (S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
    return fail(Status::IoError(path + ": cannot use: another speller is writing its answers there"));
  if (S_ISREG(st.st_mode) && st.st_size > 0) {
    std::string old;
    if (Status s = base::read_file(path, old); !s.ok()) return fail(s);
    const std::string bak = backup_name(path);
    if (Status s = base::write_file(bak, old); !s.ok()) return fail(s);
    backup_ = bak;
    if (::ftruncate(fd, 0) != 0) return fail(Status::FromErrno(path, "cannot empty", errno));
  }
  // From here the stream owns fd, and fclose() gives up both it and the lock.
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) return fail(Status::FromErrno(path, "cannot create", errno));
  return Status::Ok();
}

Status ErrorFile::write_line(std::string_view word, std::string_view answer) {
  if (file_ == nullptr) return Status::FromErrno(path_, "cannot write", EBADF);
  std::string line;
  line.reserve(word.size() + answer.size() + 3);
  line.append(word).append(",").append(answer).append("\r\n");
  // Cleared so that an older error is not reported; EIO stands in when the failure sets none.
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
    int err = errno != 0 ? errno : EIO;
    std::clearerr(file_);
    return Status::FromErrno(path_, "cannot write", err);
  }
  return Status::Ok();
}

Status ErrorFile::close() {
  if (file_ == nullptr) return Status::Ok();
  int rc = std::fclose(file_);
  // The stream is gone even when fclose() fails, so the pointer is dropped before rc is examined.
  file_ = nullptr;
  if (rc != 0) return Status::FromErrno(path_, "cannot write", errno);
  return Status::Ok();
}

}  // namespace tamil::speller
