/*
 * Turns a treebank table or plain text into a list of tokens, runs the analyser on the form of
 * each and counts how often it gives a tag other than "nul" and a root equal to the gold lemma.
 * parse_corpus or text_tokens appends to the list, measure condenses it into one Report, and
 * format_report lays that out as text. Tokens from plain text carry an empty lemma and part of
 * speech, so only their coverage has meaning. No state is kept between calls.
 */
#include "dictionary/corpus_report.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "base/lines.h"
#include "base/tsv.h"
#include "script/thamizh.h"

namespace tamil::dictionary {
namespace {

// "NOUN+AUX" gives "NOUN"; without a "+" find returns npos and the whole text is kept.
std::string first_part(std::string_view joined) { return std::string(joined.substr(0, joined.find('+'))); }

// Equal counts are ordered by text, because the map's own order is unspecified and the report
// would otherwise vary between runs or libraries.
std::vector<std::pair<int, std::string>> commonest(
    const std::unordered_map<std::string, int>& counts, int top) {
  std::vector<std::pair<int, std::string>> v;
  for (const auto& [text, n] : counts) v.emplace_back(n, text);
  std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  if (v.size() > static_cast<std::size_t>(top)) v.resize(top);
  return v;
}

// Multiplying by 100.0 first makes the division floating point: 1 of 3 gives " 33.3 %". An empty
// whole gives 0.0 instead of dividing by zero.
std::string percent(int part, int whole) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%5.1f %%", whole == 0 ? 0.0 : 100.0 * part / whole);
  return buf;
}

}  // namespace

Status parse_corpus(const std::string& name, const std::string& text,
                    std::vector<CorpusToken>& out) {
  base::TextLines lines(text, name);
  std::string_view line;
  int form = -1, lemma = -1, upos = -1, mwt = -1;
  while (lines.next(line)) {
    const std::size_t number = lines.line_number();
    if (line.empty()) continue;
    std::vector<std::string_view> fields = base::split_tabs(line);
    // A negative form column means the header is still to come, so the first non-empty line is
    // taken as the header. It must name all four columns or parsing ends, hence the rows below can
    // index with them.
    if (form < 0) {
      for (std::size_t i = 0; i < fields.size(); ++i) {
        int col = static_cast<int>(i);
        if (fields[i] == "form") form = col;
        else if (fields[i] == "lemma") lemma = col;
        else if (fields[i] == "upos") upos = col;
        else if (fields[i] == "mwt") mwt = col;
      }
      if (form < 0 || lemma < 0 || upos < 0 || mwt < 0)
        return Status::Invalid(name + ":" + std::to_string(number) +
                             ": the header must name the columns form, lemma, upos and mwt");
      continue;
    }
    // Only the rightmost needed column has to be present: with the four at 0, 1, 2 and 4, need is
    // 4 and a row must have at least five fields. Later columns may be absent.
    int need = std::max({form, lemma, upos, mwt});
    if (static_cast<int>(fields.size()) <= need)
      return Status::Invalid(name + ":" + std::to_string(number) + ": too few fields");
    if (fields[mwt] != "no" && fields[mwt] != "whole") continue;
    std::string pos = first_part(fields[upos]);
    if (pos == "PUNCT") continue;
    out.push_back({std::string(fields[form]), first_part(fields[lemma]), pos});
  }
  // A reading error is reported ahead of a missing header, which may be only its consequence.
  if (!lines.status().ok()) return lines.status();
  if (form < 0) return Status::Invalid(name + ": no header line");
  return Status::Ok();
}

namespace {

// The parameter is unsigned so that bytes from 0x80 up compare as positive numbers; a plain char
// may be negative there and miss the upper ranges.
bool is_letter_byte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0x9A) ||
         (c >= 0xA0 && c <= 0xA5);
}

// Tokens of a romanized text that begin with a letter.
void letter_tokens(std::string_view roman, std::vector<CorpusToken>& out) {
  std::size_t pos = 0;
  while (std::optional<std::string_view> t = next_token(roman, pos))
    if (is_letter_byte(static_cast<unsigned char>(t->front()))) out.push_back({std::string(*t), "", ""});
}

// Length of the UTF-8 character of the Tamil block (U+0B80..U+0BFF) at
// `i`, or 0.
std::size_t tamil_char(std::string_view s, std::size_t i) {
  // The block's characters run from E0 AE 80 to E0 AF BF, so the first two bytes decide and the
  // length is 3. The size test keeps a sequence cut off at the end of the line from being read
  // past.
  if (i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xE0 &&
      (static_cast<unsigned char>(s[i + 1]) == 0xAE || static_cast<unsigned char>(s[i + 1]) == 0xAF))
    return 3;
  return 0;
}

}  // namespace

Status text_tokens(const std::string& name, const std::string& text,
                   std::vector<CorpusToken>& out) {
  base::TextLines lines(text, name);
  std::string_view l;
  while (lines.next(l)) {
    if (!has_tamil(l)) {
      letter_tokens(l, out);
      continue;
    }
    for (std::size_t i = 0; i < l.size();) {
      std::size_t start = i;
      while (std::size_t n = tamil_char(l, i)) i += n;
      // Nothing Tamil starts here, so one byte is skipped. Stepping through a longer UTF-8
      // character bytewise is harmless, as its continuation bytes can never equal the lead byte
      // 0xE0.
      if (i == start) {
        ++i;
        continue;
      }
      letter_tokens(romanize(l.substr(start, i - start)), out);
    }
  }
  return lines.status();
}

Report measure(const std::vector<CorpusToken>& tokens, Analyser& analyser, int top) {
  Report report;
  std::unordered_map<std::string, int> nul, wrong;
  for (const CorpusToken& t : tokens) {
    AnalysisList list = analyser.analyse_sentence(t.form);
    const std::string_view primary = list.empty() ? std::string_view() : primary_tag(list[0]);
    const std::string_view root = list.empty() ? std::string_view() : root_of(list[0]);
    // An empty analysis list or an empty tag counts as a miss, just like "nul". Since correct
    // requires covered, correct <= covered <= tokens holds in each tally.
    bool covered = !primary.empty() && primary != "nul";
    bool correct = covered && root == t.lemma;
    // The same counts go to the total and to the part of speech, whose tally is created at zero on
    // first use; the bools add 0 or 1.
    for (Tally* tally : {&report.all, &report.by_pos[t.upos]}) {
      ++tally->tokens;
      tally->covered += covered;
      tally->correct += correct;
    }
    if (!covered)
      ++nul[t.form];
    else if (!correct)
      ++wrong[std::string(root) + " (gold " + t.lemma + ")"];
  }
  report.nul_words = commonest(nul, top);
  report.wrong_roots = commonest(wrong, top);
  return report;
}

std::string format_report(const Report& r, bool coverage_only) {
  std::string s;
  s += "word tokens " + std::to_string(r.all.tokens) + "\n";
  s += "coverage        " + percent(r.all.covered, r.all.tokens) + "\n";
  // Stops before the lemma figures, which would compare roots with empty gold lemmas.
  if (coverage_only) {
    s += "\ncommonest \"nul\" words\n";
    for (const auto& [n, text] : r.nul_words) s += "  " + std::to_string(n) + " " + text + "\n";
    return s;
  }
  s += "lemma accuracy  " + percent(r.all.correct, r.all.tokens) + "\n\n";
  s += "by gold part of speech: tokens, coverage, lemma accuracy\n";
  for (const auto& [pos, t] : r.by_pos) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "  %-6s %5d  %s  %s\n", pos.c_str(), t.tokens,
                  percent(t.covered, t.tokens).c_str(), percent(t.correct, t.tokens).c_str());
    s += buf;
  }
  s += "\ncommonest \"nul\" words\n";
  for (const auto& [n, text] : r.nul_words) s += "  " + std::to_string(n) + " " + text + "\n";
  s += "\ncommonest wrong roots\n";
  for (const auto& [n, text] : r.wrong_roots) s += "  " + std::to_string(n) + " " + text + "\n";
  return s;
}

}  // namespace tamil::dictionary
