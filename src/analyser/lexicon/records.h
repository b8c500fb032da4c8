// The record store of the interactive programs and the record text form:
// one record or list on one line, kind name, fields in parentheses, texts
// in double quotes (escapes \n \" \\), lists in brackets, no blanks.
#ifndef TAMIL_ANALYSER_LEXICON_RECORDS_H_
#define TAMIL_ANALYSER_LEXICON_RECORDS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyser/analysis.h"
#include "analyser/lexicon/lexicon.h"

namespace tamil {

// Which program's record kinds a store accepts.
enum class Program {
  kTagger,   // fstop, word, wd, count
  kSpeller,  // fstop, misspel, word, wd
};

struct Misspelling {
  std::string word;
  std::string replacement;
};

// A `wd` record: a word with its analysis list.
struct WordAnalyses {
  std::string word;
  AnalysisList analyses;
};

// The in-memory records of one program run. The `word` sequence is the
// lexicon; the analyser's current token is kept by the Analyser itself.
struct RecordStore {
  explicit RecordStore(Program p) : program(p) {}
  Program program;
  std::vector<std::string> fstop{"nul"};
  Lexicon lexicon;
  std::vector<std::int16_t> count;
  std::vector<Misspelling> misspel;
  std::vector<WordAnalyses> wd;
};

// The record kind names `program` accepts, in the order above.
std::vector<std::string_view> record_kinds(Program program);

// What was wrong with a line: a message and the 1-based column of the
// byte where reading stopped. `cut_off` when the line ended before the
// record did, so the line is the start of a well-formed record (what an
// append stopped midway leaves).
struct RecordError {
  std::size_t column;
  std::string message;
  bool cut_off = false;
};

// Reads the one record that starts `line` (a line without its line break)
// and appends it to the END of its kind's sequence in `store`. The kind must
// be one of the store's program; fields are read by the kind's types (text,
// 16-bit integer, list of analyses), no blank is skipped, and everything
// after the closing ")" is ignored. Returns nullopt on success; on error the
// store is unchanged.
std::optional<RecordError> read_record(std::string_view line, RecordStore& store);

// Appends the text form of `text` (quoted, escaped) to `out`.
void write_text(std::string& out, std::string_view text);
// Appends the text form of an analysis list, e.g. [["nom","kaN"]].
void write_analysis_list(std::string& out, const AnalysisList& list);
// word("root","category","class")
std::string word_record(const Entry& e);
// wd("word",[[...],...])
std::string wd_record(std::string_view word, const AnalysisList& list);

}  // namespace tamil

#endif  // TAMIL_ANALYSER_LEXICON_RECORDS_H_
