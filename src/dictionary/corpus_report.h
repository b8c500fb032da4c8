// Measuring the analyser with a dictionary on a treebank: coverage (share
// of word tokens not "nul") and lemma accuracy (share whose root equals the
// gold lemma), overall and by gold part of speech, with the commonest misses.
//
// The corpus is a TSV file with a header line naming at least the columns
// form, lemma, upos and mwt. Word tokens are the rows whose mwt is "no" or
// "whole" (the surface tokens the analyser sees) and whose upos is not
// PUNCT. On a "whole" row the lemma and upos join the parts' values with
// "+"; the first part (the word that carries the content) is the gold one.
#ifndef TAMIL_DICTIONARY_CORPUS_REPORT_H_
#define TAMIL_DICTIONARY_CORPUS_REPORT_H_

#include <map>
#include <string>
#include <vector>

#include "analyser/lexicon/dictionary.h"
#include "analyser/analyser.h"

namespace tamil::dictionary {

struct CorpusToken {
  std::string form;
  std::string lemma;  // gold lemma
  std::string upos;   // gold part of speech
};

// Reads the word tokens of a corpus file's text. `name` is used in messages.
Status parse_corpus(const std::string& name, const std::string& text,
                    std::vector<CorpusToken>& out);

// The word tokens of plain text (no gold lemma or part of speech): on a
// line holding UTF-8 Tamil, the words written in Tamil letters (each run of
// them romanized; Latin words, numbers and markup between them are not
// Tamil words and are left out); on a romanized line, every token that
// begins with a letter.
Status text_tokens(const std::string& name, const std::string& text,
                   std::vector<CorpusToken>& out);

struct Tally {
  int tokens = 0;
  int covered = 0;  // analysis not "nul"
  int correct = 0;  // root equals the gold lemma
};

struct Report {
  Tally all;
  std::map<std::string, Tally> by_pos;
  // (count, text), commonest first, at most `top` of each.
  std::vector<std::pair<int, std::string>> nul_words;    // "form"
  std::vector<std::pair<int, std::string>> wrong_roots;  // "root (gold lemma; e.g. form)"
};

// Analyses each token's form as a line of its own and takes the analysis
// of its first token.
Report measure(const std::vector<CorpusToken>& tokens, Analyser& analyser, int top = 30);

// The report as printed by corpus_report; for plain text, coverage only.
std::string format_report(const Report& report, bool coverage_only = false);

}  // namespace tamil::dictionary

#endif  // TAMIL_DICTIONARY_CORPUS_REPORT_H_
