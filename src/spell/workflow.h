// The speller's workflow around it: `harvest` makes the word list of a
// text, the speller writes its answers to the error file ("word,answer"
// lines), and `correct` puts the answers into the text.
#ifndef TAMIL_SPELL_WORKFLOW_H_
#define TAMIL_SPELL_WORKFLOW_H_

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/status.h"
#include "spell/checker.h"

namespace tamil::spell {

// The words of a text, each once, in order of first appearance.
class Harvest {
 public:
  // Appends to `out` each word of `line` not seen before, followed by
  // CR LF when `line` ends in CR (it was read with its CR kept), else LF.
  void line(std::string_view line, std::string& out);

 private:
  TextSet seen_;
};

// Answers of the error file: word -> answer; a later line for the same
// word replaces an earlier one.
using Answers = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

// Reads the error file `path` into `answers`. Each line is WORD,ANSWER
// (split at the first comma; CR dropped); empty lines are skipped. A line
// without a comma is an error naming the file and line. A line whose word
// is not one word (the speller also asks about a lone punctuation mark)
// cannot be matched in the text: it is left out, and `warnings` receives a
// message naming the line.
base::Status read_answers(const std::string& path, Answers& answers,
                          std::vector<std::string>& warnings);

// `text` with every whole-word occurrence of an answered word replaced by
// its answer; every other byte as it was.
std::string apply_answers(std::string_view text, const Answers& answers);

}  // namespace tamil::spell

#endif  // TAMIL_SPELL_WORKFLOW_H_
