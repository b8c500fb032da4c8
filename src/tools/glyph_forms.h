// The glyph forms of the `scriptify` writer, built at compile time from
// the code page tables (script/codepage.h) and the consonant table. The
// Unicode writer reads from them which forms exist. Internal to tools/.
#ifndef TAMIL_TOOLS_GLYPH_FORMS_H_
#define TAMIL_TOOLS_GLYPH_FORMS_H_

#include <array>
#include <span>

#include "script/codepage.h"
#include "tools/table_writer.h"

namespace tamil::tools::glyph_forms {

namespace cp = tamil::codepage;

inline constexpr std::string_view kMissing = "?";

using CodeMap = std::array<std::string_view, kConsonantRows>;

// One form for every row: the shared table first, then scriptify's own;
// "?" where neither has the consonant's key.
inline constexpr CodeMap form_map(std::span<const cp::GlyphForm> shared,
                                  std::span<const cp::GlyphForm> own) {
  CodeMap map{};
  map.fill(kMissing);
  for (std::size_t i = 0; i < std::size(kConsonants); ++i) {
    std::string_view bytes = cp::find_form(shared, kConsonants[i].key);
    if (bytes.empty()) bytes = cp::find_form(own, kConsonants[i].key);
    if (!bytes.empty()) map[i + 1] = bytes;
  }
  return map;
}

inline constexpr CodeMap kBase = form_map(cp::kBaseForms, cp::kScriptifyOnlyBaseForms);
inline constexpr CodeMap kPure = form_map(cp::kPureForms, cp::kScriptifyOnlyPureForms);
inline constexpr CodeMap kU = form_map(cp::kUForms, cp::kScriptifyOnlyUForms);
inline constexpr CodeMap kUu = form_map(cp::kUuForms, cp::kScriptifyUuForms);
inline constexpr CodeMap kLigatureI = form_map(cp::kLigaturesI, cp::kScriptifyLigaturesI);
inline constexpr CodeMap kLigatureIi = form_map(cp::kLigaturesIi, cp::kScriptifyLigaturesIi);

inline constexpr std::string_view at(const CodeMap& map, char code) {
  return map[kConsonantRow[static_cast<unsigned char>(code)]];
}

// A form built from `bytes`, missing when `form` is the "?" of a code
// without that form.
inline constexpr Form form(std::string_view form, std::initializer_list<std::string_view> bytes) {
  return Form(bytes, form == kMissing);
}

// The forms of row `r`: the base form with the vowel signs around it, the
// u- and uu-forms, the ligatures, the pure form.
inline constexpr ConsonantForms row_forms(std::size_t r) {
  ConsonantForms f{};
  const std::string_view base = kBase[r];
  for (std::size_t v = 0; v < kSyllableVowels; ++v) {
    if (static_cast<Vowel>(v) == Vowel::kU) {
      f.syllable[v] = form(kU[r], {kU[r]});
    } else if (static_cast<Vowel>(v) == Vowel::kUu) {
      f.syllable[v] = form(kUu[r], {kUu[r]});
    } else if (v == 0) {
      f.syllable[v] = form(base, {base});
    } else {
      for (const cp::VowelComposition& c : cp::kVowelCompositions)
        if (c.vowel == kVowelNames[v]) f.syllable[v] = form(base, {c.prefix, base, c.suffix});
    }
  }
  f.ligature_i = form(kLigatureI[r], {kLigatureI[r]});
  f.ligature_ii = form(kLigatureIi[r], {kLigatureIi[r]});
  f.pure = form(kPure[r], {kPure[r]});
  f.pure_blank = form(kPure[r], {kPure[r], " "});
  return f;
}

inline constexpr FormTable build_glyph_forms() {
  FormTable t = compose_rows(row_forms);
  for (std::size_t v = 0; v < kVowelNames.size(); ++v)
    t.independent[v] = Form({cp::find_form(cp::kIndependentVowels, kVowelNames[v])});
  t.independent[static_cast<int>(Vowel::kAu)] = Form({cp::kScriptifyIndependentAu});
  t.independent[static_cast<int>(Vowel::kAaytham)] = Form({cp::kScriptifyAaytham});
  return t;
}

inline constexpr FormTable kGlyphForms = build_glyph_forms();


}  // namespace tamil::tools::glyph_forms

#endif  // TAMIL_TOOLS_GLYPH_FORMS_H_
