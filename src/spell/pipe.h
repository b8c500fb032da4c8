// The ispell pipe protocol (`-a`), as editors speak it: one reply line per
// checked word and a blank line after each input line; command lines
// answer nothing.
//   *            the word is correct
//   & W N O: s1, s2, ...   W is misspelled; N suggestions; O its offset
//   # W O        W is misspelled and there are no suggestions
// Offsets count code points (or bytes) from the start of the line as sent,
// a leading "^" included. Words and suggestions are written in the script
// of the word.
#ifndef TAMIL_SPELL_PIPE_H_
#define TAMIL_SPELL_PIPE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "base/status.h"
#include "spell/checker.h"
#include "spell/personal.h"
#include "spell/suggest.h"

namespace tamil::spell {

// The version line written before anything is read.
std::string ispell_banner();

struct PipeOptions {
  bool byte_offsets = false;
  std::size_t suggestions = 10;  // at most this many in a "&" line
};

class IspellPipe {
 public:
  // All three must outlive the pipe.
  IspellPipe(Checker& checker, Suggester& suggester, PersonalDictionary& personal,
             PipeOptions options)
      : checker_(checker), suggester_(suggester), personal_(personal), options_(options) {}

  // Handles one input line (without its line end) and appends its reply
  // to `out`: the word replies and a blank line for a line checked,
  // nothing for a command. Fails only when "#" cannot save the personal
  // dictionary (the reply is still complete).
  base::Status line(std::string_view in, std::string& out);

 private:
  void check(std::string_view text, std::size_t bytes_before, std::size_t columns_before,
             std::string& out);

  Checker& checker_;
  Suggester& suggester_;
  PersonalDictionary& personal_;
  PipeOptions options_;
  bool terse_ = false;
  bool verbose_ = false;
};

// The suggestions for a word as it appears in the text, in its script.
std::vector<std::string> suggestions_for(Suggester& suggester, const Word& word, std::size_t max);

}  // namespace tamil::spell

#endif  // TAMIL_SPELL_PIPE_H_
