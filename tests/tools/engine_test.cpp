// The converter engine: which writer requests each spelling gives.
#include "tools/engine.h"

#include "tools/scriptify_writer.h"
#include "tools/typeset_writer.h"
#include "tools/unicode_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

namespace tamil::tools {
namespace {

// Writes every request as a compact text: S(code,vowel) syllable,
// L(code,vowel) ligature, P(code) pure, P(code)_ pure with its blank,
// I(vowel) independent vowel, N(c) non-letter, < start, > finish; "?" is
// the code of a letter without a row. TeX commands come out as they are.
FormTable recorder_forms() {
  FormTable t{};
  for (std::size_t r = 0; r < kConsonantRows; ++r) {
    const std::string code(1, r == 0 ? '?' : kConsonants[r - 1].code);
    std::string texts[kSyllableVowels + 4];
    ConsonantForms f;
    for (std::size_t v = 0; v < kSyllableVowels; ++v) {
      texts[v] = "S(" + code + "," + std::string(kVowelNames[v]) + ")";
      f.syllable[v] = Form({texts[v]});
    }
    texts[kSyllableVowels] = "L(" + code + ",i)";
    texts[kSyllableVowels + 1] = "L(" + code + ",ii)";
    texts[kSyllableVowels + 2] = "P(" + code + ")";
    texts[kSyllableVowels + 3] = "P(" + code + ")_";
    f.ligature_i = Form({texts[kSyllableVowels]});
    f.ligature_ii = Form({texts[kSyllableVowels + 1]});
    f.pure = Form({texts[kSyllableVowels + 2]});
    f.pure_blank = Form({texts[kSyllableVowels + 3]});
    compose(t, r, code[0] == '?' ? '\0' : code[0], f, Form({"P(y)"}));
  }
  for (std::size_t v = 0; v < kVowelNames.size(); ++v) {
    const std::string text = "I(" + std::string(kVowelNames[v]) + ")";
    t.independent[v] = Form({text});
  }
  return t;
}

class Recorder : public TableWriter {
 public:
  static constexpr bool kCopiesNonletters = false;
  explicit Recorder(Output& out) : TableWriter(out, table()) {}
  void start() { out_.strout("<"); }
  void finish() { out_.strout(">"); }
  void nonletters(std::string_view run) {
    for (char ch : run) {
      const int c = static_cast<unsigned char>(ch);
      char buf[16];
      if (c >= 0x21 && c < 0x7F) {
        std::snprintf(buf, sizeof buf, "N(%c)", c);
      } else {
        std::snprintf(buf, sizeof buf, "N(\\x%02X)", c);
      }
      out_.strout(buf);
    }
  }

 private:
  static const FormTable& table() {
    static const FormTable forms = recorder_forms();
    return forms;
  }
};

// Requests for `text` without the start and finish marks.
std::string requests(std::string_view text) {
  std::string log;
  {
    Output out(&log);
    Recorder r(out);
    Input in(text);
    processtamil(in, r);
  }
  EXPECT_EQ(log.front(), '<');
  EXPECT_EQ(log.back(), '>');
  return log.substr(1, log.size() - 2);
}

struct Case {
  std::string_view input;
  std::string_view expected;
};

TEST(Engine, ConsonantAndVowelSteps) {
  const Case cases[] = {
      {"kal", "S(k,a)P(l)"},
      {"ka ", "S(k,a)N(\\x20)"},
      {"k ", "P(k)_"},
      {"k", "P(k)"},
      {"ndaan", "S(^,aa)P(*)"},
      {"nangkaL", "S(*,a)P(@)S(k,a)P(L)"},
      {"nja", "S(~,a)"},
      {"kaa", "S(k,aa)"},
      {"kA", "S(k,aa)"},
      {"kaA", "S(k,a)I(aa)"},
      {"kE kO kU", "S(k,ee)N(\\x20)S(k,oo)N(\\x20)S(k,uu)"},
      {"sha", "S($,a)"},
      {"sa", "S(S,a)"},
      {"Sa", "S(S,a)"},
      {"sri ", "P(#)_"},
      {"srii", "S(#,i)"},
      {"xa", "S(x,a)"},
      {"ksha", "S(x,a)"},
      {"zha", "S(z,a)"},
      {"za", "S(z,a)"},  // a z alone is zh
      {"kai kau kow", "S(k,ai)N(\\x20)S(k,au)N(\\x20)S(k,au)"},
      {"kei", "S(k,e)P(y)"},
      {"koi", "S(k,o)P(y)"},
      {"kee koo kuu kii", "S(k,ee)N(\\x20)S(k,oo)N(\\x20)S(k,uu)N(\\x20)S(k,ii)"},
      {"ke ko ku ki", "S(k,e)N(\\x20)S(k,o)N(\\x20)S(k,u)N(\\x20)S(k,i)"},
      {"kq", "P(k)I(q)"},
      {"ba", "S(?,a)"},
      {"Ka", "S(?,a)"},
  };
  for (const Case& c : cases) EXPECT_EQ(requests(c.input), c.expected) << c.input;
}

TEST(Engine, LigaturesOfTAndD) {
  const Case cases[] = {
      {"Ti", "L(T,i)"},   {"Tii", "L(T,ii)"}, {"TI", "L(T,ii)"},
      {"di", "L(d,i)"},   {"dii", "L(d,ii)"}, {"DI", "L(D,ii)"},
      {"dI", "S(d,ii)"},  {"Di", "S(D,i)"},   {"Tik", "L(T,i)P(k)"},
      {"ki", "S(k,i)"},   {"kI", "S(k,ii)"},
  };
  for (const Case& c : cases) EXPECT_EQ(requests(c.input), c.expected) << c.input;
}

TEST(Engine, IndependentVowels) {
  const Case cases[] = {
      {"a", "I(a)"},   {"aa", "I(aa)"}, {"A", "I(aa)"},  {"ai", "I(ai)"},
      {"au", "I(au)"}, {"aw", "I(au)"}, {"ah", "I(q)"},  {"q", "I(q)"},
      {"i", "I(i)"},   {"ii", "I(ii)"}, {"I", "I(ii)"},  {"u", "I(u)"},
      {"uu", "I(uu)"}, {"U", "I(uu)"},  {"e", "I(e)"},   {"ee", "I(ee)"},
      {"E", "I(ee)"},  {"o", "I(o)"},   {"oo", "I(oo)"}, {"O", "I(oo)"},
      {"ow", "I(au)"}, {"ei", "I(e)I(i)"}, {"ak", "I(a)P(k)"},
      {"a.", "I(a)N(.)"},
  };
  for (const Case& c : cases) EXPECT_EQ(requests(c.input), c.expected) << c.input;
}

// k s not followed by h is the pure k and then s read as usual; s r not
// followed by i is the consonant s and then r read as usual.
TEST(Engine, KsAndSrReadSoundly) {
  const Case cases[] = {
      {"ksa", "P(k)S(S,a)"},
      {"ks", "P(k)P(S)"},
      {"ks ", "P(k)P(S)_"},
      {"ksri", "P(k)P(#)"},
      {"ksra", "P(k)P(S)S(r,a)"},
      {"sra", "P(S)S(r,a)"},
      {"sr", "P(S)P(r)"},
      {"sr.", "P(S)P(r)N(.)"},
      {"srksa", "P(S)P(r)P(k)S(S,a)"},
  };
  for (const Case& c : cases) EXPECT_EQ(requests(c.input), c.expected) << c.input;
}

// The input ends inside a spelling: what was read stands as a pure
// consonant or a short vowel, and nothing is invented.
TEST(Engine, EndOfInputInsideASpelling) {
  const Case cases[] = {
      {"n", "P(*)"},      {"nd", "P(^)"},     {"ng", "P(@)"},   {"s", "P(S)"},
      {"sh", "P($)"},     {"z", "P(z)"},      {"zh", "P(z)"},   {"ksh", "P(x)"},
      {"sri", "P(#)"},    {"ka", "S(k,a)"},   {"ke", "S(k,e)"}, {"ko", "S(k,o)"},
      {"Ti", "L(T,i)"},   {"a", "I(a)"},      {"o", "I(o)"},    {"k\\", "P(k)\\"},
      {"ka\\bf", "S(k,a)\\bf"},
  };
  for (const Case& c : cases) EXPECT_EQ(requests(c.input), c.expected) << c.input;
}

// A non-letter other than the blank ends whatever spelling came before
// it, so converting A, the separator and B gives the requests of A, the
// separator and the requests of B. Lookahead and pushback (k s, s r, the
// vowel pairs) must neither drop, repeat nor swap a byte for that to hold.
// The backslash is left out: a TeX command takes the bytes after it.
TEST(Engine, NonLettersSeparateTheConversion) {
  const std::string_view pieces[] = {"k", "s", "r", "i", "h", "n", "d", "g", "j", "a",
                                     "e", "o", "u", "w", "T", "I", "A", "q", "ks", "sr",
                                     "sri", "ksh", "ai", "ei", "oi", "ow", "aw", " ", "F",
                                     "z",   "zh", "sh"};
  const std::string_view separators[] = {".", "\n", "\r", "1", "\xE9", std::string_view("\0", 1)};
  std::mt19937 rng(5);
  auto random_text = [&] {
    std::string text;
    for (int i = 0, n = static_cast<int>(rng() % 6); i < n; ++i)
      text += pieces[rng() % std::size(pieces)];
    return text;
  };
  for (int round = 0; round < 5000; ++round) {
    std::string a = random_text(), b = random_text();
    std::string_view sep = separators[rng() % std::size(separators)];
    std::string whole = a + std::string(sep) + b;
    std::string sep_request = requests(sep);
    ASSERT_EQ(requests(whole), requests(a) + sep_request + requests(b)) << whole;
  }
}

TEST(Engine, NonLettersAreHandedOn) {
  EXPECT_EQ(requests("1F\r\n"), "N(1)N(F)N(\\x0D)N(\\x0A)");
  EXPECT_EQ(requests(std::string_view("\0Q\x1A\xE9", 4)), "N(\\x00)N(Q)N(\\x1A)N(\\xE9)");
  EXPECT_EQ(requests(""), "");
}

TEST(Engine, TexCommandsPassThrough) {
  const Case cases[] = {
      {"\\par", "\\par"},
      {"\\", "\\"},
      {"\\bf ka", "\\bf S(k,a)"},
      {"\\hspace{1cm}", "\\hspace{N(1)P(c)P(m)N(})"},
      {"\\a\\b ka", "\\a\\b S(k,a)"},
      // A command also ends at a line end, so the next line is converted.
      {"\\par\nka", "\\par\nS(k,a)"},
      {"\\par\r\nka", "\\par\rN(\\x0A)S(k,a)"},
  };
  for (const Case& c : cases) EXPECT_EQ(requests(c.input), c.expected) << c.input;
  EXPECT_EQ(requests(std::string_view("\\x\0ka", 5)), std::string("\\x\0", 3) + "S(k,a)");
}

// A z not followed by h is read as zh, and the byte after it as usual.
TEST(Engine, LoneZIsReadAsZh) {
  const Case cases[] = {
      {"kaz aa", "S(k,a)P(z)_I(aa)"},
      {"quiz A", "I(q)I(u)I(i)P(z)_I(aa)"},
      {"zha zhi", "S(z,a)N(\\x20)S(z,i)"},
      {"za zi zuu", "S(z,a)N(\\x20)S(z,i)N(\\x20)S(z,uu)"},
      {"zz", "P(z)P(z)"},
      {"z.", "P(z)N(.)"},
      {"zhh", "P(z)P(h)"},
      {"z\\bf", "P(z)\\bf"},
      {"aazk", "I(aa)P(z)P(k)"},
  };
  for (const Case& c : cases) EXPECT_EQ(requests(c.input), c.expected) << c.input;
}

// Letters without a form are counted, and the first few are placed by
// line and column (in characters) with their spelling as typed.
TEST(Engine, MissesArePlaced) {
  const std::string text = "ka ba\n\xE0\xAE\x95 Ka nduu.\nkiz Biiq bau\nBa Ba Ba";
  std::string sink;
  Misses misses;
  {
    Output out(&sink);
    ScriptifyWriter w(out);
    Input in(text);
    convert(in, w, &misses);
  }
  EXPECT_EQ(misses.count(), 8u);
  EXPECT_EQ(misses.summary(),
            "8 letters not converted: line 1 column 4 'ba', line 2 column 3 'Ka', "
            "line 2 column 6 'nduu', line 3 column 5 'Bii', line 3 column 10 'bau', ...");
  Misses one;
  {
    Output out(&sink);
    TypesetWriter w(out);
    Input in(std::string_view("nju "));
    convert(in, w, &one);  // typeset has a macro for nju
    EXPECT_EQ(one.count(), 0u);
    ScriptifyWriter s(out);
    Input again(std::string_view("nju b "));
    convert(again, s, &one);
  }
  EXPECT_EQ(one.summary(), "2 letters not converted: line 1 column 1 'nju', line 1 column 5 'b'");
}

// Places stay right when the text is read from a descriptor in many
// buffers: the line count crosses every refill.
TEST(Engine, MissesArePlacedAcrossBuffers) {
  std::string text;
  for (int line = 1; line < 40000; ++line) text += "ndaan nangkaL vandtaan colliviTTeen\n";
  text += "kaaa baa\n";
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
  std::fflush(f);
  ::lseek(fileno(f), 0, SEEK_SET);
  std::string sink;
  Misses misses;
  {
    Output out(&sink);
    UnicodeWriter w(out);
    Input in(fileno(f));
    convert(in, w, &misses);
  }
  std::fclose(f);
  EXPECT_EQ(misses.summary(), "1 letter not converted: line 40000 column 6 'baa'");
}

// The inner loop reads a consonant step's bytes all at once; it must
// agree with the step that reads them one by one, for every window of
// the bytes that matter to a step.
TEST(Engine, StepReadAtOnceAgreesWithStepReadByPeek) {
  const std::string_view alphabet = "shrindgjzkaeiouwAEIOUTDb q.";
  char window[engine_internal::kLookahead];
  std::size_t index[engine_internal::kLookahead] = {};
  for (;;) {
    for (std::size_t i = 0; i < std::size(window); ++i) window[i] = alphabet[index[i]];
    if (isconsonant(window[0])) {
      const engine_internal::ConsonantStep once = engine_internal::consonant_at_once(window);
      Input in(std::string_view(window, std::size(window)));
      const engine_internal::ConsonantStep peeked =
          engine_internal::consonant_at(engine_internal::PeekedBytes{in});
      ASSERT_EQ(once.row, peeked.row) << std::string_view(window, std::size(window));
      ASSERT_EQ(once.action, peeked.action) << std::string_view(window, std::size(window));
      ASSERT_EQ(once.len, peeked.len) << std::string_view(window, std::size(window));
    }
    std::size_t i = 0;
    while (i < std::size(index) && ++index[i] == alphabet.size()) index[i++] = 0;
    if (i == std::size(index)) break;
  }
}

TEST(Input, PushbackReturnsBytesInReverseOrder) {
  Input in(std::string_view("abc"));
  int a = in.get(), b = in.get();
  in.pushback(b);
  in.pushback(a);
  EXPECT_EQ(in.get(), 'a');
  EXPECT_EQ(in.get(), 'b');
  EXPECT_EQ(in.get(), 'c');
  EXPECT_EQ(in.get(), Input::kEnd);
  in.pushback(Input::kEnd);
  in.pushback('c');
  EXPECT_EQ(in.get(), 'c');
  EXPECT_EQ(in.get(), Input::kEnd);
  EXPECT_EQ(in.get(), Input::kEnd);
}

// A text read from a descriptor in many buffers converts exactly like the
// same text in memory, whatever falls on a buffer boundary.
TEST(Input, DescriptorReadsMatchMemory) {
  std::string text;
  const std::string_view odd("x\xE9zh,\0A", 7);
  for (int i = 0; text.size() < 300000; ++i) {
    if (i % 3) {
      text += "ksa sri ndaan\\par\nkoi ";
    } else {
      text += odd[static_cast<std::size_t>(i) % odd.size()];
    }
  }
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
  std::fflush(f);
  ::lseek(fileno(f), 0, SEEK_SET);

  std::string from_fd, from_memory;
  {
    Output out(&from_fd);
    Recorder r(out);
    Input in(fileno(f));
    processtamil(in, r);
    EXPECT_EQ(in.error(), "");
  }
  {
    Output out(&from_memory);
    Recorder r(out);
    Input in(text);
    processtamil(in, r);
  }
  std::fclose(f);
  EXPECT_EQ(from_fd, from_memory);
}

TEST(Input, ReadErrorEndsInputWithReason) {
  Input in(-1 + 1000);  // not an open descriptor
  EXPECT_EQ(in.get(), Input::kEnd);
  EXPECT_NE(in.error(), "");
}

TEST(Output, FullDeviceIsReported) {
  int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  Output out(fd);
  out.strout("ka");
  EXPECT_FALSE(out.flush());
  EXPECT_NE(out.error().find("No space"), std::string::npos) << out.error();
  ::close(fd);
}

TEST(Output, LongStringsCrossTheBuffer) {
  std::string sink;
  std::string big(200000, 'x');
  {
    Output out(&sink);
    out.charout('<');
    out.strout(big);
    out.charout('>');
    EXPECT_TRUE(out.flush());
  }
  EXPECT_EQ(sink, "<" + big + ">");
}

}  // namespace
}  // namespace tamil::tools
