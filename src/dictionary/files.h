// Whole-file reading and writing with errors as values.
#ifndef TAMIL_DICTIONARY_FILES_H_
#define TAMIL_DICTIONARY_FILES_H_

#include <string>

#include "analyser/lexicon/dictionary.h"

namespace tamil::dictionary {

// Reads the bytes of `path` into `out`.
Status read_file(const std::string& path, std::string& out);

// Replaces `path` with `text` (written to a temporary file beside it, then
// renamed, so that a failed write leaves the old file whole).
Status write_file(const std::string& path, const std::string& text);

}  // namespace tamil::dictionary

#endif  // TAMIL_DICTIONARY_FILES_H_
