// Placeholder driver: every token is "nul" until the rules are written.
#include "analyser/tagtoken/driver.h"

namespace tamil {

AnalysisList Analyser::analyse_sentence(std::string_view line) {
  AnalysisList out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size()) break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    current_token_.assign(line.substr(i, j - i));
    out.push_back(analyse_word(current_token_));
    i = j;
  }
  return out;
}

Analysis Analyser::analyse_word(std::string_view) { return {"nul", current_token_}; }

}  // namespace tamil
