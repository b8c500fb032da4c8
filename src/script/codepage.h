// The glyph code page of the Tamil screen font: which bytes stand for which
// Tamil letter. Bytes 00-7F are ASCII; 80-FF are glyph pieces, written in
// visual order (the e, ee and ai signs come before their consonant).
//
// Two conversions write these bytes: the display conversion of the
// interactive programs (`toscript`, thamizh.h) and the `scriptify` writer.
// The tables below hold the cells on which both agree; the cells where they
// differ are kept apart in tables named kDisplay... (display conversion
// only) and kScriptify... (scriptify only). The display conversion itself
// searches its own ordered tables (thamizh.cpp); these are the reference
// data for the converters and for the decoder.
//
// Every table is an ordered list of (key, bytes) rows; keys are romanized
// consonants or vowels ("s" and "S" are the same letter). A form missing
// from a table does not exist in the code page.
#ifndef TAMIL_SCRIPT_CODEPAGE_H_
#define TAMIL_SCRIPT_CODEPAGE_H_

#include <span>
#include <string_view>

namespace tamil::codepage {

struct GlyphForm {
  std::string_view key;    // romanized consonant or vowel
  std::string_view bytes;  // glyph bytes, visual order
};

// Bytes of the first row whose key equals `key`, or "" when there is none.
constexpr std::string_view find_form(std::span<const GlyphForm> table,
                                     std::string_view key) {
  for (const GlyphForm& f : table)
    if (f.key == key) return f.bytes;
  return {};
}

// Independent vowels, both conversions. The independent au differs and is
// below; the aaytham exists in scriptify only.
inline constexpr GlyphForm kIndependentVowels[] = {
    {"a", "\x80"},
    {"aa", "\x81"},
    {"i", "\x82"},
    {"ii", "\x83"},
    {"u", "\x84"},
    {"uu", "\x85"},
    {"e", "\x86"},
    {"ee", "\x87"},
    {"ai", "\x88"},
    {"o", "\x89"},
    {"oo", "\x8A"},
};
inline constexpr std::string_view kDisplayIndependentAu = "\x8A\x92";
inline constexpr std::string_view kScriptifyIndependentAu = "\x89\x92";
inline constexpr std::string_view kScriptifyAaytham = "\xDE";

// Vowel signs (both conversions).
inline constexpr std::string_view kSignAa = "\x8D";
inline constexpr std::string_view kSignI = "\x8E";
inline constexpr std::string_view kSignIi = "\x8F";
inline constexpr std::string_view kSignE = "\x90";
inline constexpr std::string_view kSignEe = "\x91";
inline constexpr std::string_view kAuMark = "\x92";  // also the base form of L
inline constexpr std::string_view kSignAi = "\xC7\xC8";
inline constexpr std::string_view kGranthaSignU = "\xC0";
inline constexpr std::string_view kGranthaSignUu = "\xC1";
inline constexpr std::string_view kUuExtension = "\xE8";

// How a vowel other than a, u, uu composes with the base form B of a
// consonant: prefix + B + suffix (both conversions).
struct VowelComposition {
  std::string_view vowel;
  std::string_view prefix;
  std::string_view suffix;
};
inline constexpr VowelComposition kVowelCompositions[] = {
    {"aa", "", kSignAa},
    {"i", "", kSignI},
    {"ii", "", kSignIi},
    {"e", kSignE, ""},
    {"ee", kSignEe, ""},
    {"ai", kSignAi, ""},
    {"o", kSignE, kSignAa},
    {"oo", kSignEe, kSignAa},
    {"au", kSignE, kAuMark},
};

// Base forms: consonant with the inherent a (both conversions).
inline constexpr GlyphForm kBaseForms[] = {
    {"k", "\x97"},
    {"c", "\x98"},
    {"T", "\x99"},
    {"t", "\x9A"},
    {"p", "\x9B"},
    {"m", "\xA5"},
    {"y", "\x9C"},
    {"r", "\x9D"},
    {"l", "\x9E"},
    {"v", "\x9F"},
    {"zh", "\xA0"},
    {"R", "\xA1"},
    {"L", "\x92"},
    {"ng", "\xA3"},
    {"nj", "\xA4"},
    {"nd", "\xE3"},
    {"n", "\xC2\xC3"},
    {"N", "\xB6\xB7"},
    {"j", "\x8B"},
    {"sh", "\xF9"},
    {"s", "\xFA"},
    {"S", "\xFA"},
    {"h", "\xFB\xFC"},
};

// Pure forms: consonant without vowel (both conversions).
inline constexpr GlyphForm kPureForms[] = {
    {"k", "\xA8"},
    {"c", "\xA9"},
    {"T", "\xAA"},
    {"t", "\xAB"},
    {"p", "\xAC"},
    {"m", "\xAD"},
    {"y", "\xAE"},
    {"r", "\xAF"},
    {"l", "\xB0"},
    {"v", "\xB2"},
    {"zh", "\xB5"},
    {"R", "\xB4"},
    {"L", "\x8C"},
    {"ng", "\xE4"},
    {"nj", "\xE2"},
    {"nd", "\xBE"},
    {"n", "\xC5\xC6"},
    {"N", "\xB8\xB9"},
    {"j", "\xBF"},
    {"sh", "\xDA"},
    {"s", "\xD9"},
    {"S", "\xD9"},
    {"h", "\xD7\xD8"},
};

// u-forms (both conversions). nj has none.
inline constexpr GlyphForm kUForms[] = {
    {"k", "\x93"},
    {"c", "\x94"},
    {"T", "\xA7"},
    {"t", "\x96"},
    {"p", "\x95"},
    {"m", "\xF1"},
    {"y", "\xEE"},
    {"r", "\xE5"},
    {"l", "\xBC"},
    {"v", "\xA6"},
    {"zh", "\xEB"},
    {"R", "\xED"},
    {"L", "\xF5"},
    {"ng", "\xD6"},
    {"nd", "\xF2"},
    {"n", "\xE9\xEA"},
    {"N", "\xBA\xBB"},
    {"j", "\x8B\xC0"},
    {"sh", "\xF9\xC0"},
    {"s", "\xFA\xC0"},
    {"S", "\xFA\xC0"},
    {"h", "\xFB\xFC\xC0"},
};

// uu-forms (both conversions). nj has none; L and nd differ (below).
inline constexpr GlyphForm kUuForms[] = {
    {"k", "\xE7"},
    {"c", "\xF3"},
    {"T", "\xF8"},
    {"t", "\x96\xE8"},
    {"p", "\xBD"},
    {"m", "\xF4"},
    {"y", "\xDF"},
    {"r", "\xE6"},
    {"l", "\xBC\xE8"},
    {"v", "\xF7"},
    {"zh", "\xEC"},
    {"R", "\xED\xE8"},
    {"ng", "\xD5"},
    {"n", "\xE9\xEA\xE8"},
    {"N", "\xBA\xBB\xE8"},
    {"j", "\x8B\xC1"},
    {"sh", "\xF9\xC1"},
    {"s", "\xFA\xC1"},
    {"S", "\xFA\xC1"},
    {"h", "\xFB\xFC\xC1"},
};
inline constexpr GlyphForm kDisplayUuForms[] = {
    {"nd", "\xF2\xE8"},  // scriptify has no uu-form of nd
};
inline constexpr GlyphForm kScriptifyUuForms[] = {
    {"L", "\xF6"},  // the display conversion refuses L with uu
};

// Ligatures of a consonant with i and with ii. T's are shared; sh's are the
// display conversion's (scriptify writes F9 8E and F9 8F); d and D are
// letters only scriptify knows (D with capital I).
inline constexpr GlyphForm kLigaturesI[] = {
    {"T", "\xE0"},
};
inline constexpr GlyphForm kLigaturesIi[] = {
    {"T", "\xE1"},
};
inline constexpr GlyphForm kDisplayLigaturesI[] = {
    {"sh", "\xDD"},
};
inline constexpr GlyphForm kDisplayLigaturesIi[] = {
    {"sh", "\xDC"},
};
inline constexpr GlyphForm kScriptifyLigaturesI[] = {
    {"d", "\xE0"},
};
inline constexpr GlyphForm kScriptifyLigaturesIi[] = {
    {"d", "\xE1"},
    {"D", "\xE1"},
};

// Letters only scriptify knows, each for a single form: ksh and g and d
// (base), sri (the whole ligature, as a pure form), w, V, W (u-form of v).
inline constexpr GlyphForm kScriptifyOnlyBaseForms[] = {
    {"ksh", "\xD1\xD2"},
    {"g", "\x97"},
    {"d", "\x99"},
};
inline constexpr GlyphForm kScriptifyOnlyPureForms[] = {
    {"sri", "\xD3\xD4"},
};
inline constexpr GlyphForm kScriptifyOnlyUForms[] = {
    {"w", "\xA6"},
    {"V", "\xA6"},
    {"W", "\xA6"},
};

// Unicode Tamil of the letters the keys above stand for: each consonant
// key with the inherent a (the pure form adds the virama, except for sri,
// whose ligature is its only form), and each vowel standing alone and as
// the sign after a consonant.
struct Letter {
  std::string_view key;
  std::string_view letter;
};
inline constexpr Letter kConsonantLetters[] = {
    {"k", "க"},   {"c", "ச"},  {"T", "ட"},  {"t", "த"},  {"p", "ப"},    {"m", "ம"},
    {"y", "ய"},   {"r", "ர"},  {"l", "ல"},  {"v", "வ"},  {"zh", "ழ"},   {"R", "ற"},
    {"L", "ள"},   {"ng", "ங"}, {"nj", "ஞ"}, {"nd", "ந"}, {"n", "ன"},    {"N", "ண"},
    {"j", "ஜ"},   {"sh", "ஷ"}, {"s", "ஸ"},  {"S", "ஸ"},  {"h", "ஹ"},    {"ksh", "க்ஷ"},
    {"sri", "ஸ்ரீ"}, {"g", "க"},  {"d", "ட"},  {"D", "ட"},  {"w", "வ"},    {"V", "வ"},
    {"W", "வ"},
};
inline constexpr std::string_view kVirama = "்";

struct VowelLetter {
  std::string_view vowel;
  std::string_view letter;  // standing alone
  std::string_view sign;    // after a consonant; "" for a
};
inline constexpr VowelLetter kVowelLetters[] = {
    {"a", "அ", ""},   {"aa", "ஆ", "ா"}, {"i", "இ", "ி"},  {"ii", "ஈ", "ீ"},
    {"u", "உ", "ு"},  {"uu", "ஊ", "ூ"}, {"e", "எ", "ெ"},  {"ee", "ஏ", "ே"},
    {"ai", "ஐ", "ை"}, {"o", "ஒ", "ொ"},  {"oo", "ஓ", "ோ"}, {"au", "ஔ", "ௌ"},
};
inline constexpr std::string_view kAaythamLetter = "ஃ";

// The letter of a consonant key, or "" for none.
constexpr std::string_view consonant_letter(std::string_view key) {
  for (const Letter& l : kConsonantLetters)
    if (l.key == key) return l.letter;
  return {};
}

// The vowel row of `vowel`, or nullptr.
constexpr const VowelLetter* vowel_letter(std::string_view vowel) {
  for (const VowelLetter& v : kVowelLetters)
    if (v.vowel == vowel) return &v;
  return nullptr;
}

// Legend in the title of the tagger's window 3 (75 bytes): glyphs of the
// letters that the romanization spells with capitals or digraphs.
inline constexpr std::string_view kTaggerLegend =
    ">sh \xB5 > zh \xAA > T \xAB > t \xBE > nd \xE2 > nj \xE4 > ng \x83"
    " > ii \x87 > ee \x8A > oo \x85 > uu j >";

// First line of the speller's Tamil window, window 2 (76 bytes).
inline constexpr std::string_view kSpellerLegend =
    "\xAA is T, \xAB is t, \xBE is nd, \xE2 is nj,\xE4 is ng, \x83 is ii,"
    " \x87 is ee, \x8A is oo, \x85 is uu";

}  // namespace tamil::codepage

#endif  // TAMIL_SCRIPT_CODEPAGE_H_
