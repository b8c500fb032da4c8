#include "cli/writers.h"

namespace tamil::cli {
namespace {

// A TSV field: tab, line breaks and backslash escaped.
void write_tsv_field(std::string& out, std::string_view s) {
  while (!s.empty()) {
    std::size_t plain = 0;
    while (plain < s.size() && s[plain] != '\t' && s[plain] != '\n' && s[plain] != '\r' &&
           s[plain] != '\\')
      ++plain;
    if (plain == s.size()) plain = std::string_view::npos;
    out.append(s.substr(0, plain));
    if (plain == std::string_view::npos) return;
    switch (s[plain]) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += "\\\\"; break;
    }
    s.remove_prefix(plain + 1);
  }
}

}  // namespace

void write_tsv_rows(std::string& out, const ud::Sentence& s, bool tamil_script) {
  // Roots and lemmas in the output script; romanized ones written as they are.
  auto write_shown = [&](std::string_view x, bool as_is) {
    if (tamil_script && !as_is) write_tsv_field(out, ud::to_tamil(x));
    else write_tsv_field(out, x);
  };
  for (const ud::Word& w : s.words) {
    const Analysis& an = w.analysis;
    write_tsv_field(out, w.form);
    out.push_back('\t');
    write_tsv_field(out, primary_tag(an));
    out.push_back('\t');
    write_shown(root_of(an), w.foreign);
    out.push_back('\t');
    bool first = true;
    for (const std::string& t : further_tags(an)) {
      if (!first) out.push_back('|');
      first = false;
      write_tsv_field(out, t);
    }
    out.push_back('\t');
    write_tsv_field(out, w.upos);
    out.push_back('\t');
    write_tsv_field(out, w.feats);
    out.push_back('\t');
    write_shown(w.lemma, w.foreign);
    out.push_back('\n');
  }
}

}  // namespace tamil::cli
