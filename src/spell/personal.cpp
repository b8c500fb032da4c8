/*
 * Keeps the accepted words in memory as a list in the order they came, with a set beside it that
 * refuses duplicates. load() fills both from the file through add(), and save() writes the whole
 * list back. Since save() replaces the file with what is in memory, load() has to come first or
 * the words already on disk are lost.
 */
#include "spell/personal.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/files.h"
#include "base/lines.h"

namespace tamil::spell {
namespace {

// Creates every missing folder on the way to `dir`.
base::Status make_folders(const std::string& dir) {
  // For /home/u the search starts past the leading slash, so the parts tried are /home and then
  // /home/u; the last find gives npos, which takes the whole path and ends the loop.
  for (std::size_t slash = 1; slash != std::string::npos;) {
    slash = dir.find('/', slash + 1);
    const std::string part = dir.substr(0, slash);
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
      return base::Status::FromErrno(part, "cannot create folder", errno);
  }
  return {};
}

}  // namespace

base::Status PersonalDictionary::load() {
  std::FILE* f = std::fopen(path_.c_str(), "rb");
  if (f == nullptr) {
    if (errno == ENOENT) return {};
    return base::Status::FromErrno(path_, "cannot open", errno);
  }
  base::LineReader reader(f, path_);
  std::string_view line;
  while (reader.next(line))
    if (!line.empty()) add(line);
  std::fclose(f);
  return reader.status();
}

void PersonalDictionary::add(std::string_view word) {
  if (word.empty() || !known_.emplace(word).second) return;
  words_.emplace_back(word);
}

base::Status PersonalDictionary::save() const {
  if (path_.empty())
    return base::Status::NotFound(
        "personal dictionary: cannot save: no file named (give -p FILE, or set HOME)");
  // A bare name or a file directly under / has no folder to create.
  if (std::size_t slash = path_.rfind('/'); slash != std::string::npos && slash > 0)
    if (base::Status s = make_folders(path_.substr(0, slash)); !s.ok()) return s;
  std::string bytes;
  for (const std::string& w : words_) bytes += w + "\n";
  return base::write_file(path_, bytes);
}

std::string default_personal_path() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return std::string(data) + "/tamil/personal.dic";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/tamil/personal.dic";
  return {};
}

}  // namespace tamil::spell
