// The `typeset` writer: a LaTeX document in which every Tamil letter is a
// macro of the macro file vondrel (data/vondrel.tex), set inside the Tamil
// font group "{\tmlb ... }". Non-letter runs are set outside it, after
// "}\etam{}".
#ifndef TAMIL_TOOLS_TYPESET_WRITER_H_
#define TAMIL_TOOLS_TYPESET_WRITER_H_

#include <span>
#include <string_view>

#include "tools/engine.h"

namespace tamil::tools {

// The macro stems of one consonant code; "?" where the code has no form.
struct TypesetStems {
  char code;
  std::string_view base;  // followed by the vowel: \ka, \kaa, ... \kau
  std::string_view pure;
  std::string_view u;
  std::string_view uu;
};

class TypesetWriter : public Writer {
 public:
  using Writer::Writer;

  // Every row of the stem tables, in table order.
  static std::span<const TypesetStems> stem_table();

  // The four stems of a consonant code: base, pure, u, uu; "?" when the
  // code has no such form.
  static std::string_view getasyll(char code);
  static std::string_view getpure(char code);
  static std::string_view getusyll(char code);
  static std::string_view getuusyll(char code);

  // Writes the opening of the document frame, ending with "{\tmlb ".
  void start() override;
  // Writes the closing of the frame, from "}\etam{}" to "\end{document}".
  void finish() override;

  void syllable(char code, Vowel v) override;
  void ligature(char code, Vowel v) override;
  void pure(char code, bool blank) override;
  void independent(Vowel v) override;
  // A blank becomes a control space; any other byte starts a non-letter run
  // that ends before the next ASCII letter or NUL, or with a TeX command.
  void nonletter(int c, Input& in) override;
};

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_TYPESET_WRITER_H_
