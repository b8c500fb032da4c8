// make_word_frequencies FILE...: counts the Unicode Tamil words of the
// text files (romanized, as the analyser reads them) and writes
// "WORD<TAB>COUNT" lines, most frequent first, for tamil-spell to order
// its suggestions by.
#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/lines.h"
#include "base/status.h"
#include "spell/words.h"

int main(int argc, char** argv) {
  using namespace tamil;
  if (argc < 2) {
    std::fputs("usage: make_word_frequencies FILE... > word_frequencies.tsv\n", stderr);
    return 2;
  }
  std::unordered_map<std::string, unsigned> counts;
  for (int i = 1; i < argc; ++i) {
    std::FILE* f = std::fopen(argv[i], "rb");
    if (f == nullptr) {
      base::report("make_word_frequencies", base::Status::FromErrno(argv[i], "cannot open", errno));
      return 1;
    }
    base::LineReader in(f, argv[i]);
    std::string_view line;
    while (in.next(line))
      for (const spell::Word& w : spell::find_words(line))
        if (w.kind == spell::WordKind::kTamil) ++counts[spell::analyser_form(w)];
    std::fclose(f);
    if (!in.status().ok()) {
      base::report("make_word_frequencies", in.status());
      return 1;
    }
  }
  std::vector<std::pair<std::string, unsigned>> rows(counts.begin(), counts.end());
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  std::string out = "# word<TAB>count, from the Tamil interface text of LibreOffice (Debian libreoffice-l10n-ta)\n";
  for (const auto& [word, count] : rows) out += word + '\t' + std::to_string(count) + '\n';
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    base::report("make_word_frequencies", base::Status::FromErrno("standard output", "cannot write", errno));
    return 1;
  }
  return 0;
}
