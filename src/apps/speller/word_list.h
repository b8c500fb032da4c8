// The files of a checking run: the word list the user names and the
// error file "error.dat" that receives one line per word asked about.
#ifndef TAMIL_APPS_SPELLER_WORD_LIST_H_
#define TAMIL_APPS_SPELLER_WORD_LIST_H_

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "analyser/lexicon/dictionary.h"

namespace tamil::speller {

// True when something named `path` exists (a file, or anything else the
// name may denote, such as a directory). A dangling link does not.
bool file_exists(const std::string& path);

// Reads the whole of `path` into `lines`, one element per line: a line
// ends at a line-feed byte, carriage returns are dropped, and a last line
// without a line feed counts. On failure `lines` is empty and the message
// names the file and the reason; a UTF-16 file is refused.
Status read_word_list(const std::string& path, std::vector<std::string>* lines);

// The error file. Every line reaches the operating system the moment it
// is written, so a crash or a kill of the program loses no answer.
class ErrorFile {
 public:
  ErrorFile() = default;
  ErrorFile(const ErrorFile&) = delete;
  ErrorFile& operator=(const ErrorFile&) = delete;
  ~ErrorFile();

  // Opens `path` for this run's answers and empties it. The answers of the
  // run before are kept first: when `path` is a non-empty regular file its
  // contents go to backup_name(path) (replaced as a whole; if that fails
  // nothing is emptied). The file stays locked (flock) while it is open, so
  // a second speller in the same folder is refused instead of writing
  // into the same lines.
  Status create(const std::string& path);

  // The file the answers of the run before were kept in by create(), or
  // empty when there were none.
  const std::string& backup() const { return backup_; }

  // Writes word, ",", answer, CR LF and flushes it.
  Status write_line(std::string_view word, std::string_view answer);

  // Closes the file; later writes fail. Closing a closed file is a no-op.
  Status close();

  bool is_open() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string backup_;
};

// Where create() keeps the answers of the run before: the name with ".bak"
// for its ".dat" (error.dat -> error.bak), or with ".bak" added.
std::string backup_name(const std::string& path);

}  // namespace tamil::speller

#endif  // TAMIL_APPS_SPELLER_WORD_LIST_H_
