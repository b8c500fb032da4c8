#include "tools/typeset_writer.h"

#include <array>

namespace tamil::tools {

namespace {

// code (spelling), base stem, pure stem, u stem, uu stem.
constexpr TypesetStems kStems[] = {
    {'k', "k", "k", "ku", "kuu"},
    {'g', "k", "?", "?", "?"},
    {'c', "c", "c", "cu", "cuu"},
    {'T', "T", "T", "Tu", "Tuu"},
    {'d', "T", "?", "?", "?"},
    {'t', "t", "t", "tu", "tuu"},
    {'p', "p", "p", "pu", "puu"},
    {'m', "m", "m", "mu", "muu"},
    {'y', "y", "y", "yu", "yuu"},
    {'r', "r", "r", "ru", "ruu"},
    {'l', "l", "l", "lu", "luu"},
    {'v', "v", "v", "vu", "vuu"},
    {'w', "?", "?", "vu", "?"},
    {'V', "?", "?", "vu", "?"},
    {'W', "?", "?", "vu", "?"},
    {'z', "Z", "Z", "Zu", "Zuu"},    // zh
    {'R', "R", "R", "Ru", "Ruu"},
    {'L', "L", "L", "Lu", "Luu"},
    {'N', "NN", "NN", "NNu", "NNuu"},
    {'*', "N", "N", "Nu", "Nuu"},    // n
    {'^', "n", "n", "nu", "?"},      // nd
    {'@', "ng", "ng", "ngu", "nguu"},  // ng
    {'~', "NY", "NY", "NYu", "NYuu"},  // nj
    {'j', "j", "j", "ju", "juu"},
    {'$', "S", "S", "Su", "Suu"},    // sh
    {'S', "s", "s", "su", "suu"},    // s, S
    {'h', "h", "h", "hu", "huu"},
    {'x', "ks", "?", "?", "?"},      // ksh, x
    {'#', "?", "sri", "?", "?"},     // sri
};

constexpr std::string_view kMissing = "?";

// Row index + 1 of every code, 0 for codes without a row.
constexpr std::array<unsigned char, 256> row_index() {
  std::array<unsigned char, 256> index{};
  for (std::size_t i = 0; i < std::size(kStems); ++i)
    index[static_cast<unsigned char>(kStems[i].code)] = static_cast<unsigned char>(i + 1);
  return index;
}
constexpr auto kRowIndex = row_index();

// One column of the row of `code`; "?" for a code without a row.
std::string_view stem(char code, std::string_view TypesetStems::*column) {
  unsigned char i = kRowIndex[static_cast<unsigned char>(code)];
  return i == 0 ? kMissing : kStems[i - 1].*column;
}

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

constexpr bool is_ascii_letter(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::span<const TypesetStems> TypesetWriter::stem_table() { return kStems; }

std::string_view TypesetWriter::getasyll(char code) { return stem(code, &TypesetStems::base); }
std::string_view TypesetWriter::getpure(char code) { return stem(code, &TypesetStems::pure); }
std::string_view TypesetWriter::getusyll(char code) { return stem(code, &TypesetStems::u); }
std::string_view TypesetWriter::getuusyll(char code) { return stem(code, &TypesetStems::uu); }

void TypesetWriter::start() { out_.strout(kFrameStart); }

void TypesetWriter::finish() { out_.strout(kFrameEnd); }

void TypesetWriter::syllable(char code, Vowel v) {
  out_.charout('\\');
  if (v == Vowel::kU) {
    out_.strout(getusyll(code));
  } else if (v == Vowel::kUu) {
    out_.strout(getuusyll(code));
  } else {
    out_.strout(getasyll(code));
    out_.strout(vowel_name(v));
  }
}

void TypesetWriter::ligature(char, Vowel v) {
  out_.strout(v == Vowel::kI ? "\\Ti" : "\\Tii");
}

void TypesetWriter::pure(char code, bool blank) {
  out_.charout('\\');
  out_.strout(getpure(code));
  if (blank) out_.strout("\\ ");
}

void TypesetWriter::independent(Vowel v) {
  out_.charout('\\');
  out_.strout(v == Vowel::kAaytham ? "f" : vowel_name(v));
}

void TypesetWriter::nonletter(int c, Input& in) {
  if (c == ' ') {
    out_.strout("\\ ");
    return;
  }
  out_.strout(kLeaveTamil);
  out_.charout(static_cast<char>(c));
  for (;;) {
    int n = in.get();
    if (n == Input::kEnd) break;
    if (n == '\\') {
      checktexcommands(in, out_);
      break;
    }
    if (n == '\0' || is_ascii_letter(n)) {
      in.pushback(n);
      break;
    }
    out_.charout(static_cast<char>(n));
  }
  out_.strout(kEnterTamil);
}

}  // namespace tamil::tools
