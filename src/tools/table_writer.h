// What the three writers share: every request of the engine is answered
// from a table of forms built at compile time, one fixed-size entry per
// (consonant code, action), so writing a syllable is one short copy.
#ifndef TAMIL_TOOLS_TABLE_WRITER_H_
#define TAMIL_TOOLS_TABLE_WRITER_H_

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "tools/consonants.h"
#include "tools/engine.h"
#include "tools/stream.h"

namespace tamil::tools {

// The forms a writer gives one consonant; compose() makes the actions of
// them.
struct ConsonantForms {
  Form syllable[kSyllableVowels];  // by Vowel, kA..kAu
  Form ligature_i, ligature_ii;    // used for T, d and D only
  Form pure;
  Form pure_blank;  // the pure form with the blank after it
};

// The actions of row `r` (consonant `code`, 0 for none): T and d take
// their ligatures for a small i or ii, T and D for a capital I; ei and oi
// are the e and o syllables followed by `pure_y`.
constexpr void compose(FormTable& t, std::size_t r, char code, const ConsonantForms& f,
                       const Form& pure_y) {
  auto syllable = [&f](Vowel v) { return f.syllable[static_cast<int>(v)]; };
  const bool small_ligatures = code == 'T' || code == 'd';
  const bool capital_ligature = code == 'T' || code == 'D';
  Form* row = t.consonant[r];
  for (std::size_t v = 0; v < kSyllableVowels; ++v) row[v] = f.syllable[v];
  row[static_cast<int>(Action::kSmallI)] = small_ligatures ? f.ligature_i : syllable(Vowel::kI);
  row[static_cast<int>(Action::kSmallIi)] =
      small_ligatures ? f.ligature_ii : syllable(Vowel::kIi);
  row[static_cast<int>(Action::kCapitalI)] =
      capital_ligature ? f.ligature_ii : syllable(Vowel::kIi);
  row[static_cast<int>(Action::kEi)] = join(syllable(Vowel::kE), pure_y);
  row[static_cast<int>(Action::kOi)] = join(syllable(Vowel::kO), pure_y);
  row[static_cast<int>(Action::kPure)] = f.pure;
  row[static_cast<int>(Action::kPureBlank)] = f.pure_blank;
}

// The consonant actions of every row from `row_forms(r)`, which gives the
// ConsonantForms of row r (the independent vowels are left to the caller).
template <class RowForms>
constexpr FormTable compose_rows(RowForms row_forms);

// The row of `code` (0 for a code without a letter).
constexpr std::size_t row_of(char code) { return kConsonantRow[static_cast<unsigned char>(code)]; }

// The consonant of row `r`, or nullptr for row 0.
constexpr const Consonant* consonant_of_row(std::size_t r) {
  return r == 0 ? nullptr : &kConsonants[r - 1];
}

template <class RowForms>
constexpr FormTable compose_rows(RowForms row_forms) {
  FormTable t{};
  const Form pure_y = row_forms(row_of('y')).pure;
  for (std::size_t r = 0; r < kConsonantRows; ++r) {
    const Consonant* c = consonant_of_row(r);
    compose(t, r, c ? c->code : '\0', row_forms(r), pure_y);
  }
  return t;
}

// A writer that answers every request from its FormTable and copies
// non-letters unchanged; nothing at the start or the end.
class TableWriter {
 public:
  TableWriter(Output& out, const FormTable& forms) : out_(out), forms_(forms) {}

  static constexpr bool kCopiesNonletters = true;
  static constexpr const Form* blank_form() { return nullptr; }

  Output& output() { return out_; }
  const FormTable& forms() const { return forms_; }
  void start() {}
  void finish() {}

  void nonletters(std::string_view run) { out_.strout(run); }
  void end_nonletters(Input&) {}

 protected:
  Output& out_;
  const FormTable& forms_;
};

}  // namespace tamil::tools

#endif  // TAMIL_TOOLS_TABLE_WRITER_H_
