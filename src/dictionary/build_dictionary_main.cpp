// build_dictionary: writes the root dictionary from its sources.
//
//   build_dictionary LEXICON_DIR WORDS_DAT          write WORDS_DAT
//   build_dictionary --check LEXICON_DIR WORDS_DAT  only compare
//
// The word classes of the UD view go to wordclass.dat beside WORDS_DAT.
//
// Prints the size by category and the verb round-trip check. Exit status:
// 0 done (with --check: WORDS_DAT is up to date), 1 a source or file error
// (with --check: WORDS_DAT is stale), 2 a usage error.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/builder.h"
#include "base/files.h"
#include "base/options.h"

namespace {

void print_failures(const tamil::dictionary::BuildResult& r, tamil::dictionary::FailureKind kind,
                    const char* title) {
  int n = 0;
  for (const auto& f : r.failures) n += f.kind == kind;
  std::printf("%s: %d\n", title, n);
  for (const auto& f : r.failures)
    if (f.kind == kind) std::printf("  %s\n", tamil::dictionary::describe(f).c_str());
}

constexpr tamil::base::Option kOptions[] = {
    {'c', "check", "", "only compare WORDS_DAT with what the sources give"},
    tamil::base::kHelpOption,
    tamil::base::kVersionOption,
};
constexpr tamil::base::Usage kUsage = {
    .program = "build_dictionary",
    .synopsis = "usage: build_dictionary [--check] LEXICON_DIR WORDS_DAT\n",
    .description =
    "Writes the root dictionary WORDS_DAT from the .tsv sources in LEXICON_DIR\n"
    "and prints its size by category and the verb round-trip check.\n",
    .epilogue =
    "exit status: 0 done (with --check: WORDS_DAT is up to date), 1 a source or\n"
    "file error (with --check: WORDS_DAT is stale), 2 a usage error\n",
    .min_operands = 2,
    .max_operands = 2};

}  // namespace

int main(int argc, char** argv) {
  using namespace tamil::dictionary;
  bool check = false;
  std::vector<std::string> operands;
  if (auto stop = tamil::base::parse_command_line(
          kUsage, kOptions, argc, argv, operands, [&](int, const std::string&) {
            check = true;  // the only option of our own
            return std::optional<std::string>();
          }))
    return *stop;
  const std::string dir = operands[0], out = operands[1];
  Sources sources;
  if (tamil::Status s = read_sources(dir, sources); !s.ok()) {
    std::fprintf(stderr, "build_dictionary: %s\n", s.message().c_str());
    return 1;
  }
  BuildResult r = build_dictionary(sources);
  const std::string text = dictionary_text(r.entries);

  std::printf("entries: %zu\n", r.entries.size());
  for (const auto& [category, n] : count_by_category(r.entries))
    std::printf("  %-6s %d\n", category.c_str(), n);
  for (const std::string& note : r.notes) std::printf("note: %s\n", note.c_str());
  print_failures(r, FailureKind::kShadowed, "verbs shadowed by another root");
  print_failures(r, FailureKind::kHomonym, "stems decided by another entry of the same root");
  print_failures(r, FailureKind::kTable, "stems the class table cannot lead back (the table's own)");

  const std::size_t slash = out.rfind('/');
  const std::string classes_out =
      (slash == std::string::npos ? std::string() : out.substr(0, slash + 1)) + "wordclass.dat";
  const std::string classes = word_class_text(sources);
  if (check) {
    for (const auto& [path, want] : {std::pair{out, text}, std::pair{classes_out, classes}}) {
      std::string current;
      if (tamil::Status s = tamil::base::read_file(path, current); !s.ok() || current != want) {
        std::fprintf(stderr, "build_dictionary: %s is stale: rebuild it from %s\n", path.c_str(),
                     dir.c_str());
        return 1;
      }
    }
    return 0;
  }
  for (const auto& [path, want] : {std::pair{out, text}, std::pair{classes_out, classes}}) {
    if (tamil::Status s = tamil::base::write_file(path, want); !s.ok()) {
      std::fprintf(stderr, "build_dictionary: %s\n", s.message().c_str());
      return 1;
    }
  }
  return 0;
}
