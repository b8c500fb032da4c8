// Small lexicons for the verb rule tests.
#ifndef TAMIL_TESTS_ANALYSER_VERB_LEXICON_H_
#define TAMIL_TESTS_ANALYSER_VERB_LEXICON_H_

#include <initializer_list>
#include <memory>

#include "analyser/lexicon/lexicon.h"

namespace tamil::testing {

inline std::unique_ptr<Lexicon> make_lexicon(std::initializer_list<Entry> entries) {
  auto lex = std::make_unique<Lexicon>();
  for (const Entry& e : entries) lex->append(e);
  return lex;
}

// The verbs the worked examples of the verb rules use.
inline std::unique_ptr<Lexicon> verb_lexicon() {
  return make_lexicon({
      {"cey", "tr", "1"},
      {"col", "tr", "3a"},
      {"viTu", "tr", "4"},
      {"paar", "tr", "6"},
      {"keeL", "tr", "5c"},
      {"koL", "tr", "1a"},
      {"kaaN", "tr", "5a"},
      {"aaL", "tr", "1a"},
      {"taa", "tr", "2d"},
      {"peecu", "tr", "3"},
      {"vaa", "intr", "2d"},
      {"poo", "intr", "3b"},
      {"paTu", "intr", "4"},
      {"iru", "intr", "2"},
      {"aaku", "intr", "3b"},
      {"veeku", "intr", "2c"},
      {"ndooku", "intr", "2c"},
  });
}

}  // namespace tamil::testing

#endif  // TAMIL_TESTS_ANALYSER_VERB_LEXICON_H_
