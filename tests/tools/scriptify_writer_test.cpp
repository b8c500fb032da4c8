// The scriptify writer: glyph bytes for every form and request.
#include "tools/scriptify_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace tamil::tools {
namespace {

// Runs the text through a ScriptifyWriter and returns the bytes written. Output buffers and
// nothing here flushes it, so the inner scope has to close before the return: the end of its life
// brings the last bytes into the string.
std::string scriptify(std::string_view text) {
  std::string bytes;
  {
    Output out(&bytes);
    ScriptifyWriter w(out);
    Input in(text);
    convert(in, w);
  }
  return bytes;
}

// What the four lookups should give for one consonant code, one column per lookup. "?" marks a
// form the writer lacks, and a form can take several bytes, such as \xBA\xBB\xE8 for N with uu.
struct Forms {
  // The engine's code for the consonant, not its spelling: nd is looked up as ^ and a plain n as
  // *.
  char code;
  std::string_view base, pure, u, uu;
};

// The four form tables, row by row.
constexpr Forms kTable[] = {
    {'k', "\x97", "\xA8", "\x93", "\xE7"},
    {'g', "\x97", "?", "?", "?"},
    {'c', "\x98", "\xA9", "\x94", "\xF3"},
    {'T', "\x99", "\xAA", "\xA7", "\xF8"},
    {'d', "\x99", "?", "?", "?"},
    {'t', "\x9A", "\xAB", "\x96", "\x96\xE8"},
    {'p', "\x9B", "\xAC", "\x95", "\xBD"},
    {'m', "\xA5", "\xAD", "\xF1", "\xF4"},
    {'y', "\x9C", "\xAE", "\xEE", "\xDF"},
    {'r', "\x9D", "\xAF", "\xE5", "\xE6"},
    {'l', "\x9E", "\xB0", "\xBC", "\xBC\xE8"},
    {'v', "\x9F", "\xB2", "\xA6", "\xF7"},
    {'w', "?", "?", "\xA6", "?"},
    {'V', "?", "?", "\xA6", "?"},
    {'W', "?", "?", "\xA6", "?"},
    {'z', "\xA0", "\xB5", "\xEB", "\xEC"},
    {'R', "\xA1", "\xB4", "\xED", "\xED\xE8"},
    {'L', "\x92", "\x8C", "\xF5", "\xF6"},
    {'N', "\xB6\xB7", "\xB8\xB9", "\xBA\xBB", "\xBA\xBB\xE8"},
    {'*', "\xC2\xC3", "\xC5\xC6", "\xE9\xEA", "\xE9\xEA\xE8"},
    {'^', "\xE3", "\xBE", "\xF2", "?"},
    {'@', "\xA3", "\xE4", "\xD6", "\xD5"},
    {'~', "\xA4", "\xE2", "?", "?"},
    {'j', "\x8B", "\xBF", "\x8B\xC0", "\x8B\xC1"},
    {'$', "\xF9", "\xDA", "\xF9\xC0", "\xF9\xC1"},
    {'S', "\xFA", "\xD9", "\xFA\xC0", "\xFA\xC1"},
    {'h', "\xFB\xFC", "\xD7\xD8", "\xFB\xFC\xC0", "\xFB\xFC\xC1"},
    {'x', "\xD1\xD2", "?", "?", "?"},
    {'#', "?", "\xD3\xD4", "?", "?"},
};

TEST(ScriptifyWriter, FormTables) {
  for (const Forms& f : kTable) {
    EXPECT_EQ(ScriptifyWriter::getasyll(f.code), f.base) << f.code;
    EXPECT_EQ(ScriptifyWriter::getpure(f.code), f.pure) << f.code;
    EXPECT_EQ(ScriptifyWriter::getusyll(f.code), f.u) << f.code;
    EXPECT_EQ(ScriptifyWriter::getuusyll(f.code), f.uu) << f.code;
  }
  // Codes without a row must give "?" in every table. The s and n belong here although both can be
  // typed, because their letters are looked up as S and *.
  for (char code : std::string_view("bfBCDGHJKMPXYZsn")) {
    EXPECT_EQ(ScriptifyWriter::getasyll(code), "?") << code;
    EXPECT_EQ(ScriptifyWriter::getpure(code), "?") << code;
    EXPECT_EQ(ScriptifyWriter::getusyll(code), "?") << code;
    EXPECT_EQ(ScriptifyWriter::getuusyll(code), "?") << code;
  }
}

struct Case {
  std::string_view input;
  std::string_view bytes;
};

// The base of N is two bytes, \xB6\xB7, so these cases show that vowel signs go around the whole
// base and never split it: Nau is \x90, the base, then \x92. Nei is the e syllable followed by the
// pure y, \xAE.
TEST(ScriptifyWriter, Requests) {
  const Case cases[] = {
      {"Na", "\xB6\xB7"},
      {"Naa", "\xB6\xB7\x8D"},
      {"Ni", "\xB6\xB7\x8E"},
      {"Nii", "\xB6\xB7\x8F"},
      {"Nu", "\xBA\xBB"},
      {"Nuu", "\xBA\xBB\xE8"},
      {"Ne", "\x90\xB6\xB7"},
      {"Nee", "\x91\xB6\xB7"},
      {"Nai", "\xC7\xC8\xB6\xB7"},
      {"No", "\x90\xB6\xB7\x8D"},
      {"Noo", "\x91\xB6\xB7\x8D"},
      {"Nau", "\x90\xB6\xB7\x92"},
      {"Nei", "\x90\xB6\xB7\xAE"},
      {"Noi", "\x90\xB6\xB7\x8D\xAE"},
      {"N ", "\xB8\xB9 "},
      {"Nk", "\xB8\xB9\xA8"},
      {"a aa i ii u uu", "\x80 \x81 \x82 \x83 \x84 \x85"},
      {"e ee ai o oo au", "\x86 \x87 \x88 \x89 \x8A \x89\x92"},
      {"q ah", "\xDE \xDE"},
  };
  for (const Case& c : cases) EXPECT_EQ(scriptify(c.input), c.bytes) << c.input;
}

// A missing form replaces only its own part: baa keeps the aa sign after "?", while nduu is a lone
// "?" because uu is looked up as a whole form. Ti gives the single ligature byte \xE0, but dI is
// spelled out as base \x99 and sign \x8F.
TEST(ScriptifyWriter, EdgeCases) {
  const Case cases[] = {
      {"kamalaa", "\x97\xA5\x9E\x8D"},
      {"kai", "\xC7\xC8\x97"},
      {"kau", "\x90\x97\x92"},
      {"kow", "\x90\x97\x92"},
      {"kei", "\x90\x97\xAE"},
      {"koi", "\x90\x97\x8D\xAE"},
      {"Ti", "\xE0"},
      {"TI", "\xE1"},
      {"Tii", "\xE1"},
      {"di", "\xE0"},
      {"dii", "\xE1"},
      {"DI", "\xE1"},
      {"dI", "\x99\x8F"},
      {"Di", "?\x8E"},
      {"shi", "\xF9\x8E"},
      {"shii", "\xF9\x8F"},
      {"nuu", "\xE9\xEA\xE8"},
      {"nduu", "?"},
      {"Luu", "\xF6"},
      {"nju", "?"},
      {"q", "\xDE"},
      {"ah", "\xDE"},
      {"aw", "\x89\x92"},
      {"A", "\x81"},
      {"ba", "?"},
      {"baa", "?\x8D"},
      {"sri ", "\xD3\xD4 "},
      {"ksha", "\xD1\xD2"},
      {"xa", "\xD1\xD2"},
      {"ga wu", "\x97 \xA6"},
      {"1. ka\r\n", "1. \x97\r\n"},
      {"ksa", "\xA8\xFA"},
      {"kaz aa", "\x97\xB5 \x81"},  // a z alone is zh; the blank stays
      {"quiz A", "\xDE\x84\x82\xB5 \x81"},
      {"zai zuu", "\xC7\xC8\xA0 \xEC"},
      {"sra", "\xD9\x9D"},
      {"\\par\nka", "\\par\n\x97"},
      {"\\hspace{1cm}", "\\hspace{1\xA9\xAD}"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(scriptify(c.input), c.bytes) << c.input;
}

TEST(ScriptifyWriter, NonLettersAreCopied) {
  const std::string all_others = [] {
    std::string s;
    // The counter is an int so that the loop can pass 255 and end. The backslash is left out
    // because it would start a TeX command and take the bytes after it.
    for (int c = 0; c < 256; ++c)
      if (!isconsonant(c) && !isvowel(c) && c != '\\') s += static_cast<char>(c);
    return s;
  }();
  // The string begins with a NUL byte, so it is passed with its length and not as a C string,
  // which would end at once.
  EXPECT_EQ(scriptify(all_others), all_others);
}

}  // namespace
}  // namespace tamil::tools
