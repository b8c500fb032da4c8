// The analysis driver: a line in, one analysis per token out.
#ifndef TAMIL_ANALYSER_TAGTOKEN_DRIVER_H_
#define TAMIL_ANALYSER_TAGTOKEN_DRIVER_H_

#include <string>
#include <string_view>

#include "analyser/analysis.h"
#include "analyser/lexicon/lexicon.h"

namespace tamil {

class Analyser {
 public:
  // The lexicon must outlive the analyser; entries added to it later are
  // seen by later analyses. The current token starts as "nul".
  explicit Analyser(const Lexicon& lexicon) : lexicon_(lexicon) {}

  // Tokenises `line` and returns exactly one analysis per token, the first
  // that the ordered rules produce. The empty line and a line of blanks give
  // the empty list. Never fails.
  AnalysisList analyse_sentence(std::string_view line);

  // The analysis of one word (a token after drop_sandhi_consonant). Total:
  // a word nothing accounts for gives ["nul", current token].
  Analysis analyse_word(std::string_view word);

  // The last token taken from the input, as typed; "nul" before the first.
  const std::string& current_token() const { return current_token_; }
  void set_current_token(std::string_view token) { current_token_.assign(token); }

  const Lexicon& lexicon() const { return lexicon_; }

 private:
  const Lexicon& lexicon_;
  std::string current_token_ = "nul";
};

}  // namespace tamil

#endif  // TAMIL_ANALYSER_TAGTOKEN_DRIVER_H_
