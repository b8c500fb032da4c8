#include "tools/scriptify_writer.h"

#include <array>
#include <span>

#include "script/codepage.h"

namespace tamil::tools {

namespace {

namespace cp = tamil::codepage;

// The code page's key (romanized spelling) of each consonant code that has
// at least one form; every other code has none.
struct CodeSpelling {
  char code;
  std::string_view key;
};
constexpr CodeSpelling kCodeSpellings[] = {
    {'k', "k"},
    {'g', "g"},
    {'c', "c"},
    {'T', "T"},
    {'d', "d"},
    {'D', "D"},
    {'t', "t"},
    {'p', "p"},
    {'m', "m"},
    {'y', "y"},
    {'r', "r"},
    {'l', "l"},
    {'v', "v"},
    {'w', "w"},
    {'V', "V"},
    {'W', "W"},
    {'z', "zh"},
    {'R', "R"},
    {'L', "L"},
    {'N', "N"},
    {'*', "n"},
    {'^', "nd"},
    {'@', "ng"},
    {'~', "nj"},
    {'j', "j"},
    {'$', "sh"},
    {'S', "S"},
    {'h', "h"},
    {'x', "ksh"},
    {'#', "sri"},
};

constexpr std::string_view kMissing = "?";

using CodeMap = std::array<std::string_view, 256>;

// One form for every code: the shared table first, then scriptify's own.
constexpr CodeMap form_map(std::span<const cp::GlyphForm> shared,
                           std::span<const cp::GlyphForm> own) {
  CodeMap map{};
  map.fill(kMissing);
  for (const CodeSpelling& s : kCodeSpellings) {
    std::string_view bytes = cp::find_form(shared, s.key);
    if (bytes.empty()) bytes = cp::find_form(own, s.key);
    if (!bytes.empty()) map[static_cast<unsigned char>(s.code)] = bytes;
  }
  return map;
}

constexpr CodeMap kBase = form_map(cp::kBaseForms, cp::kScriptifyOnlyBaseForms);
constexpr CodeMap kPure = form_map(cp::kPureForms, cp::kScriptifyOnlyPureForms);
constexpr CodeMap kU = form_map(cp::kUForms, cp::kScriptifyOnlyUForms);
constexpr CodeMap kUu = form_map(cp::kUuForms, cp::kScriptifyUuForms);
constexpr CodeMap kLigatureI = form_map(cp::kLigaturesI, cp::kScriptifyLigaturesI);
constexpr CodeMap kLigatureIi = form_map(cp::kLigaturesIi, cp::kScriptifyLigaturesIi);

constexpr std::string_view at(const CodeMap& map, char code) {
  return map[static_cast<unsigned char>(code)];
}

// Prefix and suffix around the base form, indexed by Vowel.
struct Composition {
  std::string_view prefix;
  std::string_view suffix;
};
constexpr std::array<Composition, kVowelNames.size()> compositions() {
  std::array<Composition, kVowelNames.size()> table{};
  for (std::size_t v = 0; v < kVowelNames.size(); ++v)
    for (const cp::VowelComposition& c : cp::kVowelCompositions)
      if (c.vowel == kVowelNames[v]) table[v] = {c.prefix, c.suffix};
  return table;
}
constexpr auto kCompositions = compositions();

constexpr std::array<std::string_view, kVowelNames.size()> independents() {
  std::array<std::string_view, kVowelNames.size()> table{};
  for (std::size_t v = 0; v < kVowelNames.size(); ++v)
    table[v] = cp::find_form(cp::kIndependentVowels, kVowelNames[v]);
  table[static_cast<int>(Vowel::kAu)] = cp::kScriptifyIndependentAu;
  table[static_cast<int>(Vowel::kAaytham)] = cp::kScriptifyAaytham;
  return table;
}
constexpr auto kIndependents = independents();

}  // namespace

std::string_view ScriptifyWriter::getasyll(char code) { return at(kBase, code); }
std::string_view ScriptifyWriter::getpure(char code) { return at(kPure, code); }
std::string_view ScriptifyWriter::getusyll(char code) { return at(kU, code); }
std::string_view ScriptifyWriter::getuusyll(char code) { return at(kUu, code); }

void ScriptifyWriter::syllable(char code, Vowel v) {
  if (v == Vowel::kU) {
    out_.strout(getusyll(code));
  } else if (v == Vowel::kUu) {
    out_.strout(getuusyll(code));
  } else {
    const Composition& c = kCompositions[static_cast<int>(v)];
    out_.strout(c.prefix);
    out_.strout(getasyll(code));
    out_.strout(c.suffix);
  }
}

void ScriptifyWriter::ligature(char code, Vowel v) {
  out_.strout(at(v == Vowel::kI ? kLigatureI : kLigatureIi, code));
}

void ScriptifyWriter::pure(char code, bool blank) {
  out_.strout(getpure(code));
  if (blank) out_.charout(' ');
}

void ScriptifyWriter::independent(Vowel v) {
  out_.strout(kIndependents[static_cast<int>(v)]);
}

void ScriptifyWriter::nonletter(int c, Input&) { out_.charout(static_cast<char>(c)); }

}  // namespace tamil::tools
