// The Unicode writer of `tamil unicode`: every request as UTF-8 Tamil in
// logical order. Where `scriptify` has no form (it writes "?") this writer
// writes U+FFFD in place of that form. Non-letters are copied unchanged.
#ifndef TAMIL_TOOLS_UNICODE_WRITER_H_
#define TAMIL_TOOLS_UNICODE_WRITER_H_

#include <string>
#include <string_view>

#include "tools/table_writer.h"

namespace tamil::tools {

class UnicodeWriter : public TableWriter {
 public:
  explicit UnicodeWriter(Output& out);

  // Every form this writer writes.
  static const FormTable& forms();

  // The Tamil text of a consonant code with a vowel (kA..kAu) and of its
  // pure form, whether or not the code page has that form. Empty for a
  // code that stands for no Tamil letter.
  static std::string spelled_syllable(char code, Vowel v);
  static std::string spelled_pure(char code);
  // The independent vowel (kA..kAu) or the aaytham.
  static std::string_view independent_text(Vowel v);
};

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_UNICODE_WRITER_H_
