// The converter engine shared by `scriptify`, `typeset` and `tamil unicode`:
// it reads romanized Tamil, reduces every consonant spelling to a
// one-character consonant code, and asks a Writer for each syllable,
// independent vowel and non-letter in input order. The writer decides what
// each form looks like in its output.
//
// Consonant codes: the letter itself for k c T t p m y r l v R L N j h g d
// D w V W x (and for the letters without forms), plus
//   z zh   * n (not before d, g, j)   ^ nd   @ ng   ~ nj
//   $ sh   S s (not before h, r) and S   x ksh   # sri
#ifndef TAMIL_TOOLS_ENGINE_H_
#define TAMIL_TOOLS_ENGINE_H_

#include <array>
#include <string_view>

#include "tools/stream.h"

namespace tamil::tools {

// Vowels in the order of the writers' tables; kAaytham only stands alone.
enum class Vowel { kA, kAa, kI, kIi, kU, kUu, kE, kEe, kAi, kO, kOo, kAu, kAaytham };

// Romanized names of the vowels, indexed by Vowel ("q" for the aaytham).
inline constexpr std::array<std::string_view, 13> kVowelNames = {
    "a", "aa", "i", "ii", "u", "uu", "e", "ee", "ai", "o", "oo", "au", "q"};

constexpr std::string_view vowel_name(Vowel v) {
  return kVowelNames[static_cast<int>(v)];
}

// 1 for the 39 consonant letters (every ASCII letter except the vowel
// letters, F and Q), else 0.
int isconsonant(int c);
// 1 for the vowel letters A E I O U a e i o u q, else 0.
int isvowel(int c);

// What the engine asks for. Each writer writes to its own Output.
class Writer {
 public:
  explicit Writer(Output& out) : out_(out) {}
  virtual ~Writer() = default;

  Output& output() { return out_; }

  // Before the first byte and after the last one of a non-empty input.
  virtual void start() {}
  virtual void finish() {}

  // Consonant `code` with vowel `v` (kA..kAu).
  virtual void syllable(char code, Vowel v) = 0;
  // The special ligature of `code` (T, d, D) with v = kI or kIi.
  virtual void ligature(char code, Vowel v) = 0;
  // The pure consonant; `blank` when the blank that followed it was
  // consumed with it (the writer decides how that blank looks).
  virtual void pure(char code, bool blank) = 0;
  // A vowel with no consonant before it (kA..kAu or kAaytham).
  virtual void independent(Vowel v) = 0;
  // Any other byte c. A writer may read further bytes from `in` (and
  // return at most one of them with in.pushback).
  virtual void nonletter(int c, Input& in) = 0;

 protected:
  Output& out_;
};

// Converts from the current position of `in` to its end, telling `w` that
// the conversion starts and ends.
void processtamil(Input& in, Writer& w);

// A whole conversion: processtamil, unless the input is empty, which gives
// an empty output (the writer is told neither start nor finish).
void convert(Input& in, Writer& w);

// Passes one TeX command through, the backslash having been read: writes
// the backslash and copies bytes up to a NUL, blank, opening brace, line
// feed or carriage return, which is written too; at the end of the input
// nothing more is written.
void checktexcommands(Input& in, Output& out);

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_ENGINE_H_
