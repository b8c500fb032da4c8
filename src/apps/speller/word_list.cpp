#include "apps/speller/word_list.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tamil::speller {

namespace {

Status io_error(const std::string& what, const std::string& path, int err) {
  return Status::Error(what + " " + path + ": " + std::strerror(err));
}

}  // namespace

bool file_exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(std::filesystem::path(path), ec);
}

Status read_word_list(const std::string& path, std::vector<std::string>* lines) {
  lines->clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return io_error("Cannot open", path, errno);
  std::string bytes;
  char buf[8192];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  // A directory opens on some systems and fails only on reading.
  int err = std::ferror(f) ? errno : 0;
  std::fclose(f);
  if (err != 0) return io_error("Cannot read", path, err);

  std::string line;
  for (char c : bytes) {
    if (c == '\n') {
      lines->push_back(std::move(line));
      line.clear();
    } else if (c != '\r') {
      line.push_back(c);
    }
  }
  if (!bytes.empty() && bytes.back() != '\n') lines->push_back(std::move(line));
  return Status::Ok();
}


ErrorFile::~ErrorFile() { close(); }

Status ErrorFile::create(const std::string& path) {
  close();
  path_ = path;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return io_error("Cannot create", path, errno);
  return Status::Ok();
}

Status ErrorFile::write_line(std::string_view word, std::string_view answer) {
  if (file_ == nullptr) return Status::Error("Cannot write " + path_ + ": file is not open");
  std::string line;
  line.reserve(word.size() + answer.size() + 3);
  line.append(word).append(",").append(answer).append("\r\n");
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
    int err = errno != 0 ? errno : EIO;
    std::clearerr(file_);
    return io_error("Cannot write", path_, err);
  }
  return Status::Ok();
}

Status ErrorFile::close() {
  if (file_ == nullptr) return Status::Ok();
  int rc = std::fclose(file_);
  file_ = nullptr;
  if (rc != 0) return io_error("Cannot close", path_, errno);
  return Status::Ok();
}

}  // namespace tamil::speller
