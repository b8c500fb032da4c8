/*
 * Reads and writes whole files in binary mode, so line ends such as CR LF pass unchanged, and
 * returns failures as a Status.
 */
#include "dictionary/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tamil::dictionary {

Status read_file(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return Status::Error(path + ": cannot be opened: " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Status::Error(path + ": cannot be read");
  out = std::move(text).str();
  return Status::Ok();
}

Status write_file(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.is_open())
      return Status::Error(temporary + ": cannot be created: " + std::strerror(errno));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing brings out errors on buffered bytes while they can still be checked; the destructor
    // would close the stream without reporting them.
    out.flush();
    if (!out) {
      std::remove(temporary.c_str());
      return Status::Error(temporary + ": cannot be written");
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    // The message is copied before remove, which may change errno.
    std::string why = std::strerror(errno);
    std::remove(temporary.c_str());
    return Status::Error(path + ": cannot be replaced: " + why);
  }
  return Status::Ok();
}

}  // namespace tamil::dictionary
