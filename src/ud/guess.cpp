// The guesser: the reading of the longest known ending of a word the rules
// leave unaccounted, else a bare noun.
#include <algorithm>
#include <cstdint>

#include "ud/guess_table.h"
#include "ud/ud.h"

namespace tamil::ud {
namespace {

// Sorted by ending (generated; see make_guess_table).
constexpr Ending kEndings[] = {
#include "ud/guess_table.inc"
};

constexpr bool sorted() {
  for (std::size_t i = 1; i < std::size(kEndings); ++i)
    if (!(kEndings[i - 1].ending < kEndings[i].ending)) return false;
  return true;
}
static_assert(sorted(), "the ending table must be sorted and without repeats");

constexpr std::size_t kLongestEnding = 8;
// A root shorter than this is no root of an unknown word.
constexpr std::size_t kShortestRoot = 2;

// The endings a word can have are those with its last byte: the rows of
// each last byte, longest first, the order in which the guesser tries
// them (of one length at most one row is an ending of the word).
//
// An ending's bytes are also held as a number, the last byte lowest, with
// the mask of its length: a word's last eight bytes read the same way end
// in it when the masked number is the ending's.
struct ByLastByte {
  std::uint16_t begin[257] = {};  // rows of byte b: order[begin[b], begin[b + 1])
  std::uint16_t order[std::size(kEndings)] = {};
  std::uint64_t bytes[std::size(kEndings)] = {};  // by row
  std::uint64_t mask[std::size(kEndings)] = {};
};

// The last min(n, 8) bytes of `s`, the last byte lowest.
constexpr std::uint64_t tail_bytes(std::string_view s) {
  std::uint64_t x = 0;
  const std::size_t n = std::min<std::size_t>(s.size(), 8);
  for (std::size_t k = 0; k < n; ++k)
    x |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[s.size() - 1 - k])) << (8 * k);
  return x;
}

constexpr ByLastByte by_last_byte() {
  ByLastByte x;
  for (const Ending& e : kEndings)
    if (!e.ending.empty() && e.ending.size() <= kLongestEnding)
      ++x.begin[static_cast<unsigned char>(e.ending.back()) + 1];
  for (std::size_t b = 1; b <= 256; ++b) x.begin[b] += x.begin[b - 1];
  std::uint16_t used[256] = {};
  for (std::size_t i = 0; i < std::size(kEndings); ++i) {
    const std::string_view e = kEndings[i].ending;
    if (e.empty() || e.size() > kLongestEnding) continue;
    const auto b = static_cast<unsigned char>(e.back());
    std::size_t at = x.begin[b] + used[b]++;
    // Insertion by length, longest first.
    for (; at > x.begin[b] && kEndings[x.order[at - 1]].ending.size() < e.size(); --at)
      x.order[at] = x.order[at - 1];
    x.order[at] = static_cast<std::uint16_t>(i);
  }
  for (std::size_t i = 0; i < std::size(kEndings); ++i) {
    const std::string_view e = kEndings[i].ending;
    if (e.empty() || e.size() > kLongestEnding) continue;
    x.bytes[i] = tail_bytes(e);
    x.mask[i] = e.size() == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * e.size())) - 1;
  }
  return x;
}
constexpr ByLastByte kByLastByte = by_last_byte();

}  // namespace

void guess_reading(std::string_view roman, Analysis& out) {
  // The strings of `out` are overwritten in place: a caller that keeps one
  // Analysis for its guesses keeps their room.
  std::size_t used = 0;
  const auto put = [&](std::string_view s) -> std::string& {
    if (used == out.size()) out.emplace_back();
    std::string& t = out[used++];
    t.assign(s);
    return t;
  };
  // Endings shorter than the word, longest first.
  if (roman.size() >= 2) {
    const std::size_t longest = std::min(kLongestEnding, roman.size() - 1);
    const auto b = static_cast<unsigned char>(roman.back());
    const std::uint64_t tail = tail_bytes(roman);
    for (std::size_t k = kByLastByte.begin[b]; k < kByLastByte.begin[b + 1]; ++k) {
      const std::size_t row = kByLastByte.order[k];
      const Ending& e = kEndings[row];
      if (e.ending.size() > longest || (tail & kByLastByte.mask[row]) != kByLastByte.bytes[row] ||
          e.strip > roman.size() ||
          roman.size() - e.strip + e.add.size() < kShortestRoot)
        continue;
      put(e.primary);
      put(roman.substr(0, roman.size() - e.strip)).append(e.add);
      for (std::string_view tags = e.tags; !tags.empty();) {
        std::size_t bar = tags.find('|');
        put(tags.substr(0, bar));
        tags.remove_prefix(bar == std::string_view::npos ? tags.size() : bar + 1);
      }
      out.resize(used);
      return;
    }
  }
  put("nom");
  put(roman);
  out.resize(used);
}

Guess guess(std::string_view roman) {
  Analysis a;
  guess_reading(roman, a);
  Guess g{std::move(a[0]), std::move(a[1]), {}};
  for (std::size_t i = 2; i < a.size(); ++i) g.tags.push_back(std::move(a[i]));
  return g;
}

}  // namespace tamil::ud
