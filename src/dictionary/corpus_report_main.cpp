// corpus_report: runs the analyser with a dictionary over a treebank file
// and prints coverage, lemma accuracy and the commonest misses; over a plain
// text file (--text), coverage and the commonest "nul" words.
//
//   corpus_report [--rules original|extended] [--text] WORDS_DAT FILE
//
// Exit status: 0 done, 1 a file cannot be read or is malformed, 2 usage.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "analyser/analyser.h"
#include "analyser/lexicon/dictionary.h"
#include "dictionary/corpus_report.h"
#include "base/files.h"
#include "base/options.h"

namespace {

// These ids tie the option table to the callback in main, which tells the options apart by them.
constexpr int kRules = 'r', kText = 't';
constexpr tamil::base::Option kOptions[] = {
    {kRules, "rules", "SET", "original (default) or extended"},
    {kText, "text", "", "FILE is plain text: coverage and the commonest \"nul\" words only"},
    tamil::base::kHelpOption,
    tamil::base::kVersionOption,
};
// Both operand limits are 2 because main reads files[0] as the dictionary and files[1] as the text
// to measure.
constexpr tamil::base::Usage kUsage = {
    .program = "corpus_report",
    .synopsis = "usage: corpus_report [--rules original|extended] [--text] WORDS_DAT FILE\n",
    .description =
        "Runs the analyser with the dictionary WORDS_DAT over FILE, a treebank TSV\n"
        "(columns form, lemma, upos, mwt), and prints coverage, lemma accuracy and\n"
        "the commonest misses; with --text FILE is plain text.\n",
    .epilogue = "exit status: 0 done, 1 a file cannot be read or is malformed, 2 usage\n",
    .min_operands = 2,
    .max_operands = 2};

}  // namespace

int main(int argc, char** argv) {
  using namespace tamil::dictionary;
  tamil::RuleSet rules = tamil::RuleSet::kOriginal;
  bool plain_text = false;
  std::vector<std::string> files;
  // Returns a message when the value is refused and nullopt when it is accepted. Whatever is not
  // kText is handled as --rules, so a further option passed to this callback needs its own branch
  // before parse_rule_set.
  auto option = [&](int id, const std::string& value) -> std::optional<std::string> {
    if (id == kText) {
      plain_text = true;
      return std::nullopt;
    }
    std::optional<tamil::RuleSet> r = tamil::parse_rule_set(value);
    if (!r) return "unknown rule set '" + value + "' (original or extended)";
    rules = *r;
    return std::nullopt;
  };
  // A value here is the exit status to end with; without one, the options and operands are set and
  // the run goes on.
  if (auto stop = tamil::base::parse_command_line(kUsage, kOptions, argc, argv, files, option))
    return *stop;
  tamil::RecordStore store(tamil::kAnalysisRecordKinds);
  std::string warning;
  if (tamil::Status s = tamil::load_dictionary(files[0], store, &warning); !s.ok()) {
    tamil::base::report(kUsage.program, s);
    return 1;
  }
  // A warning goes to stderr and does not end the run, so the report on stdout stays free of it.
  if (!warning.empty()) std::fprintf(stderr, "corpus_report: %s\n", warning.c_str());
  std::string text;
  std::vector<CorpusToken> tokens;
  tamil::Status s = tamil::base::read_file(files[1], text);
  // The text is parsed only if it could be read, so s holds whichever error came first and one
  // check below serves both steps. The file name is passed along for the messages.
  if (s.ok())
    s = plain_text ? text_tokens(files[1], text, tokens) : parse_corpus(files[1], text, tokens);
  if (!s.ok()) {
    tamil::base::report(kUsage.program, s);
    return 1;
  }
  // Made only after load_dictionary has filled the store, whose lexicon it is given.
  tamil::Analyser analyser = tamil::make_analyser(store.lexicon, rules);
  // The --text flag picks the parser above and also the short report here; the two must agree,
  // since text_tokens supplies no gold values. The lists keep measure's default length of 30.
  std::fputs(format_report(measure(tokens, analyser), plain_text).c_str(), stdout);
  return 0;
}
