// The guesser: the reading of the longest known ending of a word the rules
// leave unaccounted, else a bare noun.
#include <algorithm>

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

const Ending* find(std::string_view ending) {
  auto it = std::lower_bound(std::begin(kEndings), std::end(kEndings), ending,
                             [](const Ending& e, std::string_view s) { return e.ending < s; });
  return it != std::end(kEndings) && it->ending == ending ? &*it : nullptr;
}

}  // namespace

Guess guess(std::string_view roman) {
  for (std::size_t n = std::min(kLongestEnding, roman.size() - (roman.empty() ? 0 : 1)); n > 0; --n) {
    const Ending* e = find(roman.substr(roman.size() - n));
    if (!e || e->strip > roman.size() || roman.size() - e->strip + e->add.size() < kShortestRoot)
      continue;
    Guess g{std::string(e->primary), std::string(roman.substr(0, roman.size() - e->strip)), {}};
    g.root.append(e->add);
    for (std::string_view tags = e->tags; !tags.empty();) {
      std::size_t bar = tags.find('|');
      g.tags.emplace_back(tags.substr(0, bar));
      tags.remove_prefix(bar == std::string_view::npos ? tags.size() : bar + 1);
    }
    return g;
  }
  return {"nom", std::string(roman), {}};
}

}  // namespace tamil::ud
