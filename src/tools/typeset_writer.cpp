#include "tools/typeset_writer.h"

namespace tamil::tools {

namespace {

constexpr std::string_view stem(char code, std::string_view Consonant::*column) {
  const Consonant* c = find_consonant(code);
  return c == nullptr ? kNoStem : c->*column;
}

// "\" and a stem, then `suffix`; missing for the stem "?".
constexpr Form macro(std::string_view stem, std::string_view suffix = {}) {
  return Form({"\\", stem, suffix}, stem == kNoStem);
}

constexpr ConsonantForms row_forms(std::size_t r) {
  const Consonant* c = consonant_of_row(r);
  ConsonantForms f{};
  for (std::size_t v = 0; v < kSyllableVowels; ++v) {
    if (static_cast<Vowel>(v) == Vowel::kU) {
      f.syllable[v] = macro(c ? c->u_stem : kNoStem);
    } else if (static_cast<Vowel>(v) == Vowel::kUu) {
      f.syllable[v] = macro(c ? c->uu_stem : kNoStem);
    } else {
      f.syllable[v] = macro(c ? c->base_stem : kNoStem, kVowelNames[v]);
    }
  }
  f.ligature_i = Form({"\\Ti"});
  f.ligature_ii = Form({"\\Tii"});
  f.pure = macro(c ? c->pure_stem : kNoStem);
  f.pure_blank = macro(c ? c->pure_stem : kNoStem, "\\ ");
  return f;
}

constexpr FormTable build() {
  FormTable t = compose_rows(row_forms);
  for (std::size_t v = 0; v < kVowelNames.size(); ++v)
    t.independent[v] = Form({"\\", static_cast<Vowel>(v) == Vowel::kAaytham ? "f" : kVowelNames[v]});
  return t;
}

constexpr FormTable kForms = build();

constexpr std::string_view kControlSpace = "\\ ";
constexpr Form kBlank({kControlSpace});

// Lines of the document frame end with CR LF.
constexpr std::string_view kFrameStart =
    "\\documentstyle{article}\r\n"
    "\\input vondrel\r\n"
    "\\begin{document}\r\n"
    "\\begin{flushleft}"
    "{\\tmlb ";
constexpr std::string_view kLeaveTamil = "}\\etam{}";
constexpr std::string_view kEnterTamil = "{\\tmlb ";
constexpr std::string_view kFrameEnd =
    "}\\etam{}\r\n"
    "\\end{flushleft}\r\n"
    "\\end{document}";

constexpr bool is_ascii_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

TypesetWriter::TypesetWriter(Output& out) : TableWriter(out, kForms) {}

const FormTable& TypesetWriter::forms() { return kForms; }

// Between letters no non-letter run is open (the engine's fast steps run
// only after end_nonletters), so a blank there is what nonletters writes
// for it inside the font.
const Form* TypesetWriter::blank_form() { return &kBlank; }

std::string_view TypesetWriter::getasyll(char code) { return stem(code, &Consonant::base_stem); }
std::string_view TypesetWriter::getpure(char code) { return stem(code, &Consonant::pure_stem); }
std::string_view TypesetWriter::getusyll(char code) { return stem(code, &Consonant::u_stem); }
std::string_view TypesetWriter::getuusyll(char code) { return stem(code, &Consonant::uu_stem); }

void TypesetWriter::start() { out_.strout(kFrameStart); }

void TypesetWriter::finish() { out_.strout(kFrameEnd); }

// The engine hands over only bytes that are not its letters; among them
// F, Q and NUL end a run and start the next one.
void TypesetWriter::nonletters(std::string_view run) {
  for (char c : run) {
    if (!outside_) {
      if (c == ' ') {
        out_.strout(kControlSpace);
        continue;
      }
      out_.strout(kLeaveTamil);
      outside_ = true;
    } else if (c == '\0' || is_ascii_letter(c)) {
      out_.strout(kEnterTamil);
      out_.strout(kLeaveTamil);
    }
    out_.charout(c);
  }
}

void TypesetWriter::end_nonletters(Input& in) {
  if (!outside_) return;
  if (in.peek(0) == '\\') {
    in.advance(1);
    checktexcommands(in, out_);
  }
  out_.strout(kEnterTamil);
  outside_ = false;
}

}  // namespace tamil::tools
