// corpus_report: runs the analyser with a dictionary over a treebank file
// and prints coverage, lemma accuracy and the commonest misses; over a plain
// text file (--text), coverage and the commonest "nul" words.
//
//   corpus_report [--rules original|extended] [--text] WORDS_DAT FILE
//
// Exit status: 0 done, 1 a file cannot be read or is malformed, 2 usage.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analyser/analyser.h"
#include "analyser/lexicon/dictionary.h"
#include "dictionary/corpus_report.h"
#include "base/files.h"

namespace {

constexpr const char kUsage[] =
    "usage: corpus_report [--rules original|extended] [--text] WORDS_DAT FILE\n"
    "  FILE is a treebank TSV (columns form, lemma, upos, mwt), or with --text\n"
    "  plain text (coverage only). Rules: original (default) or extended.\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace tamil::dictionary;
  tamil::RuleSet rules = tamil::RuleSet::kOriginal;
  bool plain_text = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--text") {
      plain_text = true;
    } else if (a == "--rules" || a.starts_with("--rules=")) {
      std::string value;
      if (a == "--rules") {
        if (++i == argc) {
          std::fprintf(stderr, "corpus_report: --rules needs a value\n%s", kUsage);
          return 2;
        }
        value = argv[i];
      } else {
        value = a.substr(std::strlen("--rules="));
      }
      auto r = tamil::parse_rule_set(value);
      if (!r) {
        std::fprintf(stderr, "corpus_report: unknown rule set '%s'\n%s", value.c_str(), kUsage);
        return 2;
      }
      rules = *r;
    } else if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "corpus_report: unknown option '%s'\n%s", a.c_str(), kUsage);
      return 2;
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  tamil::RecordStore store(tamil::kAnalysisRecordKinds);
  std::string warning;
  if (tamil::Status s = tamil::load_dictionary(files[0], store, &warning); !s.ok()) {
    std::fprintf(stderr, "corpus_report: %s\n", s.message().c_str());
    return 1;
  }
  if (!warning.empty()) std::fprintf(stderr, "corpus_report: %s\n", warning.c_str());
  std::string text;
  std::vector<CorpusToken> tokens;
  tamil::Status s = tamil::base::read_file(files[1], text);
  if (s.ok())
    s = plain_text ? text_tokens(files[1], text, tokens) : parse_corpus(files[1], text, tokens);
  if (!s.ok()) {
    std::fprintf(stderr, "corpus_report: %s\n", s.message().c_str());
    return 1;
  }
  tamil::Analyser analyser = tamil::make_analyser(store.lexicon, rules);
  std::fputs(format_report(measure(tokens, analyser), plain_text).c_str(), stdout);
  return 0;
}
