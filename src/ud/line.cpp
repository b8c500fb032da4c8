// A line of text in the UD view: pieces, tokens, analyses, forms, text.
#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>

#include "base/utf8.h"
#include "script/thamizh.h"
#include "ud/conllu.h"
#include "ud/text.h"
#include "ud/tokens.h"
#include "ud/ud.h"

namespace tamil::ud {

std::string to_tamil(std::string_view roman) {
  if (std::optional<std::string> glyphs = toscript(roman))
    return glyphs_to_unicode(*glyphs, GlyphSource::kDisplay);
  return std::string(roman);
}

namespace {

// A token with the bytes of the line it came from.
struct Spot {
  std::size_t begin, end;
};

// The fields a context rule changes first: most words it looked at differ
// there.
bool same_word(const Word& a, const Word& b) {
  return a.upos == b.upos && a.feats == b.feats && a.lemma == b.lemma &&
         a.guessed == b.guessed && a.foreign == b.foreign && a.roman == b.roman &&
         a.analysis == b.analysis;
}

// No lasting memory for a huge line.
constexpr std::size_t kWordsKept = 1 << 14;

// The n bytes of `p` (0 < n <= 8) in one number that holds each of them,
// read with whole loads: the bytes need no copy to the stack.
inline std::uint64_t load_upto8(const char* p, std::size_t n) {
  if (n >= 4) {
    std::uint32_t lo, hi;
    std::memcpy(&lo, p, 4);
    std::memcpy(&hi, p + n - 4, 4);
    return lo | static_cast<std::uint64_t>(hi) << 32;
  }
  const auto byte = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
  return byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
}

// A token's hash, eight bytes at a time (tokens are short); the last
// bytes are read as one overlapping word (the size is in the hash).
inline std::uint64_t hash_of(std::string_view s) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  const std::size_t n = s.size();
  std::uint64_t h = n * kMul;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x;
    std::memcpy(&x, s.data() + i, 8);
    h = (h ^ x) * kMul;
    h ^= h >> 32;
  }
  if (i < n) {
    std::uint64_t x;
    if (n >= 8) std::memcpy(&x, s.data() + n - 8, 8);
    else x = load_upto8(s.data(), n);
    h = (h ^ x) * kMul;
  }
  h ^= h >> 33;
  h *= kMul;
  return h ^ (h >> 33);
}

// The hash of a short token, from its key and size.
inline std::uint64_t hash_of(const ShortKey& k, std::size_t n) {
  std::uint64_t h = (k.lo ^ n) * 0x9E3779B97F4A7C15ull;
  h ^= k.hi * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  h *= 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 32);
}

// a[0, n) == b[0, n) for a short n, without a call.
inline bool same_bytes(const char* a, const char* b, std::size_t n) {
  if (n == 0) return true;
  // Every byte is in the number: equal numbers are equal bytes.
  if (n <= 8) return load_upto8(a, n) == load_upto8(b, n);
  std::size_t i = 0;
  for (; i + 8 < n; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  std::uint64_t x, y;
  std::memcpy(&x, a + n - 8, 8);
  std::memcpy(&y, b + n - 8, 8);
  return x == y;
}

// Copies n bytes to `to` and returns the end of the copy: the few bytes of
// a form or a blank with whole loads, no call.
__attribute__((always_inline)) inline char* copy_short(char* to, const char* from, std::size_t n) {
  if (n >= 8 && n <= 32) {
    if (n >= 16) {
      std::uint64_t a[4];
      std::memcpy(a, from, 16);
      std::memcpy(a + 2, from + n - 16, 16);
      std::memcpy(to, a, 16);
      std::memcpy(to + n - 16, a + 2, 16);
    } else {
      std::uint64_t a, b;
      std::memcpy(&a, from, 8);
      std::memcpy(&b, from + n - 8, 8);
      std::memcpy(to, &a, 8);
      std::memcpy(to + n - 8, &b, 8);
    }
  } else if (n > 32) {
    std::memcpy(to, from, n);
  } else {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
  }
  return to + n;
}

}  // namespace

namespace {

// The slots of the open-addressed tables below: a power of two of them,
// probed linearly from a hash, doubled (from 1024) when half full. A slot
// has its `hash` and says by `used()` whether it holds an entry.
template <class Slot>
void place_slot(std::vector<Slot>& slots, std::size_t mask, const Slot& slot) {
  std::size_t i = slot.hash & mask;
  while (slots[i].used()) i = (i + 1) & mask;
  slots[i] = slot;
}
template <class Slot>
void grow_slots(std::vector<Slot>& slots, std::size_t& mask) {
  std::vector<Slot> old = std::move(slots);
  slots.assign(std::max<std::size_t>(1024, 2 * old.size()), Slot());
  mask = slots.size() - 1;
  for (const Slot& s : old)
    if (s.used()) place_slot(slots, mask, s);
}

// Texts in Unicode Tamil by their romanized text, for remembered_tamil:
// open addressing over slots of a hash and an entry, the entries in a
// deque so that they stay put.
class ConvertedTexts {
 public:
  const std::string& get(std::string_view roman) {
    const std::uint64_t h = hash_of(roman);
    if (!slots_.empty()) {
      for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
        const Slot& s = slots_[i];
        if (s.entry == nullptr) break;
        if (s.hash == h && s.entry->roman.size() == roman.size() &&
            same_bytes(s.entry->roman.data(), roman.data(), roman.size()))
          return s.entry->tamil;
      }
    }
    if (entries_.size() >= kKept) clear();  // bounded: a long list of distinct words
    if (2 * (entries_.size() + 1) > slots_.size()) grow();
    Entry& e = entries_.emplace_back(Entry{std::string(roman), to_tamil(roman)});
    place({h, &e});
    return e.tamil;
  }

 private:
  static constexpr std::size_t kKept = 65536;
  struct Entry {
    std::string roman, tamil;
  };
  struct Slot {
    std::uint64_t hash = 0;
    const Entry* entry = nullptr;
    bool used() const { return entry != nullptr; }
  };
  void place(const Slot& slot) { place_slot(slots_, mask_, slot); }
  void grow() { grow_slots(slots_, mask_); }
  void clear() {
    entries_.clear();
    slots_.clear();
    mask_ = 0;
  }
  std::deque<Entry> entries_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace

const std::string& remembered_tamil(std::string_view roman) {
  thread_local ConvertedTexts texts;
  return texts.get(roman);
}

// A token's word before the context rules (its analysis depends on nothing
// else), with its FORM, and what a writer keeps of it. Where the rules
// changed it, the changed word as last seen, with its own writer's text.
// What a line reads of a remembered word comes first: the token for the
// look-up, the flags, FORM and the writer's row, a few cache lines in all.
struct alignas(64) View::Known {
  static constexpr std::size_t kKey = 21;
  std::uint8_t key_size = 0;  // of key; kKey + 1: the token is word.roman
  char key[kKey] = {};
  bool may_change = false;    // a rule's trigger holds of word
  // Else: word may be a form of an auxiliary (after an infinitive), and
  // whether it is, once asked (-1 before).
  bool may_be_auxiliary = false;
  mutable std::int8_t auxiliary_form = -1;
  bool nul = false;           // the analyser's reading is "nul"
  bool letter_first = false;  // the token begins with a letter
  // FORM is settled where a line first needs it (see settle_form): until
  // then a word of Tamil text that was a whole piece keeps that piece's
  // bytes, which is what its lines write as FORM.
  mutable bool form_own = false;    // form is such a piece's bytes
  mutable bool form_roman = false;  // FORM is the token itself
  mutable bool form_plain = false;  // FORM is a CoNLL-U field as it stands
  Marks marks = 0;                  // of word
  mutable std::string form;         // FORM in the output script
  mutable Rendered rendered;
  Word word;                  // its roman is the token
  struct Changed {
    Word word;
    Marks marks = 0;
    Rendered rendered;
    std::uint64_t line = 0;  // the line that made it
    std::uint64_t made = 0;  // which change this is: new each time word is replaced
  };
  mutable std::unique_ptr<Changed> changed;

  bool is(std::string_view token) const {
    if (key_size <= kKey)
      return key_size == token.size() && same_bytes(key, token.data(), token.size());
    return word.roman == token;
  }
  // The same for a token of at most ShortKey::kMax bytes, `k` its key: the
  // key's bytes after the token are zeros.
  bool is(std::string_view token, const ShortKey& k) const {
    static_assert(kKey >= ShortKey::kMax);
    if constexpr (std::endian::native == std::endian::little) {
      std::uint64_t lo, hi;
      std::memcpy(&lo, key, 8);
      std::memcpy(&hi, key + 8, 8);
      return key_size == token.size() && lo == k.lo && hi == k.hi;
    }
    return is(token);
  }
};

namespace {

// Words remembered per source, at most this many.
constexpr std::size_t kMemoEntries = 1 << 16;

}  // namespace

struct View::Scratch {
  // Remembered words of one source, by token: open addressing over a power
  // of two of slots, the words themselves in a deque so that they stay put.
  class Table {
   public:
    std::size_t size() const { return count_; }  // asked for every line: kept at hand

    // The word whose hash is `h` and of which `is(known)` holds.
    template <class Is>
    __attribute__((always_inline)) Known* find(std::uint64_t h, Is is) const {
      if (slots_.empty()) return nullptr;
      for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
        const Slot& s = slots_[i];
        if (s.known == nullptr) return nullptr;
        if (s.hash == h && is(*s.known)) return s.known;
      }
    }

    // A new word, for the caller to fill and then give to index() with
    // the hash of its token (which find() missed).
    Known& make() {
      if (blocks_.empty() || last_used_ == kBlock) {
        blocks_.push_back(std::make_unique<Known[]>(kBlock));
        last_used_ = 0;
      }
      return blocks_.back()[last_used_++];
    }
    void index(Known& k, std::uint64_t h) {
      if (2 * (count_ + 1) > slots_.size()) grow();
      ++count_;
      place({h, &k});
    }

    void clear() {
      blocks_.clear();
      last_used_ = 0;
      count_ = 0;
      slots_.clear();
      mask_ = 0;
    }

   private:
    struct Slot {
      std::uint64_t hash = 0;
      Known* known = nullptr;
      bool used() const { return known != nullptr; }
    };
    void place(Slot slot) { place_slot(slots_, mask_, slot); }
    void grow() { grow_slots(slots_, mask_); }

    // The words, made a block at a time rather than one allocation each,
    // and staying put.
    static constexpr std::size_t kBlock = 64;
    std::vector<std::unique_ptr<Known[]>> blocks_;
    std::size_t last_used_ = 0;  // of the last block
    std::size_t count_ = 0;      // of words indexed
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
  };

  Table known[kSources];

  // What the context rules made of a remembered word between the same two
  // remembered neighbours (the start or end of a line: none), so that the
  // rules need not look at it again there: the rules read no other words,
  // and the same words give the same result. Either the word as it is, or
  // the change its known word keeps, as long as that change is the one
  // recorded. Emptied with the memo, whose words it points to.
  class Quiet {
   public:
    struct Key {
      const Known* prev;
      const Known* word;
      const Known* next;
    };
    struct Entry {
      Key key;
      const Known::Changed* changed;  // null: the word stays as it is
      std::uint64_t made;             // of changed
    };
    const Entry* find(const Key& k) const {
      if (slots_.empty()) return nullptr;
      for (std::size_t i = slot_of(k);; i = (i + 1) & (slots_.size() - 1)) {
        const Entry& s = slots_[i];
        if (s.key.word == nullptr) return nullptr;
        if (s.key.word == k.word && s.key.prev == k.prev && s.key.next == k.next) return &s;
      }
    }
    // Records the result for `k`, in place of one recorded before.
    void put(const Key& k, const Known::Changed* changed) {
      const Entry e{k, changed, changed != nullptr ? changed->made : 0};
      if (!slots_.empty()) {
        for (std::size_t i = slot_of(k);; i = (i + 1) & (slots_.size() - 1)) {
          Entry& s = slots_[i];
          if (s.key.word == nullptr) break;
          if (s.key.word == k.word && s.key.prev == k.prev && s.key.next == k.next) {
            s = e;
            return;
          }
        }
      }
      if (2 * (used_ + 1) > slots_.size()) {
        if (used_ >= kMemoEntries) clear();
        std::vector<Entry> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(1024, 2 * old.size()), Entry{});
        for (const Entry& o : old)
          if (o.key.word != nullptr) place(o);
      }
      place(e);
      ++used_;
    }
    void clear() {
      slots_.clear();
      used_ = 0;
    }

   private:
    std::size_t slot_of(const Key& k) const {
      auto bits = [](const Known* p) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)); };
      std::uint64_t h = bits(k.word) * 0x9E3779B97F4A7C15ull;
      h = (h ^ bits(k.prev)) * 0xC2B2AE3D27D4EB4Full;
      h = (h ^ bits(k.next)) * 0x9E3779B97F4A7C15ull;
      return (h ^ (h >> 29)) & (slots_.size() - 1);
    }
    void place(const Entry& e) {
      std::size_t i = slot_of(e.key);
      while (slots_[i].key.word != nullptr) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = e;
    }
    std::vector<Entry> slots_;
    std::size_t used_ = 0;
  };
  Quiet quiet;

  // The remembered words a piece of Tamil text romanizes to, by the
  // piece's own bytes: a remembered piece needs neither its romanization
  // nor a look-up per token. Only pieces all of whose tokens are
  // remembered are kept; emptied with the memo, whose words it points to.
  class TamilPieces {
   public:
    // Whether `piece` (hash `h`) is kept; then its words are
    // words[0, count).
    __attribute__((always_inline)) bool find(std::uint64_t h, std::string_view piece,
                                             const Known* const*& words, std::size_t& count) const {
      if (slots_.empty()) return false;
      for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
        const Slot& s = slots_[i];
        if (s.key_size == 0) return false;
        if (s.hash == h && s.key_size == piece.size() &&
            std::memcmp(keys_.data() + s.key_at, piece.data(), piece.size()) == 0) {
          words = words_.data() + s.first;
          count = s.count;
          return true;
        }
      }
    }
    // Adds `piece` (which find() missed) with its words.
    void add(std::uint64_t h, std::string_view piece, const Known* const* words, std::size_t count) {
      if (piece.empty() || piece.size() > kLongest || count > kLongest) return;
      if (used_ >= kMemoEntries || keys_.size() + piece.size() > kBytes ||
          words_.size() + count > kBytes)
        clear();
      if (2 * (used_ + 1) > slots_.size()) grow();
      const Slot slot{h, static_cast<std::uint32_t>(keys_.size()), static_cast<std::uint32_t>(words_.size()),
                      static_cast<std::uint16_t>(piece.size()), static_cast<std::uint16_t>(count)};
      keys_.append(piece);
      words_.insert(words_.end(), words, words + count);
      place(slot);
      ++used_;
    }
    void clear() {
      slots_.clear();
      keys_.clear();
      words_.clear();
      mask_ = 0;
      used_ = 0;
    }

   private:
    // A piece and its words' count fit their fields; the keys' bytes and
    // the words stay bounded (and within key_at's and first's range).
    static constexpr std::size_t kLongest = 0xFFFF;
    static constexpr std::size_t kBytes = std::size_t{1} << 24;
    struct Slot {
      std::uint64_t hash = 0;
      std::uint32_t key_at = 0;  // in keys_
      std::uint32_t first = 0;   // in words_
      std::uint16_t key_size = 0;  // 0: an empty slot
      std::uint16_t count = 0;
      bool used() const { return key_size != 0; }
    };
    void place(const Slot& slot) { place_slot(slots_, mask_, slot); }
    void grow() { grow_slots(slots_, mask_); }
    std::vector<Slot> slots_;
    std::string keys_;
    std::vector<const Known*> words_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
  };
  TamilPieces tamil_pieces;
  std::vector<const Known*> piece_words;  // of the piece being looked up
  std::string unjoined;                   // a piece without its joiners

  std::uint64_t line_count = 0;
  std::uint64_t changes = 0;  // of remembered words' changes made
  std::vector<Piece> pieces;
  std::string roman;                  // a piece of Tamil text, romanized
  // The piece of Tamil text being looked up, where its romanization is one
  // token; else empty.
  std::string_view whole_piece;
  std::deque<Known> own;              // words of the line not remembered
  std::size_t own_used = 0;
  std::deque<Word> changed;           // words the context rules changed
  std::size_t changed_used = 0;
  Window window;                      // words the context rules look at
  std::string forms;                  // FORMs in the line's own bytes
  std::vector<std::pair<std::size_t, std::size_t>> own_forms;  // item, offset in forms
  Line line;                          // for callers of the Sentence form
};

View::View(const Lexicon& lexicon, const WordClasses& classes, Script script)
    : scratch_(std::make_unique<Scratch>()), lexicon_(lexicon), classes_(classes),
      script_(script) {}

View::~View() {
  // A sanitizer build frees as usual, so that its leak check sees every
  // allocation.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  if (left_at_exit_) static_cast<void>(scratch_.release());
#endif
}

View::Scratch& View::scratch() const { return *scratch_; }

void View::fill(Known& k, Analyser& analyser, Source source, std::string_view token) const {
  Word& w = k.word;
  w.roman.assign(token);
  if (source == kOtherChar) {
    w.analysis = {"nul", w.roman};
  } else {
    w.analysis = analyser.analyse_token(token);
    w.foreign = source != kTamilText && has_letter(w.roman) &&
                (source == kLatinInTamilLine || foreign_word(w.roman));
  }
  annotate_word(w);
  // FORM in the output script; a word of Tamil text in the Tamil script
  // keeps the line's own bytes where it is the whole piece (see below),
  // and is converted only once a piece of several words needs it.
  const bool tamil = script_ == Script::kTamil;
  const std::string_view piece = scratch().whole_piece;
  k.form_own = source == kTamilText && tamil && !piece.empty();
  if (k.form_own) {
    k.form.clear();
    append_composed(k.form, piece);  // as written, in the form UD asks for
  } else if (source == kTamilText ? tamil : tamil && !w.foreign && has_letter(w.roman))
    k.form = to_tamil(w.roman);
  else
    k.form = w.roman;
  k.marks = marks_of(w);
  k.may_change = !remember_ || triggers_rule(k.marks);
  // Whether the verb analyser reads it as a form of an auxiliary is asked
  // only where the word follows one that can make it one.
  k.may_be_auxiliary = !k.may_change && may_be_auxiliary(k.marks);
  k.auxiliary_form = -1;
  k.nul = primary_tag(w.analysis) == "nul";
  k.letter_first = !token.empty() && std::isalpha(static_cast<unsigned char>(token[0]));
  k.form_roman = k.form == w.roman;
  // Tamil letters alone are a plain field: most forms in Tamil letters are
  // told so without the full check.
  k.form_plain = tamil_letters_only(k.form) || plain_field(k.form);
  if (token.size() <= Known::kKey) {
    k.key_size = static_cast<std::uint8_t>(token.size());
    std::memcpy(k.key, token.data(), token.size());
  } else {
    k.key_size = Known::kKey + 1;
  }
}

// The look-up of a remembered word, done for every token, is kept apart
// from the rest so that it stays small enough to inline.
__attribute__((always_inline)) inline const View::Known& View::known(
    Analyser& analyser, Source source, std::string_view token, bool& remembered) const {
  if (remember_) {
    const Scratch::Table& table = scratch_->known[source];
    std::uint64_t h;
    Known* k;
    if (token.size() <= ShortKey::kMax) {
      const ShortKey key = short_key(token);
      h = hash_of(key, token.size());
      k = table.find(h, [&](const Known& w) { return w.is(token, key); });
    } else {
      h = hash_of(token);
      k = table.find(h, [&](const Known& w) { return w.is(token); });
    }
    if (k != nullptr) {
      remembered = true;
      return *k;
    }
    return learn(analyser, source, token, h, remembered);
  }
  return learn(analyser, source, token, 0, remembered);
}

const View::Known& View::learn(Analyser& analyser, Source source, std::string_view token,
                               std::uint64_t h, bool& remembered) const {
  Scratch& sc = scratch();
  if (remember_ && sc.known[source].size() < kMemoEntries) {
    Scratch::Table& table = sc.known[source];
    Known& k = table.make();
    fill(k, analyser, source, token);
    table.index(k, h);
    remembered = true;
    return k;
  }
  remembered = false;
  if (sc.own_used == sc.own.size()) sc.own.emplace_back();
  Known& k = sc.own[sc.own_used++];
  k.word = Word();
  std::memset(k.key, 0, sizeof k.key);  // as in a new one: zeros after the token
  fill(k, analyser, source, token);
  return k;
}

Sentence View::analyse_line(Analyser& analyser, std::string_view line) const {
  Sentence s;
  analyse_line(analyser, line, s);
  return s;
}

void View::analyse_line(Analyser& analyser, std::string_view line, Sentence& s) const {
  // The words of `s` are overwritten in place: their strings keep their
  // room from line to line.
  if (s.words.capacity() > kWordsKept) s.words = {};
  Line& l = scratch().line;
  analyse_line(analyser, line, l);
  s.words.resize(l.size());
  for (std::size_t i = 0; i < l.size(); ++i) {
    Word& w = s.words[i];
    w = l.word(i);
    w.form.assign(l.form(i));
    w.space_after = l.space_after(i);
  }
  s.text = l.text();
}

void View::analyse_line(Analyser& analyser, std::string_view line, Line& out) const {
  Scratch& sc = scratch();
  // A memo is emptied only between lines, so that a line's words stay put.
  // All at once: a changed word is checked against the words of its line.
  bool full = false;
  for (const Scratch::Table& table : sc.known) full |= table.size() >= kMemoEntries;
  if (full)
  {
    for (Scratch::Table& table : sc.known) table.clear();
    sc.quiet.clear();
    sc.tamil_pieces.clear();
  }
  ++sc.line_count;
  if (sc.own.size() > kWordsKept) sc.own.clear();
  if (sc.changed.size() > kWordsKept) sc.changed.clear();
  if (sc.window.at.capacity() > kWordsKept) sc.window = {};
  if (out.items_.capacity() > kWordsKept) out.items_ = {};
  sc.own_used = sc.changed_used = 0;
  sc.forms.clear();
  sc.own_forms.clear();
  out.items_.clear();
  out.text_.clear();
  out.text_plain_ = false;
  out.letter_words_ = out.nul_letter_words_ = 0;

  // A line of printable ASCII, the commonest, is one romanized piece whose
  // bytes need no change in the text.
  const bool printable = utf8::printable_ascii_end(line) == line.size();
  if (printable) {
    sc.pieces.clear();
    if (!line.empty()) sc.pieces.push_back({PieceKind::kRoman, 0, line.size()});
  } else {
    pieces_of(line, sc.pieces);
  }
  bool tamil_line = false;
  for (const Piece& p : sc.pieces) tamil_line |= p.kind == PieceKind::kTamil;
  const bool line_text_roman = !line_text_ || (script_ == Script::kRoman && !tamil_line);
  std::size_t forms_size = 0;  // of the known forms
  const auto known_of = [](const Line::Item& item) -> const Known& {
    return *static_cast<const Known*>(item.known);
  };
  // A word's "nul" once the context rules changed it, kept in the count.
  const auto set_nul = [&out](Line::Item& item, bool nul) {
    if (item.letter_first) out.nul_letter_words_ += std::size_t{nul} - std::size_t{item.nul};
    item.nul = nul;
  };
  auto add = [&](const Known& k, bool remembered, const Spot& spot) __attribute__((always_inline)) {
    // The writer reads the row once the line is analysed: fetched now, it
    // arrives while the next tokens are looked up.
    if (remembered) {
      const char* row = reinterpret_cast<const char*>(&k.rendered);
      __builtin_prefetch(row);
      __builtin_prefetch(row + 64);
      __builtin_prefetch(row + 128);
    }
    // The text of a line in Tamil letters is put together from the forms.
    if (!line_text_roman) __builtin_prefetch(k.form.data());
    // No space after a word whose next token follows it at once (or comes
    // from the same piece of Tamil text).
    Line::Item* const prev = out.items_.empty() ? nullptr : &out.items_.back();
    if (prev != nullptr && (spot.begin == prev->end || spot.begin == prev->begin))
      prev->space_after = false;
    // A word that may be an auxiliary's form can change only after an
    // infinitive, or after a word that may change (into one).
    bool may_change = k.may_change;
    if (k.may_be_auxiliary && prev != nullptr &&
        (prev->may_change || before_auxiliary(known_of(*prev).marks))) {
      if (k.auxiliary_form < 0) k.auxiliary_form = auxiliary_form(k.word) ? 1 : 0;
      may_change = k.auxiliary_form == 1;
    }
    out.items_.push_back({&k.word, remembered ? &k.rendered : nullptr, k.form, k.form, &k,
                          spot.begin, spot.end, may_change, true, k.nul, k.letter_first,
                          k.form_roman});
    forms_size += k.form.size();
    out.letter_words_ += k.letter_first;
    out.nul_letter_words_ += k.letter_first && k.nul;
  };
  // A word of Tamil text that kept a piece's bytes as FORM, now in a piece
  // of several words: FORM converted from its token, in the word and in
  // the line's items of it; its rows, made with the piece's bytes, are
  // made again.
  const auto settle_form = [&](const Known& k) {
    k.form = to_tamil(k.word.roman);
    k.form_own = false;
    k.form_roman = k.form == k.word.roman;
    k.form_plain = tamil_letters_only(k.form) || plain_field(k.form);
    k.rendered = Rendered();
    if (k.changed) k.changed->rendered = Rendered();
    for (Line::Item& item : out.items_) {
      if (item.known != &k) continue;
      item.form = item.known_form = k.form;
      item.known_form_roman = k.form_roman;
      forms_size += k.form.size();
    }
  };
  const bool tamil_forms = script_ == Script::kTamil;
  bool remembered = false;
  for (const Piece& p : sc.pieces) {
    std::string_view text(line.data() + p.begin, p.end - p.begin);
    if (p.kind == PieceKind::kChar) {
      // Looked up first: `remembered` is read after.
      const Known& k = known(analyser, kOtherChar, text, remembered);
      add(k, remembered, {p.begin, p.end});
      continue;
    }
    const bool from_tamil = p.kind == PieceKind::kTamil;
    const std::size_t first = out.items_.size();
    if (from_tamil) {
      // A piece seen before whose words are all remembered: the same words
      // as its romanization's tokens would find.
      const std::uint64_t ph = remember_ ? hash_of(text) : 0;
      const Known* const* words = nullptr;
      std::size_t count = 0;
      if (remember_ && sc.tamil_pieces.find(ph, text, words, count)) {
        for (std::size_t i = 0; i < count; ++i) add(*words[i], true, {p.begin, p.end});
      } else {
        sc.roman = romanize(without_joiners(text, sc.unjoined));
        sc.piece_words.clear();
        bool all_remembered = remember_;
        std::size_t pos = 0;
        while (std::optional<std::string_view> token = next_word_token(sc.roman, pos)) {
          if (tamil_forms && token->size() == sc.roman.size()) sc.whole_piece = text;
          const Known& k = known(analyser, kTamilText, *token, remembered);
          sc.whole_piece = {};
          add(k, remembered, {p.begin, p.end});
          all_remembered &= remembered;
          sc.piece_words.push_back(&k);
        }
        if (all_remembered)
          sc.tamil_pieces.add(ph, text, sc.piece_words.data(), sc.piece_words.size());
      }
    } else {
      const Source source = tamil_line ? kLatinInTamilLine : kRomanLine;
      std::size_t pos = 0;
      while (std::optional<std::string_view> token = next_word_token(text, pos)) {
        const Known& k = known(analyser, source, *token, remembered);
        const std::size_t b = p.begin + static_cast<std::size_t>(token->data() - text.data());
        add(k, remembered, {b, b + token->size()});
      }
    }
    if (from_tamil && out.items_.size() > first + 1) {
      for (std::size_t i = first; i < out.items_.size(); ++i)
        if (known_of(out.items_[i]).form_own) settle_form(known_of(out.items_[i]));
    }
    // A Tamil word that is one token keeps its own bytes in the Tamil
    // script.
    if (from_tamil && tamil_forms && out.items_.size() == first + 1) {
      sc.own_forms.emplace_back(first, sc.forms.size());
      append_composed(sc.forms, line.substr(p.begin, p.end - p.begin));
    }
  }
  const std::size_t n = out.items_.size();
  for (std::size_t j = 0; j < sc.own_forms.size(); ++j) {
    const auto [item, at] = sc.own_forms[j];
    const std::size_t end = j + 1 < sc.own_forms.size() ? sc.own_forms[j + 1].second : sc.forms.size();
    out.items_[item].form = std::string_view(sc.forms).substr(at, end - at);
  }

  // The context rules, on the runs of words they could change and a word
  // on either side; a word they do change becomes the line's own.
  for (std::size_t a = 0; a < n;) {
    if (!out.items_[a].may_change) {
      ++a;
      continue;
    }
    std::size_t b = a;
    while (b < n && out.items_[b].may_change) ++b;
    const std::size_t from = a > 0 ? a - 1 : 0, to = std::min(b + 1, n);
    // A lone remembered word between remembered neighbours (unmarked, so
    // as remembered) comes out as the rules made it there before.
    Scratch::Quiet::Key lone{};
    if (b == a + 1 && out.items_[a].rendered != nullptr &&
        (a == 0 || out.items_[a - 1].rendered != nullptr) &&
        (b == n || out.items_[b].rendered != nullptr)) {
      lone = {a > 0 ? &known_of(out.items_[a - 1]) : nullptr, &known_of(out.items_[a]),
              b < n ? &known_of(out.items_[b]) : nullptr};
      if (const Scratch::Quiet::Entry* e = sc.quiet.find(lone)) {
        const Known& k = *lone.word;
        if (e->changed == nullptr) {
          a = b;
          continue;
        }
        if (k.changed.get() == e->changed && k.changed->made == e->made) {
          // As the rules changed it: the same as the path below takes.
          Line::Item& item = out.items_[a];
          k.changed->line = sc.line_count;
          item.word = &k.changed->word;
          set_nul(item, primary_tag(item.word->analysis) == "nul");
          item.rendered = &k.changed->rendered;
          a = b;
          continue;
        }
      }
    }
    Window& win = sc.window;
    win.at.clear();
    win.marks.clear();
    for (std::size_t i = from; i < to; ++i) {
      const Word* w = out.items_[i].word;
      const Known& k = known_of(out.items_[i]);
      win.at.push_back(w);
      win.marks.push_back(w == &k.word                       ? k.marks
                          : k.changed && w == &k.changed->word ? k.changed->marks
                                                                : marks_of(*w));
    }
    win.own.assign(to - from, nullptr);
    win.copies.resize(to - from);
    apply_context(win, a - from, b - from);
    for (std::size_t i = a; i < b; ++i) {
      Line::Item& item = out.items_[i];
      if (win.own[i - from] == nullptr) {  // no rule touched it
        if (lone.word != nullptr) sc.quiet.put(lone, nullptr);
        continue;
      }
      Word& w = *win.own[i - from];
      if (item.rendered != nullptr) {
        // A remembered word: unchanged, or changed as last time (then
        // written as then), or changed anew where no earlier word of this
        // line holds the change it remembers.
        if (same_word(w, *item.word)) {
          if (lone.word != nullptr) sc.quiet.put(lone, nullptr);
          continue;
        }
        const Known& k = known_of(out.items_[i]);
        if (k.changed && same_word(w, k.changed->word)) {
          k.changed->line = sc.line_count;
          item.word = &k.changed->word;
          set_nul(item, primary_tag(item.word->analysis) == "nul");
          item.rendered = &k.changed->rendered;
          if (lone.word != nullptr) sc.quiet.put(lone, k.changed.get());
          continue;
        }
        if (!k.changed || k.changed->line != sc.line_count) {
          if (!k.changed) k.changed = std::make_unique<Known::Changed>();
          std::swap(k.changed->word, w);
          k.changed->marks = marks_of(k.changed->word);
          k.changed->rendered = Rendered();
          k.changed->line = sc.line_count;
          k.changed->made = ++sc.changes;
          item.word = &k.changed->word;
          set_nul(item, primary_tag(item.word->analysis) == "nul");
          item.rendered = &k.changed->rendered;
          if (lone.word != nullptr) sc.quiet.put(lone, k.changed.get());
          continue;
        }
      }
      if (sc.changed_used == sc.changed.size()) sc.changed.emplace_back();
      Word& own = sc.changed[sc.changed_used++];
      std::swap(own, w);
      item.word = &own;
      set_nul(item, primary_tag(own.analysis) == "nul");
      item.rendered = nullptr;
    }
    a = b;
  }
  if (!line_text_) return;

  // The text is the line with each token in its form, blanks between
  // tokens kept (tabs as spaces). In the romanized script, a line without
  // Tamil letters has each token in its own bytes: the text is the line
  // from the first token to the last, and tokens hold no blank.
  if (script_ == Script::kRoman && !tamil_line && n > 0) {
    const std::size_t begin = out.items_[0].begin;
    out.text_.assign(line.substr(begin, out.items_[n - 1].end - begin));
    if (!printable && utf8::printable_ascii_end(out.text_) != out.text_.size()) {
      for (char& c : out.text_)
        if (c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') c = ' ';
    } else {
      out.text_plain_ = true;
    }
    return;
  }
  // It is plain where each form is (a Tamil word's own bytes are whole
  // characters) and the blanks between are ASCII.
  // The blanks between tokens are bytes of the line between their spots,
  // which follow each other: room for the forms and the line is enough, and
  // the bytes are written in place.
  // The blanks and the Tamil words' own bytes are bytes of the line.
  const std::size_t room = line.size() + forms_size;
  out.text_.resize(room);
  char* const text = out.text_.data();
  char* at = text;
  bool plain = n > 0;
  // Read through pointers of their own: a store of a byte of the text
  // could change the vectors' own, as far as the compiler knows.
  const Line::Item* const items = out.items_.data();
  const char* const bytes = line.data();
  for (std::size_t i = 0; i < n; ++i) {
    const Spot sp = {items[i].begin, items[i].end};
    if (i > 0) {
      const Spot prev = {items[i - 1].begin, items[i - 1].end};
      if (sp.begin >= prev.end && sp.begin > prev.begin) {
        if (printable) {
          const std::size_t gap = sp.begin - prev.end;
          if (gap == 1) *at++ = bytes[prev.end];  // most often a space
          else at = copy_short(at, bytes + prev.end, gap);
        } else {
          for (std::size_t k = prev.end; k < sp.begin; ++k) {
            char c = bytes[k];
            plain &= static_cast<unsigned char>(c) < 0x80;
            *at++ = c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' ? ' ' : c;
          }
        }
      }
    }
    const std::string_view form = items[i].form;
    plain &= form.data() != items[i].known_form.data() || known_of(items[i]).form_plain;
    at = copy_short(at, form.data(), form.size());
  }
  out.text_.resize(static_cast<std::size_t>(at - text));
  out.text_plain_ = plain;
}

Word View::analyse_token(Analyser& analyser, std::string_view token) const {
  Sentence s = analyse_line(analyser, token);
  Word w;
  if (s.words.size() == 1) {
    w = std::move(s.words[0]);
  } else {
    // The analyser would split the token (initials before a name, a number
    // with a sign): the whole token reads as its last word with a letter or
    // a digit (ee.kee.celvaraaj as celvaraaj, emai-17 as 17).
    std::string whole = s.words.empty() ? std::string(token) : std::string();
    for (const Word& part : s.words) whole += part.roman;
    // Initials alone (ti.mu.ka., ai.ee.es.) are an abbreviation: guessed
    // as one word.
    constexpr std::size_t kLongestInitial = 3;
    for (auto it = s.words.rbegin(); it != s.words.rend(); ++it) {
      if (symbol_of(it->roman) && it->upos != "NUM") continue;
      if (it->upos != "NUM" && (it->roman.size() <= kLongestInitial || whole.back() == '.')) break;
      w = std::move(*it);
      break;
    }
    if (w.roman.empty()) {
      w.roman = whole;
      w.analysis = {"nul", whole};
      annotate_word(w);
    }
    w.roman = whole;
    w.form = script_ == Script::kTamil && has_letter(whole) ? to_tamil(whole) : whole;
  }
  w.space_after = true;
  return w;
}

}  // namespace tamil::ud
