// Status messages, the tab splitter and the UTF-8 codec.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "base/status.h"
#include "base/tsv.h"
#include "base/utf8.h"

namespace tamil {
namespace {

TEST(Status, MessageForm) {
  // The message is made of the subject, the failed action and the system's text for the errno,
  // joined by ": "; diagnostic() puts the program name in front.
  base::Status s = base::Status::FromErrno("words.dat", "cannot open", ENOENT);
  EXPECT_TRUE(s.is_not_found());
  EXPECT_EQ(base::diagnostic("tamil", s), "tamil: words.dat: cannot open: No such file or directory");
  // With an empty subject its part and the colon after it are left out.
  s = base::Status::FromErrno("", "cannot write the output", EPIPE);
  EXPECT_EQ(s.kind(), base::Status::Kind::kIoError);
  EXPECT_EQ(s.message(), "cannot write the output: Broken pipe");
  EXPECT_TRUE(base::Status().ok());
  EXPECT_FALSE(base::Status::Invalid("x").ok());
}

TEST(SplitTabs, Fields) {
  using V = std::vector<std::string_view>;
  // N tabs give N + 1 fields, so empty text is one empty field and a tab at the end leaves an
  // empty last one.
  EXPECT_EQ(base::split_tabs(""), V{""});
  EXPECT_EQ(base::split_tabs("a"), V{"a"});
  EXPECT_EQ(base::split_tabs("a\tb c\t"), (V{"a", "b c", ""}));
  EXPECT_EQ(base::split_tabs("\t\t"), (V{"", "", ""}));
}

TEST(Utf8, DecodeTable) {
  struct Case {
    std::string_view bytes;
    char32_t code;
    std::size_t len;
    bool valid;
  };
  // A malformed sequence has length 1 however many bytes it spans, so a caller can step over one
  // byte and go on; empty input has length 0.
  constexpr Case kCases[] = {
      {"a", U'a', 1, true},
      {"\xC3\xA9", 0xE9, 2, true},
      {"\xE0\xAE\x95", 0x0B95, 3, true},
      {"\xF0\x9F\x98\x80", 0x1F600, 4, true},
      {"\xC0\xAF", 0, 1, false},          // overlong
      {"\xE0\x80\xAF", 0, 1, false},      // overlong
      {"\xED\xA0\x80", 0, 1, false},      // surrogate
      {"\xF4\x90\x80\x80", 0, 1, false},  // past U+10FFFF
      {"\xE0\xAE", 0, 1, false},          // cut
      {"\x80", 0, 1, false},              // continuation first
      {"", 0, 0, false},
  };
  for (const Case& c : kCases) {
    const utf8::CodePoint cp = utf8::decode(c.bytes, 0);
    EXPECT_EQ(cp.valid, c.valid) << c.bytes;
    EXPECT_EQ(cp.len, c.len) << c.bytes;
    // The code of an invalid result is not checked; the zeros in the table only fill the column.
    if (c.valid) {
      EXPECT_EQ(cp.code, c.code) << c.bytes;
    }
  }
}

TEST(Utf8, EncodeRoundTripsAndReplacesWhatCannotBeEncoded) {
  // These values stand on both sides of each change in encoded length: 7F and 80, 7FF and 800,
  // FFFF and 10000.
  for (char32_t c : {U'\0', U'a', char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF},
                     char32_t{0x800}, char32_t{0x0BCD}, char32_t{0xFFFF}, char32_t{0x10000},
                     char32_t{0x10FFFF}}) {
    std::string s;
    utf8::encode(c, s);
    const utf8::CodePoint cp = utf8::decode(s, 0);
    EXPECT_TRUE(cp.valid);
    EXPECT_EQ(cp.code, c);
    EXPECT_EQ(cp.len, s.size());
  }
  std::string s;
  // A surrogate and a value past U+10FFFF each append U+FFFD (EF BF BD), so s ends up with two of
  // them.
  utf8::encode(0xD800, s);
  utf8::encode(0x110000, s);
  EXPECT_EQ(s, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, Validate) {
  EXPECT_TRUE(utf8::valid(""));
  EXPECT_TRUE(utf8::valid("ka \xE0\xAE\x95"));
  // The offset is where the bad sequence starts: the cut character after "ab" begins at 2.
  EXPECT_EQ(utf8::first_invalid("ab\xE0\xAE"), 2u);
  EXPECT_EQ(utf8::first_invalid("\xFF"), 0u);
  static_assert(utf8::valid("\xE0\xAE\x95"));
}

// The end of a printable run against a byte-by-byte model, for a stop of
// each kind at every position of texts of every length around the sizes
// read at once, from every start.
TEST(Utf8, PrintableAsciiEnd) {
  const auto model = [](std::string_view s, std::size_t pos) {
    while (pos < s.size() && static_cast<unsigned char>(s[pos]) >= 0x20 &&
           static_cast<unsigned char>(s[pos]) < 0x7F)
      ++pos;
    return pos;
  };
  for (std::size_t size = 0; size <= 40; ++size) {
    // 1F and 7F lie just outside the printable range, and bytes from 80 up are negative where char
    // is signed.
    for (const char stop : {'\0', '\t', '\x1f', '\x7f', '\x80', '\xe0', '\xff'}) {
      for (std::size_t at = 0; at <= size; ++at) {
        std::string s(size, 'a');
        // When at equals size no stop is written, so the run must reach the end of the text.
        if (at < size) s[at] = stop;
        for (std::size_t pos = 0; pos <= size; ++pos)
          EXPECT_EQ(utf8::printable_ascii_end(s, pos), model(s, pos))
              << size << " " << at << " " << pos << " " << int(stop);
      }
    }
  }
  EXPECT_EQ(utf8::printable_ascii_end(" ~ plain text of more than sixteen bytes"), 40u);
}

}  // namespace
}  // namespace tamil
