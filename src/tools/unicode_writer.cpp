#include "tools/unicode_writer.h"

#include <array>

#include "tools/glyph_forms.h"

namespace tamil::tools {

namespace {

// Vowel signs after a consonant, indexed by Vowel (none for a).
constexpr std::array<std::string_view, kSyllableVowels> kSigns = {
    "", "ா", "ி", "ீ", "ு", "ூ", "ெ", "ே", "ை", "ொ", "ோ", "ௌ"};

// Independent vowels, indexed by Vowel.
constexpr std::array<std::string_view, kVowelNames.size()> kIndependent = {
    "அ", "ஆ", "இ", "ஈ", "உ", "ஊ", "எ", "ஏ", "ஐ", "ஒ", "ஓ", "ஔ", "ஃ"};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The forms of row `r`. Where scriptify has no form this writer has none
// either: U+FFFD stands for the consonant (and its u or uu form).
constexpr ConsonantForms row_forms(std::size_t r) {
  const ConsonantForms& glyphs = glyph_forms::row_forms(r);
  const Consonant* c = consonant_of_row(r);
  const std::string_view letter = c ? c->letter : kReplacement;
  ConsonantForms f{};
  for (std::size_t v = 0; v < kSyllableVowels; ++v) {
    const bool u_form = static_cast<Vowel>(v) == Vowel::kU || static_cast<Vowel>(v) == Vowel::kUu;
    f.syllable[v] = glyphs.syllable[v].missing
                        ? Form({kReplacement, u_form ? "" : kSigns[v]}, true)
                        : Form({letter, kSigns[v]});
  }
  f.ligature_i = Form({letter, kSigns[static_cast<int>(Vowel::kI)]}, c == nullptr);
  f.ligature_ii = Form({letter, kSigns[static_cast<int>(Vowel::kIi)]}, c == nullptr);
  const bool no_pure = glyphs.pure.missing;
  const std::string_view pure = no_pure ? kReplacement : c->pure;
  f.pure = Form({pure}, no_pure);
  f.pure_blank = Form({pure, " "}, no_pure);
  return f;
}

constexpr FormTable build() {
  FormTable t = compose_rows(row_forms);
  for (std::size_t v = 0; v < kVowelNames.size(); ++v) t.independent[v] = Form({kIndependent[v]});
  return t;
}

constexpr FormTable kForms = build();

}  // namespace

UnicodeWriter::UnicodeWriter(Output& out) : TableWriter(out, kForms) {}

const FormTable& UnicodeWriter::forms() { return kForms; }

std::string UnicodeWriter::spelled_syllable(char code, Vowel v) {
  const Consonant* c = find_consonant(code);
  if (c == nullptr) return {};
  return std::string(c->letter) + std::string(kSigns[static_cast<int>(v)]);
}

std::string UnicodeWriter::spelled_pure(char code) {
  const Consonant* c = find_consonant(code);
  return c ? std::string(c->pure) : std::string();
}

std::string_view UnicodeWriter::independent_text(Vowel v) {
  return kIndependent[static_cast<int>(v)];
}

}  // namespace tamil::tools
