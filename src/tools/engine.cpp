#include "tools/engine.h"

#include <initializer_list>

namespace tamil::tools {

namespace {

constexpr std::string_view kConsonantLetters =
    "BCDGHJKLMNPRSTVWXYZbcdfghjklmnprstvwxyz";
constexpr std::string_view kVowelLetters = "AEIOUaeiouq";

constexpr std::array<bool, 256> letter_set(std::string_view letters) {
  std::array<bool, 256> set{};
  for (char c : letters) set[static_cast<unsigned char>(c)] = true;
  return set;
}
constexpr std::array<bool, 256> kIsConsonant = letter_set(kConsonantLetters);
constexpr std::array<bool, 256> kIsVowel = letter_set(kVowelLetters);

constexpr int kBlank = ' ';

// The consonant step for the consonant letter just read.
void consonant_step(int letter, Input& in, Writer& w) {
  char code = static_cast<char>(letter);
  int n = in.get();

  if (letter == 's') {
    if (n == 'h') {
      code = '$';
      n = in.get();
    } else if (n == 'r') {
      int m = in.get();
      if (m == 'i') {
        code = '#';
        n = in.get();
      } else {
        // s r x: the consonant s, then r x read as usual.
        in.pushback(m);
        code = 'S';
      }
    } else {
      code = 'S';
    }
  } else if (letter == 'n') {
    switch (n) {
      case 'd': code = '^'; n = in.get(); break;
      case 'g': code = '@'; n = in.get(); break;
      case 'j': code = '~'; n = in.get(); break;
      default: code = '*'; break;
    }
  } else if (letter == 'z') {
    n = in.get();  // the h of zh, taken unexamined
  } else if (letter == 'k' && n == 's') {
    int m = in.get();
    if (m == 'h') {
      code = 'x';
      n = in.get();
    } else {
      // k s x: the pure k, then s x read as usual.
      in.pushback(m);
    }
  }

  switch (n) {
    case kBlank: w.pure(code, true); return;
    case 'A': w.syllable(code, Vowel::kAa); return;
    case 'E': w.syllable(code, Vowel::kEe); return;
    case 'O': w.syllable(code, Vowel::kOo); return;
    case 'U': w.syllable(code, Vowel::kUu); return;
    case 'I':
      if (code == 'T' || code == 'D') {
        w.ligature(code, Vowel::kIi);
      } else {
        w.syllable(code, Vowel::kIi);
      }
      return;
    case 'a': {
      int m = in.get();
      if (m == 'a') {
        w.syllable(code, Vowel::kAa);
      } else if (m == 'u') {
        w.syllable(code, Vowel::kAu);
      } else if (m == 'i') {
        w.syllable(code, Vowel::kAi);
      } else {
        w.syllable(code, Vowel::kA);
        in.pushback(m);
      }
      return;
    }
    case 'e': {
      int m = in.get();
      if (m == 'e') {
        w.syllable(code, Vowel::kEe);
      } else if (m == 'i') {
        w.syllable(code, Vowel::kE);
        w.pure('y', false);
      } else {
        w.syllable(code, Vowel::kE);
        in.pushback(m);
      }
      return;
    }
    case 'i': {
      int m = in.get();
      Vowel v = m == 'i' ? Vowel::kIi : Vowel::kI;
      if (code == 'T' || code == 'd') {
        w.ligature(code, v);
      } else {
        w.syllable(code, v);
      }
      if (m != 'i') in.pushback(m);
      return;
    }
    case 'o': {
      int m = in.get();
      if (m == 'o') {
        w.syllable(code, Vowel::kOo);
      } else if (m == 'w') {
        w.syllable(code, Vowel::kAu);
      } else if (m == 'i') {
        w.syllable(code, Vowel::kO);
        w.pure('y', false);
      } else {
        w.syllable(code, Vowel::kO);
        in.pushback(m);
      }
      return;
    }
    case 'u': {
      int m = in.get();
      if (m == 'u') {
        w.syllable(code, Vowel::kUu);
      } else {
        w.syllable(code, Vowel::kU);
        in.pushback(m);
      }
      return;
    }
    default:
      w.pure(code, false);
      in.pushback(n);
      return;
  }
}

// The independent-vowel step: a vowel letter with no consonant before it.
// `second` lists the letters that may follow `first` and the vowel each
// pair gives; any other byte is pushed back and `first` stands alone.
struct VowelPair {
  int second;
  Vowel vowel;
};

void vowel_with_lookahead(Input& in, Writer& w, Vowel alone,
                          std::initializer_list<VowelPair> pairs) {
  int m = in.get();
  for (const VowelPair& p : pairs) {
    if (m == p.second) {
      w.independent(p.vowel);
      return;
    }
  }
  w.independent(alone);
  in.pushback(m);
}

void vowel_step(int c, Input& in, Writer& w) {
  switch (c) {
    case 'A': w.independent(Vowel::kAa); return;
    case 'I': w.independent(Vowel::kIi); return;
    case 'U': w.independent(Vowel::kUu); return;
    case 'E': w.independent(Vowel::kEe); return;
    case 'O': w.independent(Vowel::kOo); return;
    case 'q': w.independent(Vowel::kAaytham); return;
    case 'a':
      vowel_with_lookahead(in, w, Vowel::kA,
                           {{'a', Vowel::kAa},
                            {'i', Vowel::kAi},
                            {'u', Vowel::kAu},
                            {'w', Vowel::kAu},
                            {'h', Vowel::kAaytham}});
      return;
    case 'i': vowel_with_lookahead(in, w, Vowel::kI, {{'i', Vowel::kIi}}); return;
    case 'u': vowel_with_lookahead(in, w, Vowel::kU, {{'u', Vowel::kUu}}); return;
    case 'e': vowel_with_lookahead(in, w, Vowel::kE, {{'e', Vowel::kEe}}); return;
    case 'o':
      vowel_with_lookahead(in, w, Vowel::kO, {{'o', Vowel::kOo}, {'w', Vowel::kAu}});
      return;
  }
}

}  // namespace

int isconsonant(int c) {
  return c >= 0 && c < 256 && kIsConsonant[static_cast<unsigned>(c)] ? 1 : 0;
}

int isvowel(int c) {
  return c >= 0 && c < 256 && kIsVowel[static_cast<unsigned>(c)] ? 1 : 0;
}

void checktexcommands(Input& in, Output& out) {
  out.charout('\\');
  for (;;) {
    int c = in.get();
    if (c == Input::kEnd) return;
    out.charout(static_cast<char>(c));
    if (c == '\0' || c == kBlank || c == '{' || c == '\n' || c == '\r') return;
  }
}

void processtamil(Input& in, Writer& w) {
  w.start();
  for (int c = in.get(); c != Input::kEnd; c = in.get()) {
    if (isconsonant(c)) {
      consonant_step(c, in, w);
    } else if (isvowel(c)) {
      vowel_step(c, in, w);
    } else if (c == '\\') {
      checktexcommands(in, w.output());
    } else {
      w.nonletter(c, in);
    }
  }
  w.finish();
}

void convert(Input& in, Writer& w) {
  int first = in.get();
  if (first == Input::kEnd) return;
  in.pushback(first);
  processtamil(in, w);
}

}  // namespace tamil::tools
