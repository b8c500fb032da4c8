// Finding the words of a line of text, in Unicode Tamil or in the
// romanization, and deciding which of them are Tamil to be checked.
//
// A Tamil word is a run of letters of the Tamil block (digits and number
// signs excluded), with any zero-width joiner or non-joiner inside it.
// A Latin word is a run of the letters a-z and A-Z. A Latin word is read as
// romanized Tamil, and checked, only when all of these hold:
//  - it does not touch a digit or "_" (then it is part of a name or number);
//  - it reads letter by letter in the romanization, capitals only as the
//    letters T N L R and never first;
//  - it has the shape of a Tamil word: vowels standing alone only first,
//    only the clusters Tamil writes, no pulli first, and a last letter that
//    Tamil words end in (a vowel other than short e or o, or one of
//    N n m y r l L zh); its first letter is not ng or zh.
// Everything else (English, names in capitals, identifiers) is left alone.
#ifndef TAMIL_SPELL_WORDS_H_
#define TAMIL_SPELL_WORDS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tamil::spell {

enum class WordKind {
  kTamil,  // Unicode Tamil
  kRoman,  // romanized Tamil
  kOther,  // Latin letters that are not romanized Tamil: not checked
};

struct Word {
  std::string_view text;   // a view into the line
  std::size_t byte = 0;    // offset of its first byte in the line
  std::size_t column = 0;  // offset in code points (a byte that is not UTF-8 counts as one)
  WordKind kind = WordKind::kOther;
};

// The words of `line` in order.
std::vector<Word> find_words(std::string_view line);

// True when a Latin word (letters only) is romanized Tamil by the rule above.
bool is_romanized_tamil(std::string_view latin);

// The romanized form the analyser reads: a Tamil word romanized (joiners
// dropped), a romanized word as it is.
std::string analyser_form(const Word& word);
std::string analyser_form(std::string_view text, WordKind kind);

// A romanized word written in the script of `kind`: Unicode Tamil for
// kTamil (empty when the display conversion cannot write it), the word
// itself otherwise.
std::string in_script(std::string_view romanized, WordKind kind);

}  // namespace tamil::spell

#endif  // TAMIL_SPELL_WORDS_H_
