// The `scriptify` writer: every request as bytes of the glyph code page of
// the Tamil screen font. Non-letters are copied unchanged; nothing is
// written at the start or the end.
#ifndef TAMIL_TOOLS_SCRIPTIFY_WRITER_H_
#define TAMIL_TOOLS_SCRIPTIFY_WRITER_H_

#include <string_view>

#include "tools/engine.h"

namespace tamil::tools {

class ScriptifyWriter : public Writer {
 public:
  using Writer::Writer;

  // The four forms of a consonant code as glyph bytes: base (with the
  // inherent a), pure, u-form, uu-form. A code without the form gives "?".
  static std::string_view getasyll(char code);
  static std::string_view getpure(char code);
  static std::string_view getusyll(char code);
  static std::string_view getuusyll(char code);

  void syllable(char code, Vowel v) override;
  void ligature(char code, Vowel v) override;
  void pure(char code, bool blank) override;
  void independent(Vowel v) override;
  void nonletter(int c, Input& in) override;
};

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_SCRIPTIFY_WRITER_H_
