#include "cli/writers.h"
#include "cli/word_rows.h"

#include <array>

namespace tamil::cli {
namespace {

// A TSV field: tab, line breaks and backslash escaped. Plain runs are
// found with one table look-up a byte and appended at once.
void write_tsv_field(std::string& out, std::string_view s) {
  static constexpr auto kEscaped = [] {
    std::array<bool, 256> t{};
    t['\t'] = t['\n'] = t['\r'] = t['\\'] = true;
    return t;
  }();
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (!kEscaped[static_cast<unsigned char>(c)]) continue;
    out.append(s.data() + start, i - start);
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += "\\\\"; break;
    }
    start = i + 1;
  }
  out.append(s.data() + start, s.size() - start);
}

}  // namespace

void write_tsv_rows(std::string& out, const ud::Line& line, bool tamil_script) {
  append_rows(
      out, line, '\0', tamil_script ? ud::Rendered::kTsvTamil : ud::Rendered::kTsv,
      [](std::string& o, std::string_view form) { write_tsv_field(o, form); },
      [&](std::string& o, const ud::Word& w, ud::Rendered::Kind) {
        const Analysis& an = w.analysis;
        o.push_back('\t');
        o.append(primary_tag(an));  // tag, UPOS and FEATS names: nothing to escape
        o.push_back('\t');
        // Roots and lemmas in the output script, romanized ones written as
        // they are.
        const bool shown = tamil_script && !w.foreign;
        write_tsv_field(o, shown ? tamil_root(root_of(an)) : root_of(an));
        o.push_back('\t');
        bool first = true;
        for (const std::string& t : further_tags(an)) {
          if (!first) o.push_back('|');
          first = false;
          write_tsv_field(o, t);
        }
        o.push_back('\t');
        o.append(w.upos);
        o.push_back('\t');
        o.append(w.feats);
        o.push_back('\t');
        write_tsv_field(o, shown ? tamil_root(w.lemma) : w.lemma);
        o.push_back('\n');
      });
}

}  // namespace tamil::cli
