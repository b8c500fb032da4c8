// Output formats of `tamil analyse`: one analysed input line at a time.
#ifndef TAMIL_CLI_ANALYSE_OUTPUT_H_
#define TAMIL_CLI_ANALYSE_OUTPUT_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analyser/analysis.h"

namespace tamil::cli {

enum class Format { kRecord, kTsv, kJsonl, kConllu };
enum class Script { kRoman, kTamil };

// One analysed input line.
struct AnalysedLine {
  std::size_t number;                   // 1-based, counted over all inputs
  std::string_view line;                // as read, carriage returns dropped
  std::string_view text;                // what was analysed (romanized)
  std::vector<std::string_view> tokens; // views into `text`
  AnalysisList analyses;                // one per token
};

// Writes `a` in `format` to the end of `out`. `show` turns a token or root
// into the script of the output (identity for roman).
void write_analysed_line(std::string& out, Format format, const AnalysedLine& a,
                         const std::function<std::string(std::string_view)>& show,
                         bool tamil_script);

// The formats written a token at a time, needing nothing of a line but
// its tokens: record and tsv. For them a line is written by
// write_line_start, write_token for each token, write_line_end.
inline bool writes_by_token(Format f) { return f == Format::kRecord || f == Format::kTsv; }
void write_line_start(std::string& out, Format format);
void write_token(std::string& out, Format format, std::size_t index, std::string_view token,
                 const Analysis& a, const std::function<std::string(std::string_view)>& show,
                 bool tamil_script);
void write_line_end(std::string& out, Format format);

// Appends `s` as a JSON string. Valid UTF-8 is copied; a byte that is not
// part of a valid sequence is written as \u0080..\u00ff.
void write_json_string(std::string& out, std::string_view s);

// The UPOS tag for an analysis of `token`.
std::string_view upos_for(const Analysis& a, std::string_view token);

}  // namespace tamil::cli

#endif  // TAMIL_CLI_ANALYSE_OUTPUT_H_
