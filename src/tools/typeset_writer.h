// The `typeset` writer: a LaTeX document in which every Tamil letter is a
// macro of the macro file vondrel (data/vondrel.tex), set inside the Tamil
// font group "{\tmlb ... }". Non-letter runs are set outside it, after
// "}\etam{}".
#ifndef TAMIL_TOOLS_TYPESET_WRITER_H_
#define TAMIL_TOOLS_TYPESET_WRITER_H_

#include <string_view>

#include "tools/table_writer.h"

namespace tamil::tools {

class TypesetWriter : public TableWriter {
 public:
  static constexpr bool kCopiesNonletters = false;
  // A blank between letters: a control space, inside the Tamil font.
  static const Form* blank_form();

  explicit TypesetWriter(Output& out);

  // Every form this writer writes.
  static const FormTable& forms();

  // The four macro stems of a consonant code: base, pure, u, uu; "?" when
  // the code has no such form (the stem columns of tools/consonants.h).
  // (getasyll ... getuusyll are the original converters' names.)
  static std::string_view getasyll(char code);
  static std::string_view getpure(char code);
  static std::string_view getusyll(char code);
  static std::string_view getuusyll(char code);

  // Writes the opening of the document frame, ending with "{\tmlb ".
  void start();
  // Writes the closing of the frame, from "}\etam{}" to "\end{document}".
  void finish();

  // A blank becomes a control space; any other byte starts a non-letter
  // run, set outside the Tamil font, that ends before the next ASCII letter
  // or NUL, or with a TeX command (which end_nonletters passes through).
  void nonletters(std::string_view run);
  void end_nonletters(Input& in);

 private:
  bool outside_ = false;  // inside a non-letter run
};

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_TYPESET_WRITER_H_
