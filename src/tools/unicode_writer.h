// The Unicode writer of `tamil unicode`: every request as UTF-8 Tamil in
// logical order. Where `scriptify` has no form (it writes "?") this writer
// writes U+FFFD in place of that form. Non-letters are copied unchanged.
#ifndef TAMIL_TOOLS_UNICODE_WRITER_H_
#define TAMIL_TOOLS_UNICODE_WRITER_H_

#include <string>
#include <string_view>

#include "tools/engine.h"

namespace tamil::tools {

class UnicodeWriter : public Writer {
 public:
  using Writer::Writer;

  // The Tamil text of a consonant code with a vowel (kA..kAu) and of its
  // pure form, whether or not the code page has that form. Empty for a
  // code that stands for no Tamil letter.
  static std::string spelled_syllable(char code, Vowel v);
  static std::string spelled_pure(char code);
  // The independent vowel (kA..kAu) or the aaytham.
  static std::string_view independent_text(Vowel v);

  void syllable(char code, Vowel v) override;
  void ligature(char code, Vowel v) override;
  void pure(char code, bool blank) override;
  void independent(Vowel v) override;
  void nonletter(int c, Input& in) override;
};

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_UNICODE_WRITER_H_
