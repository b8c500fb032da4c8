// Suggestions for a misspelled romanized word. Candidates come from the
// slips Tamil writers make (l/L/zh, n/N/nd, r/R, short and long vowels, a
// doubled consonant dropped or added, a pulli missing or extra), one or two
// of them, then from edits of one letter, and of two for a word of four
// letters or more when nothing nearer is found; a candidate is kept
// only when the analyser accounts for it. The order: how likely the slip
// is, then how common the word is, then how common its root is.
#ifndef TAMIL_SPELL_SUGGEST_H_
#define TAMIL_SPELL_SUGGEST_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "spell/checker.h"
#include "spell/letters.h"

namespace tamil::spell {

// How often words (romanized) occur in written text, and how often their
// roots do.
class Frequencies {
 public:
  // Reads "WORD<TAB>COUNT" lines (romanized words); the roots are counted
  // by analysing each word with `checker`. Lines that are not of that form
  // are reported by number in the returned message; empty when all read.
  std::string read(std::string_view text, Checker& checker);

  std::uint32_t word(std::string_view romanized) const;
  std::uint32_t root(std::string_view root) const;
  std::size_t size() const { return words_.size(); }

 private:
  std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> words_, roots_;
};

struct Suggestion {
  std::string word;  // romanized
  int cost = 0;      // lower is likelier
};

class Suggester {
 public:
  // Both must outlive the suggester; `frequencies` may be null.
  Suggester(Checker& checker, const Frequencies* frequencies)
      : checker_(checker), frequencies_(frequencies) {}

  // At most `max` suggestions for `romanized`, best first; none for a word
  // of more than 40 letters.
  std::vector<Suggestion> suggest(std::string_view romanized, std::size_t max);

  // Upper bound on analyses for the two-letter edits of one word.
  void set_budget(std::size_t analyses) { budget_ = analyses; }

 private:
  Checker& checker_;
  const Frequencies* frequencies_;
  std::size_t budget_ = 20000;
};

// Every word one slip away from `w`, with the slip's cost.
struct Variant {
  Letters letters;
  int cost;
};
std::vector<Variant> slips(const Letters& w);

}  // namespace tamil::spell

#endif  // TAMIL_SPELL_SUGGEST_H_
