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
#include "base/options.h"
#include "base/status.h"
#include "spell/words.h"

namespace {

constexpr tamil::base::Usage kUsage = {
    .program = "make_word_frequencies",
    .synopsis = "usage: make_word_frequencies FILE... > word_frequencies.tsv\n",
    .description = "Counts the Unicode Tamil words of the FILEs and writes WORD<TAB>COUNT\n"
                   "lines, most frequent first.\n",
    .min_operands = 1};

}  // namespace

int main(int argc, char** argv) {
  using namespace tamil;
  std::vector<std::string> files;
  if (auto stop = base::parse_command_line(kUsage, base::kStandardOptions, argc, argv, files))
    return *stop;
  // One table serves all the files: a word found 2 times in one and 3 times in the next ends with
  // the count 5.
  std::unordered_map<std::string, unsigned> counts;
  for (const std::string& name : files) {
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (f == nullptr) {
      base::report(kUsage.program, base::Status::FromErrno(name, "cannot open", errno));
      return 1;
    }
    base::LineReader in(f, name);
    std::string_view line;
    // Latin words are passed over, romanized Tamil among them. analyser_form drops joiners, so
    // spellings that differ only by a zero-width joiner share one count.
    while (in.next(line))
      for (const spell::Word& w : spell::find_words(line))
        if (w.kind == spell::WordKind::kTamil) ++counts[spell::analyser_form(w)];
    std::fclose(f);
    // The reader still holds its status after the file is closed. A file that fails ends the run
    // before any row is written, so partial counts do not reach standard output.
    if (!in.status().ok()) {
      base::report(kUsage.program, in.status());
      return 1;
    }
  }
  // The map has no fixed order, so its entries are copied out to be sorted.
  std::vector<std::pair<std::string, unsigned>> rows(counts.begin(), counts.end());
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    // Equal counts fall back on the bytes of the word, so the order does not depend on the map: a
    // 3, c 3 and b 7 come out as b, a, c.
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  std::string out = "# word<TAB>count, from the Tamil interface text of LibreOffice (Debian libreoffice-l10n-ta)\n";
  for (const auto& [word, count] : rows) out += word + '\t' + std::to_string(count) + '\n';
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    base::report(kUsage.program, base::Status::FromErrno("standard output", "cannot write", errno));
    return 1;
  }
  return 0;
}
