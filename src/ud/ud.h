// The UD view of the analyser: UPOS, FEATS and LEMMA as Universal
// Dependencies writes Tamil, for a whole line at a time. Public interface of
// src/ud/; the other headers of the folder are internal.
//
// A line goes: pieces (UTF-8 characters kept whole) -> analyser -> word
// classes of roots -> features of the analysis -> guesser for words the
// rules leave "nul" -> context rules over the line.
#ifndef TAMIL_UD_UD_H_
#define TAMIL_UD_UD_H_

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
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

  // Adds the class of `root` under `category`, replacing the one it had.
  void add(std::string_view root, std::string_view category, WordClass c);
  const WordClass* find(std::string_view root, std::string_view category) const;
  // The class of the root under any category, the first one added.
  const WordClass* find(std::string_view root) const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string root, category;
    WordClass value;
  };
  // Open addressing over a power of two of slots, each the index of an
  // entry and bits of its hash: every new word of the view asks for a few
  // classes, mostly of roots that have none, which one read of the slots
  // tells without touching an entry.
  class Index {
   public:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    template <class Same>
    std::uint32_t find(std::uint64_t h, Same same) const {
      if (slots_.empty()) return kNone;
      const auto check = static_cast<std::uint32_t>(h >> 32);
      for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
        const Slot& s = slots_[i];
        if (s.entry == kNone) return kNone;
        if (s.check == check && same(s.entry)) return s.entry;
      }
    }
    // Adds `entry` under `h` (whose entry find() missed).
    void add(std::uint64_t h, std::uint32_t entry) {
      if (2 * (used_ + 1) > slots_.size()) reserve(used_ + 1);
      place({static_cast<std::uint32_t>(h >> 32), entry, static_cast<std::uint32_t>(h)});
      ++used_;
    }
    void reserve(std::size_t n) {
      std::size_t size = 64;
      while (size < 2 * n) size *= 2;
      if (size <= slots_.size()) return;
      std::vector<Slot> old = std::move(slots_);
      slots_.assign(size, Slot());
      mask_ = size - 1;
      for (const Slot& s : old)
        if (s.entry != kNone) place(s);
    }

   private:
    struct Slot {
      std::uint32_t check = 0;
      std::uint32_t entry = kNone;
      std::uint32_t home = 0;  // the low bits of the hash, for growing
    };
    void place(const Slot& s) {
      std::size_t i = s.home & mask_;
      while (slots_[i].entry != kNone) i = (i + 1) & mask_;
      slots_[i] = s;
    }
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
  };
  std::vector<Entry> entries_;  // in the order added
  Index by_key_;                // root and category
  Index by_root_;               // root -> its first entry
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
// The same, remembered by each thread: running text repeats its roots and
// lemmas, and converting one costs more than writing its row. Valid until
// the thread's next call.
const std::string& remembered_tamil(std::string_view roman);

// Text a writer keeps beside a remembered word (its row from FORM on),
// made the first time the word is written and copied after that. A row of
// common length is held in the struct itself, so that reading it touches
// the memory of the remembered word and nothing else.
struct Rendered {
  // Which writer made the text, and for which variant of its output; kNone
  // when none did. A writer with another kind makes the text anew.
  enum Kind : unsigned char {
    kNone, kConllu, kConlluTranslit, kTsv, kTsvTamil, kJsonl, kJsonlTamil,
  };
  Kind kind = kNone;
  std::size_t split = 0;  // where the rest of the row after FORM begins

  // FORM as the writer writes it, then the rest of the row.
  std::string_view text() const {
    return size_ <= kRoom ? std::string_view(room_, size_) : std::string_view(more_);
  }
  // The most bytes copy_to() writes beyond the text it copies. The room
  // and the fields before it fill three cache lines (192 bytes), the lines
  // a look-up fetches ahead: a copy of the whole room reads no other.
  static constexpr std::size_t kCopySlack = 172;
  // Copies the text to `to` and returns the end of the copy. A text held in
  // the struct is copied with all the room it may take, a copy of fixed
  // length being cheaper than one of the text's: up to kCopySlack bytes
  // after the end are overwritten too.
  char* copy_to(char* to) const {
    if (size_ <= kRoom) {
      std::memcpy(to, room_, kRoom);
      return to + size_;
    }
    std::memcpy(to, more_.data(), more_.size());
    return to + more_.size();
  }
  void assign(Kind k, std::string_view row, std::size_t rest_at) {
    kind = kNone;  // until made whole
    if (row.size() <= kRoom) {
      std::memcpy(room_, row.data(), row.size());
      size_ = static_cast<std::uint32_t>(row.size());
      more_ = std::string();
    } else {
      size_ = kRoom + 1;
      more_.assign(row);
    }
    split = rest_at;
    kind = k;
  }

 private:
  static constexpr std::uint32_t kRoom = kCopySlack;
  std::uint32_t size_ = 0;  // of room_; kRoom + 1: the text is more_
  char room_[kRoom] = {};
  std::string more_;
};

// One line of the view as the writers read it: each word is the one the
// view remembers for its token, or the line's own where the context rules
// changed it (or the view remembers nothing). Valid until the view's next
// line.
class Line {
 public:
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // The word, whose form and space_after are left unset: see below.
  const Word& word(std::size_t i) const { return *items_[i].word; }
  // FORM in the output script.
  std::string_view form(std::size_t i) const { return items_[i].form; }
  bool space_after(std::size_t i) const { return items_[i].space_after; }
  // True when the analyser's reading of the word is "nul".
  bool nul(std::size_t i) const { return items_[i].nul; }
  // True when the word's token begins with a letter A-Z or a-z.
  bool letter_first(std::size_t i) const { return items_[i].letter_first; }
  // True when known_form(i) is the word's romanized token itself.
  bool known_form_roman(std::size_t i) const { return items_[i].known_form_roman; }
  // The text a writer keeps with the remembered word; null for a word of
  // the line's own, which the writer renders each time.
  Rendered* rendered(std::size_t i) const { return items_[i].rendered; }
  // The FORM the remembered word's text was made with (the line's word may
  // keep its own bytes instead: a word of Tamil text).
  std::string_view known_form(std::size_t i) const { return items_[i].known_form; }
  // The line in the script of the forms.
  const std::string& text() const { return text_; }
  // True when the text is a CoNLL-U field as it stands (see plain_field);
  // false when that is not known.
  bool text_plain() const { return text_plain_; }
  // How many words' tokens begin with a letter (see letter_first), and
  // how many of those are "nul" (see nul): counted as the line is made.
  std::size_t letter_words() const { return letter_words_; }
  std::size_t nul_letter_words() const { return nul_letter_words_; }

 private:
  friend class View;
  struct Item {
    const Word* word;
    Rendered* rendered;
    std::string_view form;
    std::string_view known_form;
    // What the view keeps of the word while it reads the line: the known
    // word of its token (View::Known), the token's bytes in the line, and
    // whether a context rule could change it.
    const void* known;
    std::size_t begin, end;
    bool may_change;
    bool space_after;
    bool nul;
    bool letter_first;
    bool known_form_roman;
  };
  std::vector<Item> items_;
  std::string text_;
  bool text_plain_ = false;
  std::size_t letter_words_ = 0, nul_letter_words_ = 0;
};

// Appends word `i` of `line` as a writer writes it: `form(out, FORM)`,
// then `rest(out, word, kind)`, where `kind_of(FORM)` names the variant of
// the row. A remembered word's text is made once and copied after that.
template <class KindOf, class Form, class Rest>
void append_word(std::string& out, const Line& line, std::size_t i, KindOf kind_of, Form form,
                 Rest rest) {
  const Word& w = line.word(i);
  const std::string_view f = line.form(i);
  const Rendered::Kind kind = kind_of(f);
  Rendered* r = line.rendered(i);
  if (r == nullptr) {
    form(out, f);
    rest(out, w, kind);
    return;
  }
  const std::string_view known = line.known_form(i);
  const bool same_form = (f.data() == known.data() && f.size() == known.size()) || f == known;
  const Rendered::Kind known_kind = same_form ? kind : kind_of(known);
  if (r->kind != known_kind) {
    thread_local std::string row;  // the row is made here, then kept in r
    row.clear();
    form(row, known);
    const std::size_t split = row.size();
    rest(row, w, known_kind);
    r->assign(known_kind, row, split);
  }
  const std::string_view text = r->text();
  if (same_form) {
    out.append(text);
    return;
  }
  form(out, f);
  if (kind == known_kind) out.append(text.substr(r->split));
  else rest(out, w, kind);
}

class View {
 public:
  // `lexicon` and `classes` must outlive the view.
  View(const Lexicon& lexicon, const WordClasses& classes, Script script);
  ~View();

  // Tokenises and analyses `line` (romanized, or UTF-8 Tamil, which is
  // romanized first) and fills every field of its words.
  Sentence analyse_line(Analyser& analyser, std::string_view line) const;
  // The same into `s`, whose words are reused (a caller keeps one Sentence
  // for all its lines).
  void analyse_line(Analyser& analyser, std::string_view line, Sentence& s) const;
  // The same as a Line, without copying remembered words.
  void analyse_line(Analyser& analyser, std::string_view line, Line& out) const;

  // The analysis of one given token (a word of tokenised input): the
  // analyser's reading of the whole token, its FORM in the output script.
  Word analyse_token(Analyser& analyser, std::string_view token) const;

  // Fills lemma, upos and feats of `words` (roman and analysis set), the
  // context rules looking over all of them.
  void annotate(std::vector<Word>& words) const;

  // Whether the view remembers tokens' words from line to line (default
  // yes); without, every line is analysed afresh.
  void set_remember(bool remember) { remember_ = remember; }
  // Whether a Line gets its text and its words' space_after (default yes);
  // a writer that reads neither saves making them.
  void set_line_text(bool on) { line_text_ = on; }
  // Whether the view's memo is left to the process when the view is
  // destroyed (default no): for a program that ends right after, where
  // freeing each remembered word would only cost time.
  void set_left_at_exit(bool on) { left_at_exit_ = on; }
  // Whether words are annotated from remembered annotations of the same
  // tags and word class (default yes); off, each word is annotated in
  // full. The result is the same.
  void set_annotation_memo(bool on);

  Script script() const { return script_; }

 private:
  void annotate_word(Word& w) const;
  struct AnnotationMemo;  // annotate.cpp
  bool annotation_memo_ = true;
  mutable std::shared_ptr<AnnotationMemo> memo_;

  // What the context rules ask of a word (annotate.cpp): bits that depend
  // on the word alone.
  using Marks = std::uint16_t;
  static Marks marks_of(const Word& w);
  // True when the trigger of a context rule holds of the word of `marks`.
  static bool triggers_rule(Marks marks);
  // True when the word of `marks` could be read as a form of an auxiliary
  // right after an infinitive: then only auxiliary_form() tells.
  static bool may_be_auxiliary(Marks marks);
  // True when a word of `marks` is an infinitive, after which a word that
  // is also a form of an auxiliary is read as that form.
  static bool before_auxiliary(Marks marks);
  // True when the noun or adjective `w` is also a form of an auxiliary
  // (the verb analyser runs on it).
  bool auxiliary_form(const Word& w) const;

  // The words the context rules read, by pointer, with their marks (kept
  // up to date as the rules change a word). A word a rule changes is made
  // writable first: the one in `own`, else a copy in `copies`.
  struct Window {
    std::vector<const Word*> at;
    std::vector<Marks> marks;
    std::vector<Word*> own;
    std::vector<Word> copies;  // as many as `at`
    Word& take(std::size_t i) {
      if (own[i] == nullptr) {
        copies[i] = *at[i];
        own[i] = &copies[i];
        at[i] = own[i];
      }
      return *own[i];
    }
  };
  // The context rules on words[first, last) of the window; the words
  // around are read, never changed.
  void apply_context(Window& words, std::size_t first, std::size_t last) const;

  // A token's word before the context rules, remembered by the token, and
  // the memo of them with room reused from line to line (line.cpp).
  struct Known;
  struct Scratch;
  enum Source { kRomanLine, kLatinInTamilLine, kTamilText, kOtherChar, kSources };

  // The known word of `token`, remembered or (memo full or off) the line's
  // own.
  const Known& known(Analyser& analyser, Source source, std::string_view token,
                     bool& remembered) const;
  // The same for a token the memo does not hold (`h` its hash): added to
  // it while there is room.
  const Known& learn(Analyser& analyser, Source source, std::string_view token, std::uint64_t h,
                     bool& remembered) const;
  void fill(Known& k, Analyser& analyser, Source source, std::string_view token) const;

  bool remember_ = true;
  bool line_text_ = true;
  bool left_at_exit_ = false;
  mutable std::unique_ptr<Scratch> scratch_;
  Scratch& scratch() const;

  const Lexicon& lexicon_;
  const WordClasses& classes_;
  Script script_;
};

}  // namespace tamil::ud

#endif  // TAMIL_UD_UD_H_
