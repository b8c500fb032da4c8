// The converter engine shared by `scriptify`, `typeset` and `tamil unicode`:
// it reads romanized Tamil, reduces every consonant spelling to a
// one-character consonant code, and asks a writer for each syllable,
// independent vowel and run of non-letters in input order. The writer
// decides what each form looks like in its output.
//
// Consonant codes: the letter itself for k c T t p m y r l v R L N j h g d
// D w V W x (and for the letters without forms), plus
//   z zh   * n (not before d, g, j)   ^ nd   @ ng   ~ nj
//   $ sh   S s (not before h, r) and S   x ksh   # sri
// (tools/consonants.h has the letters of every code.)
//
// The names processtamil, isconsonant, isvowel and checktexcommands are
// those of the original converters.
#ifndef TAMIL_TOOLS_ENGINE_H_
#define TAMIL_TOOLS_ENGINE_H_

#include <array>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/consonants.h"
#include "tools/forms.h"
#include "tools/stream.h"

namespace tamil::tools {

// What the engine makes of a byte where a step begins.
enum class ByteClass : unsigned char { kOther, kConsonant, kVowel, kBackslash };

inline constexpr std::array<ByteClass, 256> kByteClass = [] {
  std::array<ByteClass, 256> classes{};
  for (char c : std::string_view("BCDGHJKLMNPRSTVWXYZbcdfghjklmnprstvwxyz"))
    classes[static_cast<unsigned char>(c)] = ByteClass::kConsonant;
  for (char c : std::string_view("AEIOUaeiouq"))
    classes[static_cast<unsigned char>(c)] = ByteClass::kVowel;
  classes['\\'] = ByteClass::kBackslash;
  return classes;
}();

// The 39 consonant letters: every ASCII letter except the vowel letters,
// F and Q.
constexpr bool isconsonant(int c) {
  return c >= 0 && c < 256 && kByteClass[static_cast<unsigned>(c)] == ByteClass::kConsonant;
}
// The vowel letters A E I O U a e i o u q.
constexpr bool isvowel(int c) {
  return c >= 0 && c < 256 && kByteClass[static_cast<unsigned>(c)] == ByteClass::kVowel;
}

// The letters a writer could not convert (it wrote its "no form" in their
// place): how many, and where the first few stand.
class Misses {
 public:
  static constexpr std::size_t kShown = 5;
  struct Miss {
    std::uint64_t line;
    std::uint64_t column;
    std::string spelling;  // as it stands in the input
  };

  // The letter spelled `spelling` at the current position of `in`.
  void add(const Input& in, std::string_view spelling);

  std::uint64_t count() const { return count_; }
  const std::vector<Miss>& shown() const { return shown_; }

  // Adds the misses of `other`, whose lines are counted from `lines_before`
  // lines further on; the first few by place are kept.
  void merge(const Misses& other, std::uint64_t lines_before);

  // "3 letters not converted: line 4 column 7 'ba', ..."; empty when none.
  std::string summary() const;

 private:
  std::uint64_t count_ = 0;
  std::vector<Miss> shown_;
};

// A writer is a class with these members (the engine is a template over
// it, so no request costs a virtual call):
//   Output& output();
//   const FormTable& forms();          what it writes for each consonant
//                                      step and independent vowel
//   void start(); void finish();       before the first byte and after the
//                                      last one of a non-empty input
//   void nonletters(std::string_view run);  bytes that are neither letters
//                                      nor a backslash, in pieces
//   void end_nonletters(Input& in);    after the last piece of such a run;
//                                      may read on (a TeX command)
//   static constexpr bool kCopiesNonletters;  nonletters copies the run
//                                      unchanged and end_nonletters does
//                                      nothing (the engine may copy itself)
//   static const Form* blank_form();   for a writer that does not copy
//                                      non-letters: what a blank between
//                                      letters is written as, the same
//                                      that nonletters(" ") and
//                                      end_nonletters write there (the
//                                      engine then writes it itself);
//                                      nullptr when there is no such form
// Passes one TeX command through, the backslash having been read: writes
// the backslash and copies bytes up to a NUL, blank, opening brace, line
// feed or carriage return, which is written too; at the end of the input
// nothing more is written.
void checktexcommands(Input& in, Output& out);

namespace engine_internal {

// The consonant code of a spelling that begins with `first`, by the letter
// after it: s h is sh, s r i is sri (s r anything else is s, then r read as
// usual); n d, n g, n j are nd, ng, nj, any other n is n; z h is zh, and a
// z alone is read as zh too, the byte after it read as usual; k s h is ksh
// (k s anything else is the pure k, then s read as usual).
struct Spelling {
  char code;           // with `len` bytes
  unsigned char len;
  char third;          // when the byte after those two is this one ...
  char code3;          // ... the code is this one, with three bytes
};

// A spelling as the writers' tables index it.
struct RowSpelling {
  unsigned char row;   // kConsonantRow of the code
  unsigned char len;
  char third;
  unsigned char row3;
};

constexpr Spelling spell(char first, char second) {
  switch (first) {
    case 's':
      if (second == 'h') return {'$', 2, 0, 0};
      if (second == 'r') return {'S', 1, 'i', '#'};
      return {'S', 1, 0, 0};
    case 'n':
      if (second == 'd') return {'^', 2, 0, 0};
      if (second == 'g') return {'@', 2, 0, 0};
      if (second == 'j') return {'~', 2, 0, 0};
      return {'*', 1, 0, 0};
    case 'z':
      return {'z', static_cast<unsigned char>(second == 'h' ? 2 : 1), 0, 0};
    case 'k':
      if (second == 's') return {'k', 1, 'h', 'x'};
      return {'k', 1, 0, 0};
    default:
      return {first, 1, 0, 0};
  }
}

// The letters that matter after the first one of a spelling (class 0:
// any other byte).
inline constexpr std::string_view kSecondLetters("\0hrdgjs", 7);

constexpr unsigned char class_of(std::string_view letters, int c) {
  for (std::size_t i = 1; i < letters.size(); ++i)
    if (c == static_cast<unsigned char>(letters[i])) return static_cast<unsigned char>(i);
  return 0;
}

constexpr std::array<unsigned char, 256> classes(std::string_view letters) {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = class_of(letters, c);
  return t;
}

inline constexpr auto kSecondClass = classes(kSecondLetters);
inline constexpr std::array<std::array<RowSpelling, 7>, 256> kSpellings = [] {
  std::array<std::array<RowSpelling, 7>, 256> t{};
  for (int c = 0; c < 256; ++c)
    for (std::size_t k = 0; k < 7; ++k) {
      const Spelling s = spell(static_cast<char>(c), k == 0 ? '\0' : kSecondLetters[k]);
      t[c][k] = {kConsonantRow[static_cast<unsigned char>(s.code)], s.len, s.third,
                 kConsonantRow[static_cast<unsigned char>(s.code3)]};
    }
  return t;
}();

// The vowel after a consonant, by the byte n after the consonant spelling
// and the byte m after that: the action and how many of n m it takes.
struct VowelAction {
  Action action;
  unsigned char len;
};

constexpr VowelAction after_consonant(char n, char m) {
  switch (n) {
    case ' ': return {Action::kPureBlank, 1};
    case 'A': return {Action::kAa, 1};
    case 'E': return {Action::kEe, 1};
    case 'O': return {Action::kOo, 1};
    case 'U': return {Action::kUu, 1};
    case 'I': return {Action::kCapitalI, 1};
    case 'a':
      if (m == 'a') return {Action::kAa, 2};
      if (m == 'u') return {Action::kAu, 2};
      if (m == 'i') return {Action::kAi, 2};
      return {Action::kA, 1};
    case 'e':
      if (m == 'e') return {Action::kEe, 2};
      if (m == 'i') return {Action::kEi, 2};
      return {Action::kE, 1};
    case 'i':
      if (m == 'i') return {Action::kSmallIi, 2};
      return {Action::kSmallI, 1};
    case 'o':
      if (m == 'o') return {Action::kOo, 2};
      if (m == 'w') return {Action::kAu, 2};
      if (m == 'i') return {Action::kOi, 2};
      return {Action::kO, 1};
    case 'u':
      if (m == 'u') return {Action::kUu, 2};
      return {Action::kU, 1};
    default:  // another consonant, a non-letter, the end of the input
      return {Action::kPure, 0};
  }
}

// An independent vowel, by its letter c and the byte m after it.
struct IndependentVowel {
  Vowel vowel;
  unsigned char len;
};

constexpr IndependentVowel independent_vowel(char c, char m) {
  switch (c) {
    case 'A': return {Vowel::kAa, 1};
    case 'I': return {Vowel::kIi, 1};
    case 'U': return {Vowel::kUu, 1};
    case 'E': return {Vowel::kEe, 1};
    case 'O': return {Vowel::kOo, 1};
    case 'q': return {Vowel::kAaytham, 1};
    case 'a':
      if (m == 'a') return {Vowel::kAa, 2};
      if (m == 'i') return {Vowel::kAi, 2};
      if (m == 'u' || m == 'w') return {Vowel::kAu, 2};
      if (m == 'h') return {Vowel::kAaytham, 2};
      return {Vowel::kA, 1};
    case 'i': return m == 'i' ? IndependentVowel{Vowel::kIi, 2} : IndependentVowel{Vowel::kI, 1};
    case 'u': return m == 'u' ? IndependentVowel{Vowel::kUu, 2} : IndependentVowel{Vowel::kU, 1};
    case 'e': return m == 'e' ? IndependentVowel{Vowel::kEe, 2} : IndependentVowel{Vowel::kE, 1};
    default:  // o
      if (m == 'o') return {Vowel::kOo, 2};
      if (m == 'w') return {Vowel::kAu, 2};
      return {Vowel::kO, 1};
  }
}

// The bytes that can change a vowel: n (the vowel letter or what stands
// in its place) and m (the letter after it). Every other byte is class 0.
inline constexpr std::string_view kFirstVowelBytes("\0 AEOUIaeiou", 12);
inline constexpr std::string_view kSecondVowelBytes("\0auieowh", 8);
inline constexpr auto kFirstVowelClass = classes(kFirstVowelBytes);
inline constexpr auto kSecondVowelClass = classes(kSecondVowelBytes);

inline constexpr auto kVowelActions = [] {
  std::array<std::array<VowelAction, kSecondVowelBytes.size()>, kFirstVowelBytes.size()> t{};
  for (std::size_t n = 0; n < kFirstVowelBytes.size(); ++n)
    for (std::size_t m = 0; m < kSecondVowelBytes.size(); ++m)
      t[n][m] = after_consonant(n == 0 ? '\x01' : kFirstVowelBytes[n],
                                m == 0 ? '\x01' : kSecondVowelBytes[m]);
  return t;
}();

constexpr int byte_of(int c) { return c == Input::kEnd ? 0 : c; }

inline constexpr auto kIndependentVowels = [] {
  std::array<std::array<IndependentVowel, kSecondVowelBytes.size()>, 256> t{};
  for (int c = 0; c < 256; ++c)
    for (std::size_t m = 0; m < kSecondVowelBytes.size(); ++m)
      t[c][m] = independent_vowel(static_cast<char>(c), m == 0 ? '\x01' : kSecondVowelBytes[m]);
  return t;
}();

// Steps read the bytes ahead through one of these: straight from the
// buffer when enough bytes are there, else through Input::peek (0 for the
// end of the input).
struct BufferedBytes {
  const char* p;
  unsigned operator()(std::size_t i) const { return static_cast<unsigned char>(p[i]); }
};
struct PeekedBytes {
  Input& in;
  unsigned operator()(std::size_t i) const { return static_cast<unsigned>(byte_of(in.peek(i))); }
};
// Bytes a step may look at: the consonant spelling (3), the vowel (2).
inline constexpr std::size_t kLookahead = 5;

// The consonant step for the consonant letter at byte 0: the writer's row,
// the action and the bytes they take.
struct ConsonantStep {
  std::size_t row;
  Action action;
  std::size_t len;
};

template <class Bytes>
ConsonantStep consonant_at(Bytes b) {
  RowSpelling s = kSpellings[b(0)][kSecondClass[b(1)]];
  if (s.third != 0 && b(2) == static_cast<unsigned char>(s.third)) [[unlikely]] {
    s.row = s.row3;
    s.len = 3;
  }
  const VowelAction v = kVowelActions[kFirstVowelClass[b(s.len)]][kSecondVowelClass[b(s.len + 1u)]];
  return {s.row, v.action, static_cast<std::size_t>(s.len) + v.len};
}

// The same as consonant_at(BufferedBytes{p}) with every byte read at once,
// so that the reads and table look-ups do not wait on each other (the
// step's length decides where the next step begins: it is the loop's
// critical path).
inline ConsonantStep consonant_at_once(const char* p) {
  const unsigned b0 = static_cast<unsigned char>(p[0]), b1 = static_cast<unsigned char>(p[1]),
                 b2 = static_cast<unsigned char>(p[2]), b3 = static_cast<unsigned char>(p[3]),
                 b4 = static_cast<unsigned char>(p[4]);
  const RowSpelling s = kSpellings[b0][kSecondClass[b1]];
  const unsigned n1 = kFirstVowelClass[b1], n2 = kFirstVowelClass[b2], n3 = kFirstVowelClass[b3];
  const unsigned m2 = kSecondVowelClass[b2], m3 = kSecondVowelClass[b3],
                 m4 = kSecondVowelClass[b4];
  const bool three = s.third != 0 && b2 == static_cast<unsigned char>(s.third);
  const unsigned len = three ? 3u : s.len;
  const unsigned n = len == 1 ? n1 : len == 2 ? n2 : n3;
  const unsigned m = len == 1 ? m2 : len == 2 ? m3 : m4;
  const VowelAction v = kVowelActions[n][m];
  return {three ? s.row3 : s.row, v.action, len + v.len};
}

template <class Bytes>
IndependentVowel vowel_at(Bytes b) {
  return kIndependentVowels[b(0)][kSecondVowelClass[b(1)]];
}

// A run of bytes that are neither letters nor a backslash, handed over in
// the pieces that are buffered.
template <class W>
void nonletter_run(Input& in, W& w) {
  while (in.peek(0) != Input::kEnd) {
    const std::string_view buffered = in.buffered();
    std::size_t n = 0;
    while (n < buffered.size() &&
           kByteClass[static_cast<unsigned char>(buffered[n])] == ByteClass::kOther)
      ++n;
    if (n == 0) break;
    w.nonletters(buffered.substr(0, n));
    in.advance(n);
    if (n < buffered.size()) break;
  }
  w.end_nonletters(in);
}

// One step at the current position, reading through peek.
template <class W>
void step(Input& in, W& w, Misses* misses) {
  const FormTable& forms = w.forms();
  switch (kByteClass[static_cast<unsigned>(in.peek(0))]) {
    case ByteClass::kConsonant: {
      const ConsonantStep st = consonant_at(PeekedBytes{in});
      const Form& f = forms.consonant[st.row][static_cast<int>(st.action)];
      w.output().put_short(f.bytes, f.len);
      if (f.missing && misses != nullptr) {
        std::string_view spelling = in.buffered().substr(0, st.len);
        if (spelling.ends_with(' ')) spelling.remove_suffix(1);
        misses->add(in, spelling);
      }
      in.advance(st.len);
      break;
    }
    case ByteClass::kVowel: {
      const IndependentVowel v = vowel_at(PeekedBytes{in});
      const Form& f = forms.independent[static_cast<int>(v.vowel)];
      w.output().put_short(f.bytes, f.len);
      in.advance(v.len);
      break;
    }
    case ByteClass::kBackslash:
      in.advance(1);
      checktexcommands(in, w.output());
      break;
    case ByteClass::kOther:
      nonletter_run(in, w);
      break;
  }
}

// Steps straight on the buffer while every byte a step may look at is
// buffered, writing straight into the output buffer. Stops before a step
// it leaves to step(): a letter without a form, a backslash, and for a
// writer that does not copy them, the non-letters.
template <class W>
void fast_steps(Input& in, W& w) {
  const FormTable& forms = w.forms();
  const Form* const blank = W::blank_form();
  const std::string_view buffered = in.buffered();
  if (buffered.size() < kLookahead) return;
  const char* const start = buffered.data();
  const char* const stop = start + buffered.size() - kLookahead;
  const char* p = start;
  Output& out = w.output();
  char* o = out.free_space();
  char* o_end = out.free_end();
  while (p <= stop) {
    if (o_end - o < static_cast<std::ptrdiff_t>(Output::kSlack)) {
      out.written_to(o);
      o = out.free_space();
      o_end = out.free_end();
    }
    const ByteClass k = kByteClass[static_cast<unsigned char>(*p)];
    const Form* f;
    std::size_t len;
    if (k == ByteClass::kConsonant) {
      const ConsonantStep st = consonant_at_once(p);
      f = &forms.consonant[st.row][static_cast<int>(st.action)];
      if (f->missing) break;
      len = st.len;
    } else if (k == ByteClass::kVowel) {
      const IndependentVowel v = vowel_at(BufferedBytes{p});
      f = &forms.independent[static_cast<int>(v.vowel)];
      len = v.len;
    } else if (k == ByteClass::kOther && W::kCopiesNonletters) {
      *o++ = *p++;
      continue;
    } else if (*p == ' ' && blank != nullptr) {
      f = blank;
      len = 1;
    } else {
      break;
    }
    std::memcpy(o, f->bytes, Output::kSlack);
    o += f->len;
    p += len;
  }
  out.written_to(o);
  in.advance(static_cast<std::size_t>(p - start));
}

}  // namespace engine_internal

// Converts from the current position of `in` to its end, telling `w` that
// the conversion starts and ends (a piece of a longer text that is not its
// first or last one says `starts` or `ends` false). Letters the writer has
// no form for are counted in `misses` when it is given.
template <class W>
void processtamil(Input& in, W& w, Misses* misses = nullptr, bool starts = true,
                  bool ends = true) {
  if (starts) w.start();
  while (in.peek(0) != Input::kEnd) {
    engine_internal::fast_steps(in, w);
    if (in.peek(0) == Input::kEnd) break;
    engine_internal::step(in, w, misses);
  }
  if (ends) w.finish();
}

// A whole conversion: processtamil, unless the input is empty, which gives
// an empty output (the writer is told neither start nor finish).
template <class W>
void convert(Input& in, W& w, Misses* misses = nullptr) {
  if (in.peek(0) == Input::kEnd) return;
  processtamil(in, w, misses);
}

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_ENGINE_H_
