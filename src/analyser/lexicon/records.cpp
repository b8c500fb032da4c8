#include "analyser/lexicon/records.h"

namespace tamil {

void write_text(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char c : text) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out.push_back(c);
    }
  }
  out.push_back('"');
}

void write_analysis_list(std::string& out, const AnalysisList& list) {
  out.push_back('[');
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out.push_back(',');
    out.push_back('[');
    for (std::size_t j = 0; j < list[i].size(); ++j) {
      if (j) out.push_back(',');
      write_text(out, list[i][j]);
    }
    out.push_back(']');
  }
  out.push_back(']');
}

std::string word_record(const Entry& e) {
  std::string out = "word(";
  write_text(out, e.root);
  out.push_back(',');
  write_text(out, e.category);
  out.push_back(',');
  write_text(out, e.cls);
  out.push_back(')');
  return out;
}

std::string wd_record(std::string_view word, const AnalysisList& list) {
  std::string out = "wd(";
  write_text(out, word);
  out.push_back(',');
  write_analysis_list(out, list);
  out.push_back(')');
  return out;
}

}  // namespace tamil
