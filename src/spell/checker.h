// Deciding whether a word is spelled correctly: the analyser accounts for
// it, or the user has accepted it (personal dictionary or this session).
// A word the analyser reports as "nul" is not correct, whatever else may
// guess at it.
#ifndef TAMIL_SPELL_CHECKER_H_
#define TAMIL_SPELL_CHECKER_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "analyser/analyser.h"
#include "spell/words.h"

namespace tamil::spell {

// Hash and equality that let string tables be searched with string_views.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

class Checker {
 public:
  // The lexicon must outlive the checker.
  Checker(const Lexicon& lexicon, RuleSet rules);

  // The root of the analysis of a romanized word, or nullptr when the
  // analyser does not account for it (it ends in "nul", or the text is not
  // one word). Answers are remembered.
  const std::string* root(std::string_view romanized);
  bool accounted(std::string_view romanized) { return root(romanized) != nullptr; }

  // As root(), without remembering the answer (for the many candidates of
  // a suggestion search, each asked once). Empty when unaccounted.
  std::optional<std::string> root_once(std::string_view romanized);

  // A word to check: accounted for, or accepted by the user.
  bool correct(const Word& word);
  bool correct(std::string_view text, WordKind kind);

  // Accepts a word (in either script) for the rest of the session.
  void accept(std::string_view text);

  // How many distinct forms were given to the analyser (for benchmarks).
  std::size_t analysed() const { return analysed_; }

 private:
  Analyser analyser_;
  // romanized form -> root ("" with ok == false when unaccounted)
  struct Answer {
    bool ok;
    std::string root;
  };
  std::unordered_map<std::string, Answer, TextHash, std::equal_to<>> cache_;
  TextSet accepted_;  // romanized forms
  std::size_t analysed_ = 0;
};

// The key under which a word given by the user (Unicode or romanized) is
// accepted: its romanized form.
std::string accepted_form(std::string_view text);

}  // namespace tamil::spell

#endif  // TAMIL_SPELL_CHECKER_H_
