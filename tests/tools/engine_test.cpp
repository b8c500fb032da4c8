// The converter engine: which writer requests each spelling gives.
#include "tools/engine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

namespace tamil::tools {
namespace {

// Logs every request in a compact text: S(code,vowel) syllable,
// L(code,vowel) ligature, P(code) pure, P(code)_ pure with its blank,
// I(vowel) independent vowel, N(c) non-letter, < start, > finish.
class Recorder : public Writer {
 public:
  explicit Recorder(Output& out) : Writer(out) {}
  void start() override { log += "<"; }
  void finish() override { log += ">"; }
  void syllable(char code, Vowel v) override {
    log += "S(" + std::string(1, code) + "," + std::string(vowel_name(v)) + ")";
  }
  void ligature(char code, Vowel v) override {
    log += "L(" + std::string(1, code) + "," + std::string(vowel_name(v)) + ")";
  }
  void pure(char code, bool blank) override {
    log += "P(" + std::string(1, code) + ")" + (blank ? "_" : "");
  }
  void independent(Vowel v) override { log += "I(" + std::string(vowel_name(v)) + ")"; }
  void nonletter(int c, Input&) override {
    char buf[8];
    if (c >= 0x21 && c < 0x7F) {
      std::snprintf(buf, sizeof buf, "%c", c);
    } else {
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
    }
    log += "N(" + std::string(buf) + ")";
  }
  std::string log;
};

// Requests for `text` without the start and finish marks, followed by
// "|" and whatever the engine itself wrote (TeX commands).
std::string requests(std::string_view text) {
  std::string written;
  Output out(&written);
  Recorder r(out);
  Input in(text);
  processtamil(in, r);
  out.flush();
  EXPECT_EQ(r.log.front(), '<');
  EXPECT_EQ(r.log.back(), '>');
  std::string log = r.log.substr(1, r.log.size() - 2);
  return written.empty() ? log : log + "|" + written;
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
      {"za", "P(z)"},  // z takes the byte after it unexamined
      {"kai kau kow", "S(k,ai)N(\\x20)S(k,au)N(\\x20)S(k,au)"},
      {"kei", "S(k,e)P(y)"},
      {"koi", "S(k,o)P(y)"},
      {"kee koo kuu kii", "S(k,ee)N(\\x20)S(k,oo)N(\\x20)S(k,uu)N(\\x20)S(k,ii)"},
      {"ke ko ku ki", "S(k,e)N(\\x20)S(k,o)N(\\x20)S(k,u)N(\\x20)S(k,i)"},
      {"kq", "P(k)I(q)"},
      {"ba", "S(b,a)"},
      {"Ka", "S(K,a)"},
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
      {"Ti", "L(T,i)"},   {"a", "I(a)"},      {"o", "I(o)"},    {"k\\", "P(k)|\\"},
      {"ka\\bf", "S(k,a)|\\bf"},
  };
  for (const Case& c : cases) EXPECT_EQ(requests(c.input), c.expected) << c.input;
}

// A non-letter other than the blank ends whatever spelling came before
// it, so converting A, the separator and B gives the requests of A, the
// separator and the requests of B. Lookahead and pushback (k s, s r, the
// vowel pairs) must neither drop, repeat nor swap a byte for that to hold.
// z and the backslash are left out: they take the bytes after them.
TEST(Engine, NonLettersSeparateTheConversion) {
  const std::string_view pieces[] = {"k", "s", "r", "i", "h", "n", "d", "g", "j", "a",
                                     "e", "o", "u", "w", "T", "I", "A", "q", "ks", "sr",
                                     "sri", "ksh", "ai", "ei", "oi", "ow", "aw", " ", "F"};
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
      {"\\par", "|\\par"},
      {"\\", "|\\"},
      {"\\bf ka", "S(k,a)|\\bf "},
      {"\\hspace{1cm}", "N(1)P(c)P(m)N(})|\\hspace{"},
      {"\\a\\b ka", "S(k,a)|\\a\\b "},
      // A command also ends at a line end, so the next line is converted.
      {"\\par\nka", "S(k,a)|\\par\n"},
      {"\\par\r\nka", "N(\\x0A)S(k,a)|\\par\r"},
  };
  for (const Case& c : cases) EXPECT_EQ(requests(c.input), c.expected) << c.input;
  EXPECT_EQ(requests(std::string_view("\\x\0ka", 5)), "S(k,a)|" + std::string("\\x\0", 3));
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
    from_fd = r.log + from_fd;
  }
  {
    Output out(&from_memory);
    Recorder r(out);
    Input in(text);
    processtamil(in, r);
    from_memory = r.log + from_memory;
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
