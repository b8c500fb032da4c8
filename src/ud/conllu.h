// CoNLL-U out and in for the UD view.
#ifndef TAMIL_UD_CONLLU_H_
#define TAMIL_UD_CONLLU_H_

#include <string>
#include <string_view>

#include "ud/ud.h"

namespace tamil::ud {

// Appends `s` as a CoNLL-U field: "_" when empty, blanks that would break
// the line as spaces, and bytes that are not UTF-8 as the characters
// U+0080..U+00FF, so that the file is UTF-8 whatever the input.
void append_field(std::string& out, std::string_view s);
// True when append_field writes `s` as it stands: not empty, well-formed
// UTF-8, no tab or line break.
bool plain_field(std::string_view s);

// Appends one MISC item NAME=VALUE to `misc` ("|" between items), the
// value escaped so that MISC stays parsable: "\" as "\\", "|" as "\p",
// "=" as "\e".
void add_misc(std::string& misc, std::string_view name, std::string_view value);
// Appends `value` to the last MISC value, escaped the same way.
void append_misc_value(std::string& misc, std::string_view value);

// Writes `s` as one sentence with the comments "# sent_id = ID" and
// "# text = ...". LEMMA is in the script of the view; under the Tamil
// script MISC gives Translit and LTranslit. Nothing for a sentence without
// words.
void write_sentence(std::string& out, std::string_view sent_id, const Sentence& s, Script script);
void write_sentence(std::string& out, std::string_view sent_id, const Line& line, Script script);

// Reads tokenised CoNLL-U and fills LEMMA, UPOS, XPOS and FEATS of every
// word; comments, IDs, multiword ranges, empty nodes, HEAD, DEPREL, DEPS
// and MISC stay as they are (MISC gains Guess=Yes for a guessed word).
// Feed it line by line (without the line feed); it writes a sentence when
// its blank line (or `finish`) comes.
class ConlluTagger {
 public:
  ConlluTagger(const View& view, Analyser& analyser) : view_(view), analyser_(analyser) {}
  // False with `error` set for a word line without ten fields.
  bool line(std::string_view line, std::string& out, std::string& error);
  void finish(std::string& out);

 private:
  struct Row {
    std::string text;                 // the line as read (comments)
    std::vector<std::string> fields;  // ten fields of a word or range line
  };
  void flush(std::string& out);

  const View& view_;
  Analyser& analyser_;
  std::vector<Row> rows_;
  std::size_t number_ = 0;
};

}  // namespace tamil::ud

#endif  // TAMIL_UD_CONLLU_H_
