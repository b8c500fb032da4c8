// The UD view of the analyser: UPOS, FEATS and LEMMA as Universal
// Dependencies writes Tamil, for a whole line at a time. Public interface of
// src/ud/; the other headers of the folder are internal.
//
// A line goes: pieces (UTF-8 characters kept whole) -> analyser -> word
// classes of roots -> features of the analysis -> guesser for words the
// rules leave "nul" -> context rules over the line.
#ifndef TAMIL_UD_UD_H_
#define TAMIL_UD_UD_H_

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analyser/analyser.h"

namespace tamil::ud {

enum class Script { kRoman, kTamil };

// What the dictionary sources say about a root beyond its category: its
// UPOS, the features the root itself carries (a pronoun's person and
// number), and its lemma where UD writes another one.
struct WordClass {
  std::string upos;
  std::string feats;
  std::string lemma;
};

// The word classes of roots, keyed by root and lexicon category; read from
// the side file that build_dictionary writes beside words.dat.
class WordClasses {
 public:
  // Lines "root<TAB>category<TAB>UPOS<TAB>FEATS<TAB>LEMMA" (FEATS and
  // LEMMA may be empty); "#" lines are comments. `name` is used in
  // messages.
  static std::optional<WordClasses> parse(std::string_view text, const std::string& name,
                                          std::string& error);
  // Reads `path`; a missing file gives no classes and no error.
  static std::optional<WordClasses> load(const std::string& path, std::string& error);

  void add(std::string_view root, std::string_view category, WordClass c);
  const WordClass* find(std::string_view root, std::string_view category) const;
  // The class of the root under any category, the first one added.
  const WordClass* find(std::string_view root) const;
  std::size_t size() const { return by_key_.size(); }

 private:
  std::unordered_map<std::string, WordClass> by_key_;   // root TAB category
  std::unordered_map<std::string, std::string> by_root_;  // root -> first key
};

// One syntactic word of the view.
struct Word {
  std::string roman;       // as analysed, romanized
  std::string form;        // FORM in the output script
  Analysis analysis;       // the analyser's reading; "nul" stays "nul"
  std::string lemma;       // romanized
  std::string upos;
  std::string feats;       // "A=x|B=y" sorted, empty when none
  bool guessed = false;    // the rules left it "nul"; the view guessed
  bool foreign = false;    // Latin letters that are not romanized Tamil
  bool space_after = true;
};

// One line of input in the view.
struct Sentence {
  std::string text;  // the line in the script of the forms
  std::vector<Word> words;
};

// A guessed reading for a word the rules do not account for.
struct Guess {
  std::string primary;
  std::string root;
  std::vector<std::string> tags;
};

// The likeliest reading of an unaccounted romanized word, from the longest
// ending the analyser's own output knows; a bare noun when no ending fits.
Guess guess(std::string_view roman);

// True when the rules do not account for `analysis` and a UD view of it
// is only a guess; a spell checker must not take such a word as correct.
bool only_guessed(const Analysis& analysis);

// Romanized text in Unicode Tamil; the text itself when the display
// conversion refuses it.
std::string to_tamil(std::string_view roman);

class View {
 public:
  // `lexicon` and `classes` must outlive the view.
  View(const Lexicon& lexicon, const WordClasses& classes, Script script)
      : lexicon_(lexicon), classes_(classes), script_(script) {}

  // Tokenises and analyses `line` (romanized, or UTF-8 Tamil, which is
  // romanized first) and fills every field of its words.
  Sentence analyse_line(Analyser& analyser, std::string_view line) const;
  // The same into `s`, whose words are reused (a caller keeps one Sentence
  // for all its lines).
  void analyse_line(Analyser& analyser, std::string_view line, Sentence& s) const;

  // The analysis of one given token (a word of tokenised input): the
  // analyser's reading of the whole token, its FORM in the output script.
  Word analyse_token(Analyser& analyser, std::string_view token) const;

  // Fills lemma, upos and feats of `words` (roman and analysis set), the
  // context rules looking over all of them.
  void annotate(std::vector<Word>& words) const;

  Script script() const { return script_; }

 private:
  void annotate_word(Word& w) const;

  void apply_context(std::vector<Word>& words) const;

  // A token's word before the context rules, remembered by the token (its
  // analysis depends on nothing else), apart for lines with Tamil letters
  // (where every Latin word is foreign).
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  static constexpr std::size_t kMemoEntries = 1 << 16;
  mutable std::unordered_map<std::string, Word, StringHash, std::equal_to<>> known_[2];

  const Lexicon& lexicon_;
  const WordClasses& classes_;
  Script script_;
};

}  // namespace tamil::ud

#endif  // TAMIL_UD_UD_H_
