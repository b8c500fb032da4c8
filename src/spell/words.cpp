/*
 * Splits a line into Tamil and Latin words with their byte and column positions, and converts
 * words between the script they were written in and the romanized form. find_words decides the
 * kind of each run, asking is_romanized_tamil about Latin ones. The kind then steers analyser_form
 * on the way to analysis and in_script on the way back.
 */
#include "spell/words.h"

#include <optional>

#include "base/utf8.h"
#include "script/thamizh.h"
#include "spell/letters.h"

namespace tamil::spell {
namespace {

// The code point at `pos` and its length; an invalid byte is (0, 1).
struct Cp {
  char32_t code;
  std::size_t len;
};
Cp decode(std::string_view s, std::size_t pos) {
  utf8::CodePoint c = utf8::decode(s, pos);
  // Code 0 belongs to none of the classes below, so an invalid byte separates words.
  return {c.valid ? c.code : 0, c.len};
}

bool tamil_letter(char32_t c) {
  return (c >= 0x0B82 && c <= 0x0BD7) || c == 0x0BD0;
}
bool joiner(char32_t c) { return c == 0x200C || c == 0x200D; }
bool latin_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digit_or_underscore(char32_t c) { return (c >= '0' && c <= '9') || c == '_'; }

constexpr std::uint8_t kFinalConsonants[] = {kNN, kN, kM, kY, kR, kL, kLL, kZh};

}  // namespace

bool is_romanized_tamil(std::string_view w) {
  // A capital first letter is refused, and so is any capital but T, N, L and R further on, which
  // keeps out names such as London.
  if (w.empty() || !(w[0] >= 'a' && w[0] <= 'z')) return false;
  for (char c : w)
    if (c >= 'A' && c <= 'Z' && c != 'T' && c != 'N' && c != 'L' && c != 'R') return false;
  std::optional<Letters> letters = parse_letters(w);
  if (!letters || !plausible_word(*letters, /*loose=*/true)) return false;
  const Letter first = letters->front();
  if (first.consonant == kNg || first.consonant == kZh) return false;
  const Letter last = letters->back();
  if (last.vowel == kE || last.vowel == kO) return false;
  if (last.pure()) {
    bool final_ok = false;
    for (std::uint8_t c : kFinalConsonants) final_ok |= last.consonant == c;
    if (!final_ok) return false;
  }
  return last.consonant != kAaytham;
}

std::vector<Word> find_words(std::string_view line) {
  std::vector<Word> words;
  std::size_t pos = 0, column = 0;
  char32_t before = 0;  // the code point before the current one
  while (pos < line.size()) {
    Cp c = decode(line, pos);
    if (tamil_letter(c.code)) {
      // The run of letters and joiners, ended after its last letter.
      std::size_t end = pos, letters_end = pos, letters_columns = 0;
      // A trailing joiner moves end but not letters_end: two letters and a joiner give a word of 2
      // columns, and the joiner is then passed over as an ordinary code point. A joiner between
      // letters stays in the word and counts as a column.
      for (std::size_t n = 0; end < line.size(); ++n) {
        Cp d = decode(line, end);
        if (!tamil_letter(d.code) && !joiner(d.code)) break;
        end += d.len;
        if (tamil_letter(d.code)) letters_end = end, letters_columns = n + 1;
      }
      words.push_back({line.substr(pos, letters_end - pos), pos, column, WordKind::kTamil});
      column += letters_columns;
      pos = letters_end;
      // This only has to be neither a digit nor an underscore, so that a Latin run right after the
      // word can still be romanized Tamil.
      before = 'a';
      continue;
    }
    if (latin_letter(c.code)) {
      std::size_t end = pos;
      while (end < line.size() && latin_letter(static_cast<unsigned char>(line[end]))) ++end;
      const char32_t after = end < line.size() ? static_cast<unsigned char>(line[end]) : 0;
      Word w{line.substr(pos, end - pos), pos, column, WordKind::kOther};
      // A run touching a digit or underscore, such as maram in maram2, stays kOther whatever its
      // letters.
      if (!digit_or_underscore(before) && !digit_or_underscore(after) &&
          is_romanized_tamil(w.text))
        w.kind = WordKind::kRoman;
      words.push_back(w);
      column += end - pos;
      pos = end;
      before = 'a';
      continue;
    }
    before = c.code;
    pos += c.len;
    ++column;
  }
  return words;
}

std::string analyser_form(std::string_view text, WordKind kind) {
  if (kind != WordKind::kTamil) return std::string(text);
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t p = 0; p < text.size();) {
    Cp c = decode(text, p);
    // Joiners are dropped so that a word gets the same romanized form with and without them.
    if (!joiner(c.code)) plain.append(text.substr(p, c.len));
    p += c.len;
  }
  return romanize(plain);
}

std::string analyser_form(const Word& word) { return analyser_form(word.text, word.kind); }

std::string in_script(std::string_view romanized, WordKind kind) {
  if (kind != WordKind::kTamil) return std::string(romanized);
  std::optional<std::string> glyphs = toscript(romanized);
  if (!glyphs) return {};
  return glyphs_to_unicode(*glyphs, GlyphSource::kDisplay);
}

}  // namespace tamil::spell
