// harvest [FILE]: the word list of a text for the speller, each word once
// in order of first appearance, letters only, in the script it is written
// in. Lines end as the text's lines do (CR LF or LF).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/lines.h"
#include "spelltools/operands.h"
#include "base/status.h"
#include "spell/workflow.h"

namespace {

constexpr char kProgram[] = "harvest";
constexpr char kUsage[] =
    "usage: harvest [FILE]\n"
    "Writes the words of FILE (standard input when none is given, or \"-\"),\n"
    "each once, in order of first appearance, one a line: the word list the\n"
    "speller checks. Romanized and Unicode Tamil alike; numbers and\n"
    "punctuation are left out.\n";

bool write_out(const std::string& s) {
  return std::fwrite(s.data(), 1, s.size(), stdout) == s.size();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tamil;
  std::vector<std::string> files;
  if (std::optional<int> done = spelltools::read_operands(kProgram, kUsage, argc, argv, files))
    return *done;
  if (files.size() > 1) return base::usage_error(kProgram, "give one FILE at most");
  const bool from_stdin = files.empty() || files[0] == "-";
  std::FILE* f = from_stdin ? stdin : std::fopen(files[0].c_str(), "rb");
  if (f == nullptr) {
    base::report(kProgram, base::Status::FromErrno(files[0], "cannot open", errno));
    return 1;
  }
  base::LineReader in(::fileno(f), from_stdin ? "standard input" : files[0],
                      {base::CarriageReturns::kKeep});
  spell::Harvest harvest;
  std::string_view line;
  std::string out;
  bool ok = true;
  while (ok && in.next(line)) {
    harvest.line(line, out);
    if (out.size() >= (1u << 16)) ok = write_out(out), out.clear();
  }
  ok = ok && write_out(out) && std::fflush(stdout) == 0;
  if (!ok) {
    base::report(kProgram, base::Status::FromErrno("standard output", "cannot write", errno));
    return 1;
  }
  if (!in.status().ok()) {
    base::report(kProgram, in.status());
    return 1;
  }
  return 0;
}
