/*
 * Turns a text into a word list, and later puts the answers for those words back into the text.
 * Both ends rely on find_words for where a word begins and ends, so a listed word is found again
 * as the same bytes. An answer read in between is kept only when find_words takes its word whole.
 */
#include "spell/workflow.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "base/lines.h"
#include "spell/words.h"

namespace tamil::spell {

void Harvest::line(std::string_view line, std::string& out) {
  const bool crlf = !line.empty() && line.back() == '\r';
  for (const Word& w : find_words(line)) {
    if (!seen_.emplace(w.text).second) continue;
    out.append(w.text);
    out.append(crlf ? "\r\n" : "\n");
  }
}

base::Status read_answers(const std::string& path, Answers& answers,
                          std::vector<std::string>& warnings) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return base::Status::FromErrno(path, "cannot open", errno);
  base::LineReader in(f, path, {base::CarriageReturns::kDropAll});
  std::string_view line;
  base::Status result;
  while (result.ok() && in.next(line)) {
    if (line.empty()) continue;
    const std::size_t comma = line.find(',');
    const std::string where = path + ":" + std::to_string(in.line_number());
    if (comma == std::string_view::npos) {
      result = base::Status::Invalid(where + ": no comma between word and answer");
      break;
    }
    const std::string_view word = line.substr(0, comma);
    const std::vector<Word> words = find_words(word);
    // The word must fill the whole field: "amma." yields one word of 4 bytes in a field of 5 and
    // is left out, and an empty field yields no word.
    if (words.size() != 1 || words[0].text.size() != word.size()) {
      warnings.push_back(where + ": '" + std::string(word) + "' is not one word: left out");
      continue;
    }
    answers.insert_or_assign(std::string(word), std::string(line.substr(comma + 1)));
  }
  std::fclose(f);
  if (!result.ok()) return result;
  return in.status();
}

std::string apply_answers(std::string_view text, const Answers& answers) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (const Word& w : find_words(text)) {
    auto it = answers.find(w.text);
    if (it == answers.end()) continue;
    // With "x amma y" and amma answered, this copies "x " (bytes 0 and 1) and copied moves on to
    // 6, so the tail is " y".
    out.append(text.substr(copied, w.byte - copied));
    out.append(it->second);
    copied = w.byte + w.text.size();
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace tamil::spell
