// correct TEXT [ERRORFILE]: the text with the speller's answers put in.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/files.h"
#include "spelltools/operands.h"
#include "base/status.h"
#include "spell/workflow.h"

namespace {

constexpr char kProgram[] = "correct";
constexpr char kUsage[] =
    "usage: correct TEXT [ERRORFILE]\n"
    "Writes TEXT to standard output with every whole-word occurrence of a\n"
    "word that ERRORFILE (default error.dat, the speller's answers: one\n"
    "word,answer a line) answers replaced by its answer. Every other byte\n"
    "stays as it is.\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace tamil;
  std::vector<std::string> files;
  if (std::optional<int> done = spelltools::read_operands(kProgram, kUsage, argc, argv, files))
    return *done;
  // read_operands takes any number of names, so the count is checked here.
  if (files.empty() || files.size() > 2) return base::usage_error(kProgram, "give TEXT [ERRORFILE]");
  const std::string text_path = files[0];
  const std::string errors_path = files.size() == 2 ? files[1] : "error.dat";
  std::string text;
  // Both inputs are read in full before any text is written, so a failure in either leaves
  // standard output empty.
  if (base::Status s = base::read_file(text_path, text); !s.ok()) {
    base::report(kProgram, s);
    return 1;
  }
  spell::Answers answers;
  std::vector<std::string> warnings;
  base::Status s = spell::read_answers(errors_path, answers, warnings);
  // The warnings are shown even when reading failed, since those gathered before the bad line
  // would otherwise be lost. They do not change the exit status.
  for (const std::string& w : warnings) base::report(kProgram, base::Status::Invalid(w));
  if (!s.ok()) {
    base::report(kProgram, s);
    return 1;
  }
  const std::string out = spell::apply_answers(text, answers);
  // fwrite may only have filled the stdio buffer, so a full disk can first show in fflush. Without
  // that check a cut-off text could still end with status 0.
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    base::report(kProgram, base::Status::FromErrno("standard output", "cannot write", errno));
    return 1;
  }
  return 0;
}
