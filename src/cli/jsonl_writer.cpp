#include "cli/writers.h"
#include "base/utf8.h"

namespace tamil::cli {

void write_json_string(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (std::size_t i = 0; i < s.size();) {
    utf8::CodePoint cp = utf8::decode(s, i);
    if (cp.valid && cp.len > 1) {
      out.append(s.substr(i, cp.len));
      i += cp.len;
      continue;
    }
    auto c = static_cast<unsigned char>(s[i]);
    ++i;
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\t': out += "\\t"; continue;
      case '\r': out += "\\r"; continue;
      default: break;
    }
    if (c < 0x20 || c >= 0x80) {
      out += "\\u00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  out.push_back('"');
}

void write_jsonl(std::string& out, std::string_view line, const ud::Sentence& s,
                 bool tamil_script) {
  auto shown = [&](const ud::Word& w, std::string_view x) {
    return tamil_script && !w.foreign ? ud::to_tamil(x) : std::string(x);
  };
  out += "{\"line\":";
  write_json_string(out, line);
  out += ",\"analyses\":[";
  for (std::size_t i = 0; i < s.words.size(); ++i) {
    const ud::Word& w = s.words[i];
    const Analysis& an = w.analysis;
    if (i) out.push_back(',');
    out += "{\"token\":";
    write_json_string(out, w.form);
    out += ",\"tag\":";
    write_json_string(out, primary_tag(an));
    out += ",\"root\":";
    write_json_string(out, shown(w, root_of(an)));
    out += ",\"tags\":[";
    bool first = true;
    for (const std::string& t : further_tags(an)) {
      if (!first) out.push_back(',');
      first = false;
      write_json_string(out, t);
    }
    out += "],\"upos\":";
    write_json_string(out, w.upos);
    out += ",\"feats\":";
    write_json_string(out, w.feats);
    out += ",\"lemma\":";
    write_json_string(out, shown(w, w.lemma));
    if (w.guessed) out += ",\"guessed\":true";
    out.push_back('}');
  }
  out += "]}\n";
}

}  // namespace tamil::cli
