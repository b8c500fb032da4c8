// The output formats of `tamil analyse` other than CoNLL-U (which the UD
// view writes): one input line at a time, appended to `out`.
#ifndef TAMIL_CLI_WRITERS_H_
#define TAMIL_CLI_WRITERS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "analyser/analysis.h"
#include "ud/ud.h"

namespace tamil::cli {

// An analysis in the record text form, in roman letters and with the root
// in Unicode Tamil: the written forms an analyser's memo keeps. The caller
// writes the commas and the brackets of the list.
void write_record_roman(std::string& out, const Analysis& analysis);
void write_record_tamil(std::string& out, const Analysis& analysis);
// The same for the analysis [tag, root].
void write_record_roman_pair(std::string& out, std::string_view tag, std::string_view root);
void write_record_tamil_pair(std::string& out, std::string_view tag, std::string_view root);

// ud::to_tamil(roman), remembered by each thread: running text repeats its
// roots and lemmas, and converting one costs more than writing its row or
// record. Valid until the thread's next call.
const std::string& tamil_root(std::string_view roman);

// One row per word: token, primary tag, root, further tags joined by "|",
// UPOS, FEATS, LEMMA. The caller ends the line with an empty row.
void write_tsv_rows(std::string& out, const ud::Line& line, bool tamil_script);

// One JSON object: the line as read and one object per word.
void write_jsonl(std::string& out, std::string_view line, const ud::Line& words,
                 bool tamil_script);

// Appends `s` as a JSON string. Valid UTF-8 is copied; a byte that is not
// part of a valid sequence is written as \u0080..\u00ff.
void write_json_string(std::string& out, std::string_view s);

}  // namespace tamil::cli

#endif  // TAMIL_CLI_WRITERS_H_
