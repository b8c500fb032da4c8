#include "tools/unicode_writer.h"

#include <array>

#include "tools/scriptify_writer.h"

namespace tamil::tools {

namespace {

// The Tamil letter of each consonant code and its pure form.
struct Letter {
  char code;
  std::string_view letter;
  std::string_view pure;
};
constexpr Letter kLetters[] = {
    {'k', "க", "க்"},
    {'c', "ச", "ச்"},
    {'T', "ட", "ட்"},
    {'t', "த", "த்"},
    {'p', "ப", "ப்"},
    {'m', "ம", "ம்"},
    {'y', "ய", "ய்"},
    {'r', "ர", "ர்"},
    {'l', "ல", "ல்"},
    {'v', "வ", "வ்"},
    {'z', "ழ", "ழ்"},        // zh
    {'R', "ற", "ற்"},
    {'L', "ள", "ள்"},
    {'N', "ண", "ண்"},
    {'*', "ன", "ன்"},        // n
    {'^', "ந", "ந்"},        // nd
    {'@', "ங", "ங்"},        // ng
    {'~', "ஞ", "ஞ்"},        // nj
    {'j', "ஜ", "ஜ்"},
    {'$', "ஷ", "ஷ்"},        // sh
    {'S', "ஸ", "ஸ்"},        // s, S
    {'h', "ஹ", "ஹ்"},
    {'x', "க்ஷ", "க்ஷ்"},      // ksh, x
    {'#', "ஸ்ரீ", "ஸ்ரீ"},     // sri: the ligature is its only form
    {'g', "க", "க்"},
    {'d', "ட", "ட்"},
    {'D', "ட", "ட்"},
    {'w', "வ", "வ்"},
    {'V', "வ", "வ்"},
    {'W', "வ", "வ்"},
};

// Vowel signs after a consonant, indexed by Vowel (none for a).
constexpr std::array<std::string_view, 12> kSigns = {
    "", "ா", "ி", "ீ", "ு", "ூ", "ெ", "ே", "ை", "ொ", "ோ", "ௌ"};

// Independent vowels, indexed by Vowel.
constexpr std::array<std::string_view, 13> kIndependent = {
    "அ", "ஆ", "இ", "ஈ", "உ", "ஊ", "எ", "ஏ", "ஐ", "ஒ", "ஓ", "ஔ", "ஃ"};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Rows by code, so the writer does not search per letter.
constexpr std::array<const Letter*, 256> letter_index() {
  std::array<const Letter*, 256> index{};
  for (const Letter& l : kLetters) index[static_cast<unsigned char>(l.code)] = &l;
  return index;
}
constexpr std::array<const Letter*, 256> kIndex = letter_index();

const Letter* find(char code) { return kIndex[static_cast<unsigned char>(code)]; }

std::string_view letter_of(char code) {
  const Letter* l = find(code);
  return l ? l->letter : kReplacement;
}

std::string_view sign(Vowel v) { return kSigns[static_cast<int>(v)]; }

}  // namespace

std::string UnicodeWriter::spelled_syllable(char code, Vowel v) {
  const Letter* l = find(code);
  if (l == nullptr) return {};
  return std::string(l->letter) + std::string(sign(v));
}

std::string UnicodeWriter::spelled_pure(char code) {
  const Letter* l = find(code);
  return l ? std::string(l->pure) : std::string();
}

std::string_view UnicodeWriter::independent_text(Vowel v) {
  return kIndependent[static_cast<int>(v)];
}

void UnicodeWriter::syllable(char code, Vowel v) {
  bool has_form = v == Vowel::kU    ? ScriptifyWriter::getusyll(code) != "?"
                  : v == Vowel::kUu ? ScriptifyWriter::getuusyll(code) != "?"
                                    : ScriptifyWriter::getasyll(code) != "?";
  if (!has_form) {
    out_.strout(kReplacement);
    if (v != Vowel::kU && v != Vowel::kUu) out_.strout(sign(v));
    return;
  }
  out_.strout(letter_of(code));
  out_.strout(sign(v));
}

void UnicodeWriter::ligature(char code, Vowel v) {
  out_.strout(letter_of(code));
  out_.strout(sign(v));
}

void UnicodeWriter::pure(char code, bool blank) {
  const Letter* l = find(code);
  out_.strout(l && ScriptifyWriter::getpure(code) != "?" ? l->pure : kReplacement);
  if (blank) out_.charout(' ');
}

void UnicodeWriter::independent(Vowel v) { out_.strout(independent_text(v)); }

void UnicodeWriter::nonletter(int c, Input&) { out_.charout(static_cast<char>(c)); }

}  // namespace tamil::tools
