#include "apps/speller/word_list.h"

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
  if (!text.status().ok()) lines->clear();
  return text.status();
}

ErrorFile::~ErrorFile() { close(); }

Status ErrorFile::create(const std::string& path) {
  close();
  path_ = path;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return Status::FromErrno(path, "cannot create", errno);
  return Status::Ok();
}

Status ErrorFile::write_line(std::string_view word, std::string_view answer) {
  if (file_ == nullptr) return Status::FromErrno(path_, "cannot write", EBADF);
  std::string line;
  line.reserve(word.size() + answer.size() + 3);
  line.append(word).append(",").append(answer).append("\r\n");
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
  file_ = nullptr;
  if (rc != 0) return Status::FromErrno(path_, "cannot write", errno);
  return Status::Ok();
}

}  // namespace tamil::speller
