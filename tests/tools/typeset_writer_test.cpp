// The typeset writer: macro names, non-letter runs and the document frame.
#include "tools/typeset_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace tamil::tools {
namespace {

constexpr std::string_view kOpen =
    "\\documentstyle{article}\r\n\\input vondrel\r\n\\begin{document}\r\n"
    "\\begin{flushleft}{\\tmlb ";
constexpr std::string_view kClose = "}\\etam{}\r\n\\end{flushleft}\r\n\\end{document}";

std::string typeset(std::string_view text) {
  std::string bytes;
  {
    Output out(&bytes);
    TypesetWriter w(out);
    Input in(text);
    convert(in, w);
  }
  return bytes;
}

// The text between the opening and the closing of the frame.
std::string body(std::string_view text) {
  std::string all = typeset(text);
  if (all.size() < kOpen.size() + kClose.size() || !all.starts_with(kOpen) ||
      !all.ends_with(kClose))
    return "no frame: " + all;
  return all.substr(kOpen.size(), all.size() - kOpen.size() - kClose.size());
}

TEST(TypesetWriter, WorkedExample) {
  EXPECT_EQ(typeset("ka.\n"),
            "\\documentstyle{article}\r\n"
            "\\input vondrel\r\n"
            "\\begin{document}\r\n"
            "\\begin{flushleft}{\\tmlb \\ka}\\etam{}.\n{\\tmlb }\\etam{}\r\n"
            "\\end{flushleft}\r\n"
            "\\end{document}");
}

struct Stems {
  char code;
  std::string_view base, pure, u, uu;
};

constexpr Stems kTable[] = {
    {'k', "k", "k", "ku", "kuu"},     {'g', "k", "?", "?", "?"},
    {'c', "c", "c", "cu", "cuu"},     {'T', "T", "T", "Tu", "Tuu"},
    {'d', "T", "?", "?", "?"},        {'t', "t", "t", "tu", "tuu"},
    {'p', "p", "p", "pu", "puu"},     {'m', "m", "m", "mu", "muu"},
    {'y', "y", "y", "yu", "yuu"},     {'r', "r", "r", "ru", "ruu"},
    {'l', "l", "l", "lu", "luu"},     {'v', "v", "v", "vu", "vuu"},
    {'w', "?", "?", "vu", "?"},       {'V', "?", "?", "vu", "?"},
    {'W', "?", "?", "vu", "?"},       {'z', "Z", "Z", "Zu", "Zuu"},
    {'R', "R", "R", "Ru", "Ruu"},     {'L', "L", "L", "Lu", "Luu"},
    {'N', "NN", "NN", "NNu", "NNuu"}, {'*', "N", "N", "Nu", "Nuu"},
    {'^', "n", "n", "nu", "?"},       {'@', "ng", "ng", "ngu", "nguu"},
    {'~', "NY", "NY", "NYu", "NYuu"}, {'j', "j", "j", "ju", "juu"},
    {'$', "S", "S", "Su", "Suu"},     {'S', "s", "s", "su", "suu"},
    {'h', "h", "h", "hu", "huu"},     {'x', "ks", "?", "?", "?"},
    {'#', "?", "sri", "?", "?"},
};

TEST(TypesetWriter, StemTables) {
  for (const Stems& s : kTable) {
    EXPECT_EQ(TypesetWriter::getasyll(s.code), s.base) << s.code;
    EXPECT_EQ(TypesetWriter::getpure(s.code), s.pure) << s.code;
    EXPECT_EQ(TypesetWriter::getusyll(s.code), s.u) << s.code;
    EXPECT_EQ(TypesetWriter::getuusyll(s.code), s.uu) << s.code;
  }
  for (char code : std::string_view("bfBCDGHJKMPXYZ")) {
    EXPECT_EQ(TypesetWriter::getasyll(code), "?") << code;
    EXPECT_EQ(TypesetWriter::getuusyll(code), "?") << code;
  }
}

struct Case {
  std::string_view input;
  std::string_view body;
};

TEST(TypesetWriter, Requests) {
  const Case cases[] = {
      {"ka kaa ki kii ku kuu", "\\ka\\ \\kaa\\ \\ki\\ \\kii\\ \\ku\\ \\kuu"},
      {"ke kee kai ko koo kau", "\\ke\\ \\kee\\ \\kai\\ \\ko\\ \\koo\\ \\kau"},
      {"ka ka", "\\ka\\ \\ka"},
      {"k ", "\\k\\ "},
      {"kka", "\\k\\ka"},
      {"kei", "\\ke\\y"},
      {"koi", "\\ko\\y"},
      {"kow", "\\kau"},
      {"ndaan", "\\naa\\N"},
      {"nuu", "\\Nuu"},
      {"Nuu", "\\NNuu"},
      {"nduu", "\\?"},
      {"ba", "\\?a"},
      {"sri ", "\\sri\\ "},
      {"Ti di Tii TI dii DI", "\\Ti\\ \\Ti\\ \\Tii\\ \\Tii\\ \\Tii\\ \\Tii"},
      {"a aa i ii u uu e ee ai o oo au", "\\a\\ \\aa\\ \\i\\ \\ii\\ \\u\\ \\uu\\ \\e\\ \\ee\\ \\ai\\ \\o\\ \\oo\\ \\au"},
      {"q ah", "\\f\\ \\f"},
      {"zhi nja juu shu sa ha ksha", "\\Zi\\ \\NYa\\ \\juu\\ \\Su\\ \\sa\\ \\ha\\ \\ksa"},
      {"ksa sra", "\\k\\sa\\ \\s\\ra"},
      {"kaz aa", "\\ka\\Z\\ \\aa"},  // a z alone is zh; the blank stays
      {"quiz A", "\\f\\u\\i\\Z\\ \\aa"},
      {"zai zuu", "\\Zai\\ \\Zuu"},
  };
  for (const Case& c : cases) EXPECT_EQ(body(c.input), c.body) << c.input;
}

TEST(TypesetWriter, NonLetterRuns) {
  const Case cases[] = {
      // A blank inside a run is copied plain.
      {"12 ka", "}\\etam{}12 {\\tmlb \\ka"},
      // A text ending in a run: "{\tmlb " right before the closing.
      {"ka.", "\\ka}\\etam{}.{\\tmlb "},
      // F and Q are ASCII letters: they end a run and start the next.
      {"1F2", "}\\etam{}1{\\tmlb }\\etam{}F2{\\tmlb "},
      // A run ending at a backslash passes the command through.
      {"ka, \\bf ka", "\\ka}\\etam{}, \\bf {\\tmlb \\ka"},
      {"1\\par\nka", "}\\etam{}1\\par\n{\\tmlb \\ka"},
      // A command as the current byte stays inside the Tamil group.
      {"\\bf ka", "\\bf \\ka"},
      {"\\par\nka", "\\par\n\\ka"},
      {"\\hspace{1cm}", "\\hspace{}\\etam{}1{\\tmlb \\c\\m}\\etam{}}{\\tmlb "},
      {"\r\n\r\n", "}\\etam{}\r\n\r\n{\\tmlb "},
      {"\xE9ka", "}\\etam{}\xE9{\\tmlb \\ka"},
      // A backslash as the last byte is copied alone, in or after a run.
      {"ka\\", "\\ka\\"},
      {"1\\", "}\\etam{}1\\{\\tmlb "},
      // A run reaching the end of the input.
      {"ka 1 \r\n", "\\ka\\ }\\etam{}1 \r\n{\\tmlb "},
  };
  for (const Case& c : cases) EXPECT_EQ(body(c.input), c.body) << c.input;
}

// A NUL byte ends a run and starts the next one.
TEST(TypesetWriter, NulStartsARunOfItsOwn) {
  const std::string nul(1, '\0');
  EXPECT_EQ(body(nul + nul + "ka"),
            "}\\etam{}" + nul + "{\\tmlb }\\etam{}" + nul + "{\\tmlb \\ka");
  EXPECT_EQ(body("1" + nul + "2"),
            "}\\etam{}1{\\tmlb }\\etam{}" + nul + "2{\\tmlb ");
}

TEST(TypesetWriter, EmptyInputHasNoFrame) { EXPECT_EQ(typeset(""), ""); }

}  // namespace
}  // namespace tamil::tools
