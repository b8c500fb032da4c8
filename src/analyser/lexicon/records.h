// The record store of the interactive programs and the record text form:
// one record or list on one line, kind name, fields in parentheses, texts
// in double quotes (escapes \n \" \\), lists in brackets, no blanks.
#ifndef TAMIL_ANALYSER_LEXICON_RECORDS_H_
#define TAMIL_ANALYSER_LEXICON_RECORDS_H_

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analyser/analysis.h"
#include "analyser/lexicon/lexicon.h"

namespace tamil {

// The kinds of record. A store is made with the kinds its file may hold;
// a line of any other kind is an error.
enum class RecordKind { kFstop, kWord, kWd, kCount, kMisspel };

// The kinds of a dictionary read for analysis: the tagger's words.dat,
// which `tamil analyse` and the corpus tools read the same way.
inline constexpr RecordKind kAnalysisRecordKinds[] = {RecordKind::kFstop, RecordKind::kWord,
                                                      RecordKind::kWd, RecordKind::kCount};

// The kind's name in the text form: "fstop", "word", "wd", "count", "misspel".
std::string_view record_kind_name(RecordKind kind);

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
  // `accepts` lists the kinds that may be read, in the order an error
  // message names them.
  explicit RecordStore(std::span<const RecordKind> accepts)
      : accepts(accepts.begin(), accepts.end()) {}
  explicit RecordStore(std::initializer_list<RecordKind> accepts) : accepts(accepts) {}
  std::vector<RecordKind> accepts;
  std::vector<std::string> fstop{"nul"};
  Lexicon lexicon;
  std::vector<std::int16_t> count;
  std::vector<Misspelling> misspel;
  std::vector<WordAnalyses> wd;
};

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
// be one the store accepts; fields are read by the kind's types (text,
// 16-bit integer, list of analyses), no blank is skipped, and everything
// after the closing ")" is ignored. Returns nullopt on success; on error the
// store is unchanged.
std::optional<RecordError> read_record(std::string_view line, RecordStore& store);

// Reads the line that starts `text` when it is word("root","category",
// "class") as nearly every line of a dictionary is: no backslash, CR or
// anything after ")" but its line end (CR LF, LF, or the end of `text`).
// Appends the entry (texts viewed in `text`) and returns the bytes of the
// line with its line end; returns 0, the lexicon unchanged, for any other
// line, which read_record then reads, or says what is wrong with it. One
// pass over the line's bytes.
std::size_t read_plain_word_line(std::string_view text, Lexicon& lexicon);

// Appends the text form of `text` (quoted, escaped) to `out`.
void write_text(std::string& out, std::string_view text);
// Appends the text form of an analysis list, e.g. [["nom","kaN"]].
void write_analysis_list(std::string& out, const AnalysisList& list);
// Appends the text form of one analysis, e.g. ["nom","kaN"].
void write_analysis(std::string& out, const Analysis& analysis);
// What write_analysis writes for the analysis [tag, root].
void write_analysis_pair(std::string& out, std::string_view tag, std::string_view root);
// word("root","category","class")
std::string word_record(const Entry& e);
// wd("word",[[...],...])
std::string wd_record(std::string_view word, const AnalysisList& list);

}  // namespace tamil

#endif  // TAMIL_ANALYSER_LEXICON_RECORDS_H_
