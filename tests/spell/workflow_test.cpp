#include "spell/workflow.h"

#include <gtest/gtest.h>

#include <string>

#include "support/support.h"

namespace tamil::spell {
namespace {

std::string harvest_of(std::string_view text) {
  Harvest h;
  std::string out;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    h.line(text.substr(0, end), out);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return out;
}

TEST(Harvest, EachWordOnceInOrderLettersOnly) {
  EXPECT_EQ(harvest_of("avan vandtaan. avan 1998, (வந்தான்) வந்தான் x2 Hello"),
            "avan\nvandtaan\nவந்தான்\nx\nHello\n");
  // Lines that end in CR LF give CR LF lines.
  EXPECT_EQ(harvest_of("avan\r\nmaram avan\r"), "avan\r\nmaram\r\n");
  EXPECT_EQ(harvest_of(""), "");
  EXPECT_EQ(harvest_of("1998 ... ௧௨"), "");
}

TEST(Correct, WholeWordsReplacedEveryOtherByteKept) {
  const Answers answers{{"avan", "avaL"}, {"வந்தாந்", "வந்தாள்"}, {"maram", "maram"}};
  const struct {
    std::string text, fixed;
  } cases[] = {
      {"avan vandtaan.\r\n", "avaL vandtaan.\r\n"},
      // Not inside a longer word, nor a part touching digits... but a word next to punctuation.
      {"avanai avan's avan1 (avan)", "avanai avaL's avaL1 (avaL)"},
      {"அவன் வந்தாந்,  வந்தாந்தான்\n", "அவன் வந்தாள்,  வந்தாந்தான்\n"},
      {"\xFF\x1A avan", "\xFF\x1A avaL"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(apply_answers(c.text, answers), c.fixed) << c.text;
}

TEST(Correct, ReadingTheErrorFile) {
  test::TempDir dir;
  Answers a;
  std::vector<std::string> warnings;
  // CR LF lines, the first comma splits, a later answer wins, lone punctuation is left out.
  const std::string path =
      dir.write("error.dat", "avan,avaL\r\nkaN,kaN, paar\r\n\r\n.,.\r\navan,avar\r\n");
  ASSERT_TRUE(read_answers(path, a, warnings).ok());
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(a["avan"], "avar");
  EXPECT_EQ(a["kaN"], "kaN, paar");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("error.dat:4:"), std::string::npos) << warnings[0];

  const std::string bad = dir.write("bad.dat", "avan,avaL\nno comma\n");
  base::Status s = read_answers(bad, a, warnings);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message().find("bad.dat:2:"), std::string::npos) << s.message();

  s = read_answers(dir.file("missing.dat"), a, warnings);
  EXPECT_TRUE(s.is_not_found());
  EXPECT_NE(s.message().find("missing.dat"), std::string::npos);
}

}  // namespace
}  // namespace tamil::spell
