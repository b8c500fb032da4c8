// The texts of the data files the tagger's viewers show, built from the
// program's own tables so that they cannot drift from what it does:
// "tag.dat" (the tag inventory), "tagtable.tam" (the romanization with each
// letter in glyph bytes) and "examples.dat" (the example inputs of the
// prompt with their analyses).
//
// Regenerate the shipped files after a change to the analyser, the
// dictionary or the display conversion with
//     cmake --build build --target tagger_data
// (a test fails while they are stale).
#ifndef TAMIL_APPS_TAGGER_VIEWER_DATA_H_
#define TAMIL_APPS_TAGGER_VIEWER_DATA_H_

#include <string>
#include <string_view>
#include <vector>

#include "analyser/analyser.h"

namespace tamil {

// The example lines of the prompt, in the order it names them.
const std::vector<std::string_view>& example_inputs();

// The text of "tagtable.tam": vowels, consonants and Grantha letters, each
// spelling followed by its glyph bytes (as toscript writes them).
std::string tagtable_text();

// The text of "tag.dat": every tag of the tag inventory with its gloss, by
// group.
std::string tag_list_text();

// The text of "examples.dat": every example input, its Tamil form and its
// analysis list in the record text form (one analysis per row).
std::string examples_text(Analyser& analyser);

}  // namespace tamil

#endif  // TAMIL_APPS_TAGGER_VIEWER_DATA_H_
