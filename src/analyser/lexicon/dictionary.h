// The dictionary file "words.dat": loading it into a record store at
// start-up and appending new entries to it.
#ifndef TAMIL_ANALYSER_LEXICON_DICTIONARY_H_
#define TAMIL_ANALYSER_LEXICON_DICTIONARY_H_

#include <string>

#include "analyser/lexicon/records.h"
#include "base/status.h"

namespace tamil {

using base::Status;

// Reads every line of `path` as one record of the store's program and
// appends it to its kind's sequence. Lines end at LF; every CR is dropped; a
// last line without LF is read; a Ctrl-Z that is the file's last byte ends
// the file. Fails on a file that cannot be read, an empty file, or the first
// malformed line, empty lines included (records before it stay); the
// message names the file and line: "words.dat:17: expected '(' after record
// kind (column 5)". The one exception is a last line, after at least one
// record, that has no line end and stops where a well-formed record could
// go on (an append stopped midway leaves one): it is ignored, and
// `warning`, when given, receives a message naming the file and line.
Status load_dictionary(const std::string& path, RecordStore& store,
                       std::string* warning = nullptr);

// Puts the entry at the front of the lexicon, then appends its line, ended
// by CR LF, to the existing file `path` and flushes it to disk. An
// unterminated last line is ended with CR LF first, and a final Ctrl-Z or
// a last record cut off by an earlier append is written over, so the new
// record always starts a line of its own. All or nothing: when the write
// fails the file is put back as it was. Appends of several processes are
// serialised by an exclusive flock on the file. On failure the entry stays
// in memory and the error says why.
Status append_entry(const std::string& path, RecordStore& store, Entry entry);

}  // namespace tamil

#endif  // TAMIL_ANALYSER_LEXICON_DICTIONARY_H_
