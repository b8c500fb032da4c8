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

  // Creates `path` empty (truncating an existing file).
  Status create(const std::string& path);

  // Writes word, ",", answer, CR LF and flushes it.
  Status write_line(std::string_view word, std::string_view answer);

  // Closes the file; later writes fail. Closing a closed file is a no-op.
  Status close();

  bool is_open() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

}  // namespace tamil::speller

#endif  // TAMIL_APPS_SPELLER_WORD_LIST_H_
