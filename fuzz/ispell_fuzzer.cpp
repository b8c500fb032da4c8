// The ispell pipe on arbitrary input lines, with the shipped dictionary and
// the extended rules: every line checked gets its blank line.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analyser/analyser.h"
#include "shipped_dictionary.h"
#include "spell/checker.h"
#include "spell/personal.h"
#include "spell/pipe.h"
#include "spell/suggest.h"

namespace {

// A personal dictionary that "#" may save, in a folder of this process.
const std::string& personal_path() {
  static const std::string path = [] {
    char tmpl[] = "/tmp/ispell_fuzzer.XXXXXX";
    if (::mkdtemp(tmpl) == nullptr) std::abort();
    return std::string(tmpl) + "/words";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  tamil::spell::Checker checker(shipped().lexicon, tamil::RuleSet::kExtended);
  tamil::spell::Suggester suggester(checker, nullptr);
  suggester.set_budget(60);  // suggestions are the costly part: keep runs fast
  tamil::spell::PersonalDictionary personal(personal_path());
  tamil::spell::IspellPipe pipe(checker, suggester, personal, {.suggestions = 5});
  std::string out;
  for (int lines = 0; !rest.empty() && lines < 8; ++lines) {
    const std::size_t lf = rest.find('\n');
    const std::string_view line = rest.substr(0, lf);
    rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
    out.clear();
    (void)pipe.line(line, out);
    if (!out.empty() && !out.ends_with("\n\n") && out != "\n") std::abort();
  }
  std::remove(personal_path().c_str());
  return 0;
}
