/*
 * Answers the ispell protocol one line at a time: the first byte picks a command, and text to be
 * checked goes to check(), which splits it into words, asks the checker about each and fetches
 * suggestions for the wrong ones. The terse and verbose flags last from one line to the next.
 * Accepted words go into the shared checker, so they can change the replies to later lines.
 */
#include "spell/pipe.h"

#include "base/options.h"

namespace tamil::spell {

std::string ispell_banner() {
  return "@(#) International Ispell Version 3.2.06 (but really Tamil toolkit " +
         std::string(base::version()) + ")";
}

std::vector<std::string> suggestions_for(Suggester& suggester, const Word& word,
                                         std::size_t max) {
  std::vector<std::string> out;
  // A few more than asked, for those the script cannot write.
  for (Suggestion& s : suggester.suggest(analyser_form(word), max + 2)) {
    // in_script gives an empty string for a word it cannot write; such a word is dropped and one
    // of the two spares can take its place.
    std::string written = in_script(s.word, word.kind);
    if (!written.empty() && out.size() < max) out.push_back(std::move(written));
  }
  return out;
}

base::Status IspellPipe::line(std::string_view in, std::string& out) {
  const char command = in.empty() ? '\0' : in[0];
  const std::string_view rest = in.empty() ? in : in.substr(1);
  switch (command) {
    case '^':
      // The caret is cut off but still counts: in ^abc the word is at offset 1.
      check(rest, 1, 1, out);
      return {};
    case '*':
    case '&':
      if (!rest.empty()) {
        // The personal list is what # saves and the checker is what check() consults, so @ tells
        // only the checker.
        personal_.add(rest);
        checker_.accept(rest);
      }
      return {};
    case '@':
      if (!rest.empty()) checker_.accept(rest);
      return {};
    case '#':
      return personal_.save();
    case '!':
      terse_ = true;
      return {};
    case '%':
      terse_ = false;
      verbose_ = false;
      return {};
    case '`':
      verbose_ = true;
      return {};
    case '+':
    case '-':
    case '~':
      return {};
    case '$':
      if (rest.starts_with('$')) return {};
      break;
    default:
      break;
  }
  check(in, 0, 0, out);
  return {};
}

void IspellPipe::check(std::string_view text, std::size_t bytes_before,
                       std::size_t columns_before, std::string& out) {
  // Latin words that are not romanized Tamil are reported correct, as a
  // checker of their language would; numbers and punctuation are no words.
  for (const Word& w : find_words(text)) {
    if (checker_.correct(w)) {
      // Verbose is tested first, so it wins when both flags are set.
      if (verbose_) {
        out += "* ";
        out += w.text;
        out += '\n';
      } else if (!terse_) {
        out += "*\n";
      }
      continue;
    }
    const std::size_t offset =
        options_.byte_offsets ? bytes_before + w.byte : columns_before + w.column;
    std::vector<std::string> s = suggestions_for(suggester_, w, options_.suggestions);
    if (s.empty()) {
      out += "# ";
      out += w.text;
      out += ' ' + std::to_string(offset) + '\n';
      continue;
    }
    out += "& ";
    out += w.text;
    out += ' ' + std::to_string(s.size()) + ' ' + std::to_string(offset) + ':';
    for (std::size_t i = 0; i < s.size(); ++i) out += (i ? ", " : " ") + s[i];
    out += '\n';
  }
  out += '\n';
}

}  // namespace tamil::spell
