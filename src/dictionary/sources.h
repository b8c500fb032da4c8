// The editable sources of the root dictionary: one TSV file per category
// under data/lexicon/, plus two files that steer the build.
//
// A source file is UTF-8/ASCII text. Lines starting with "#" and blank lines
// are comments. The first other line is the header naming the columns,
// separated by tabs. "root" is required; "category" and "class" are
// optional; any other column is a note for the reader and is ignored. A row
// without a category takes the file's name ("tr.tsv" gives "tr").
//
// The word class of the UD view: the optional columns "upos", "feats" and
// "lemma" (the root's UPOS, its own features, its lemma where UD writes
// another one), or for rows without them section markers, the comment
// lines "#! upos=PROPN" and "#! feats=Gender=Com|Polite=Form", which hold
// for the rows below them until the next marker of their kind ("#! upos="
// ends the section).
//
// Two file names are special:
//   withheld.tsv  root [category] reason: entries left out of the dictionary
//                 whatever source lists them (inflected forms, words that
//                 hide a commoner root); an empty category withholds all.
//   first.tsv     root category [class]: that entry comes first among the
//                 root's entries (the commoner reading); an empty class
//                 matches every class.
#ifndef TAMIL_DICTIONARY_SOURCES_H_
#define TAMIL_DICTIONARY_SOURCES_H_

#include <string>
#include <vector>

#include "analyser/lexicon/dictionary.h"
#include "analyser/lexicon/lexicon.h"

namespace tamil::dictionary {

// An entry with the place it came from, for messages.
struct SourceEntry {
  OwnedEntry entry;
  std::string upos, feats, lemma;  // the word class; empty when none
  std::string file;  // file name without directory
  int line = 0;
};

// A key of withheld.tsv and first.tsv. An empty category or class matches
// every category or class of the root.
struct RootCategory {
  std::string root;
  std::string category;
  std::string cls;
};

struct Sources {
  std::vector<SourceEntry> entries;  // in file-name order, then line order
  std::vector<RootCategory> withheld;
  std::vector<RootCategory> first;
};

// The word-class side file of the dictionary (wordclass.dat): one line
// "root TAB category TAB UPOS TAB FEATS TAB LEMMA" per source row with a
// word class, withheld rows included (the UD view looks words up by form
// too), in source order, each root and category once.
std::string word_class_text(const Sources& sources);

// Parses the text of one category file into `out`. `file` names it in
// messages and gives the default category. Fails on a missing header or
// root column, a row with more fields than the header, an empty root or
// category, or a field holding a blank, a quote or a backslash.
Status parse_source(const std::string& file, const std::string& text,
                    std::vector<SourceEntry>& out);

// Reads every *.tsv file of `dir`, in name order.
Status read_sources(const std::string& dir, Sources& out);

}  // namespace tamil::dictionary

#endif  // TAMIL_DICTIONARY_SOURCES_H_
