// The `scriptify` writer: every request as bytes of the glyph code page of
// the Tamil screen font. Non-letters are copied unchanged; nothing is
// written at the start or the end.
#ifndef TAMIL_TOOLS_SCRIPTIFY_WRITER_H_
#define TAMIL_TOOLS_SCRIPTIFY_WRITER_H_

#include <string_view>

#include "tools/table_writer.h"

namespace tamil::tools {

class ScriptifyWriter : public TableWriter {
 public:
  explicit ScriptifyWriter(Output& out);

  // Every form this writer writes.
  static const FormTable& forms();

  // The four forms of a consonant code as glyph bytes: base (with the
  // inherent a), pure, u-form, uu-form. A code without the form gives "?".
  // (getasyll, getpure, getusyll, getuusyll are the original converters'
  // names.)
  static std::string_view getasyll(char code);
  static std::string_view getpure(char code);
  static std::string_view getusyll(char code);
  static std::string_view getuusyll(char code);
};

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_SCRIPTIFY_WRITER_H_
