#include "cli/writers.h"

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
    out.append(primary_tag(an));  // tag, UPOS and FEATS names: nothing to escape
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
    out.append(w.upos);
    out.push_back('\t');
    out.append(w.feats);
    out.push_back('\t');
    write_shown(w.lemma, w.foreign);
    out.push_back('\n');
  }
}

}  // namespace tamil::cli
