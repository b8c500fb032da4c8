// The UD view's reading of the token rule against the rule itself: the same
// tokens, and `pos` the same after each, on lines that lead its word scan
// through every case it takes apart (a word's end in and after the sixteen
// bytes it reads at once, bytes the rule counts as letters, numbers, other
// blanks) and on random lines of the bytes that matter; and the keys of
// short tokens.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "analyser/driver/driver.h"
#include "ud/tokens.h"

namespace tamil::ud {
namespace {

// "token@pos" for every token of `line`, read by `next`.
template <class Next>
std::vector<std::string> tokens_of(std::string_view line, Next next) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (std::optional<std::string_view> t = next(line, pos))
    out.push_back(std::string(*t) + "@" + std::to_string(pos));
  out.push_back("end@" + std::to_string(pos));
  return out;
}

void expect_same_tokens(std::string_view line) {
  EXPECT_EQ(tokens_of(line, next_word_token), tokens_of(line, next_token))
      << "line \"" << line << "\"";
}

TEST(WordTokens, SameAsTheTokenRule) {
  const char* const kLines[] = {
      "",
      " ",
      "a",
      "avan vandtu viTTaan.",
      "  avan   vandtu\tviTTaan \r\n",
      "abcdefg abcdefgh abcdefghi abcdefghijklmnop abcdefghijklmnopq",
      "abcdefghijklmnop",
      "x_1 A_b_C 9z z9 z9.5 12.5e+3kg 1.2.3 e5",
      "ab@cd ab[cd ab`cd ab{cd ab/cd ab:cd ab-cd",
      // Bytes 80-9A and A0-A5 continue a word; others end it.
      "ab\x80" "cd ab\x9a" "cd ab\x9b" "cd ab\xa0" "cd ab\xa5" "cd ab\xa6" "cd",
      "abcdefg\x81 abcdefgh\x81 abcdefghijk\x85xyz \x81" "ab \xff",
      "\xe0\xae\x85 avan",
      "tab\there\vand\fthere",
  };
  for (const char* line : kLines) expect_same_tokens(line);
}

TEST(WordTokens, SameOnRandomLines) {
  // Mostly letters, so that words run past eight bytes.
  const std::string kLetters = "aAzZmTkN";
  const std::string kBytes = std::string("aZz09_ .,-+e\t\n\x80\x9a\x9b\xa0\xa5\xe0") + "@[`{";
  std::mt19937 random(13);
  for (int round = 0; round < 20000; ++round) {
    std::string line(random() % 40, ' ');
    for (char& c : line)
      c = random() % 4 ? kLetters[random() % kLetters.size()] : kBytes[random() % kBytes.size()];
    expect_same_tokens(line);
  }
}

// A short token's key is its bytes with zeros after them, whatever its
// length: a key that lost or moved a byte would take one token for another.
TEST(ShortKeys, AreTheBytesWithZerosAfter) {
  if constexpr (std::endian::native != std::endian::little) GTEST_SKIP();
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    for (std::size_t size = 0; size <= ShortKey::kMax; ++size) {
      std::string token(size, ' ');
      for (char& c : token) c = static_cast<char>(1 + random() % 255);
      char padded[16] = {};
      std::memcpy(padded, token.data(), size);
      std::uint64_t lo, hi;
      std::memcpy(&lo, padded, 8);
      std::memcpy(&hi, padded + 8, 8);
      const ShortKey key = short_key(token);
      EXPECT_EQ(key.lo, lo) << size;
      EXPECT_EQ(key.hi, hi) << size;
    }
  }
}

}  // namespace
}  // namespace tamil::ud
