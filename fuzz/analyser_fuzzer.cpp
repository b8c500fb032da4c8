// The analyser on arbitrary lines, with the shipped dictionary: exactly
// one analysis per token, each token a slice of the line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "analyser/analyser.h"
#include "shipped_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  tamil::Analyser analyser(shipped().lexicon);
  std::vector<std::string_view> tokens;
  tamil::AnalysisList list = analyser.analyse_sentence(line, &tokens);
  if (list.size() != tokens.size()) std::abort();
  for (std::string_view t : tokens)
    if (t.empty() || t.data() < line.data() || t.data() + t.size() > line.data() + line.size())
      std::abort();
  for (const tamil::Analysis& a : list)
    if (a.empty()) std::abort();
  return 0;
}
