// corpus_report: runs the analyser with a dictionary over a treebank file
// and prints coverage, lemma accuracy and the commonest misses.
//
//   corpus_report WORDS_DAT CORPUS_TSV
//
// Exit status: 0 done, 1 a file cannot be read or is malformed, 2 usage.
#include <cstdio>
#include <string>
#include <vector>

#include "analyser/lexicon/dictionary.h"
#include "dictionary/corpus_report.h"
#include "base/files.h"

int main(int argc, char** argv) {
  using namespace tamil::dictionary;
  if (argc != 3) {
    std::fprintf(stderr, "usage: corpus_report WORDS_DAT CORPUS_TSV\n");
    return 2;
  }
  tamil::RecordStore store(tamil::kAnalysisRecordKinds);
  std::string warning;
  if (tamil::Status s = tamil::load_dictionary(argv[1], store, &warning); !s.ok()) {
    std::fprintf(stderr, "corpus_report: %s\n", s.message().c_str());
    return 1;
  }
  if (!warning.empty()) std::fprintf(stderr, "corpus_report: %s\n", warning.c_str());
  std::string text;
  std::vector<CorpusToken> tokens;
  tamil::Status s = tamil::base::read_file(argv[2], text);
  if (s.ok()) s = parse_corpus(argv[2], text, tokens);
  if (!s.ok()) {
    std::fprintf(stderr, "corpus_report: %s\n", s.message().c_str());
    return 1;
  }
  tamil::Analyser analyser(store.lexicon);
  std::fputs(format_report(measure(tokens, analyser)).c_str(), stdout);
  return 0;
}
