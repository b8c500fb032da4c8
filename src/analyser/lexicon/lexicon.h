// The root lexicon: the ordered `word` sequence of the record store, with
// an index that answers its queries by root without scanning.
//
// Order is behaviour. Entries loaded from the dictionary file keep file
// order; entries added during the run go to the front, most recent first.
// Every query yields its matches exactly in the order a scan of that
// sequence would give them.
#ifndef TAMIL_ANALYSER_LEXICON_LEXICON_H_
#define TAMIL_ANALYSER_LEXICON_LEXICON_H_

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tamil {

// A lexicon entry (`word` record): root, category ("noun", "adj", "adv",
// "tr", "intr", "num", or anything else) and class (verb class code, a
// noun's personal termination, or empty). The texts are views: an entry
// the lexicon yields views the lexicon's own copies, valid as long as the
// lexicon; one given to append() or prepend() is copied.
struct Entry {
  std::string_view root;
  std::string_view category;
  std::string_view cls;
};

// An entry that holds its texts, for lists of entries kept apart from a
// lexicon.
struct OwnedEntry {
  std::string root;
  std::string category;
  std::string cls;
  OwnedEntry() = default;
  OwnedEntry(std::string root, std::string category, std::string cls)
      : root(std::move(root)), category(std::move(category)), cls(std::move(cls)) {}
  OwnedEntry(const Entry& e) : root(e.root), category(e.category), cls(e.cls) {}
  operator Entry() const { return {root, category, cls}; }
};

class Lexicon {
 public:
  Lexicon() = default;
  Lexicon(const Lexicon&) = delete;
  Lexicon& operator=(const Lexicon&) = delete;

  // Adds `e` at the END of the sequence (loading from the file).
  void append(Entry e);
  // Adds `e` at the FRONT of the sequence (an entry made during the run).
  void prepend(Entry e);

  // A load of many entries: between these two calls append() only stores
  // the entries, and the end indexes them all in one pass, which costs far
  // less than one at a time (the index's memory is visited in order, ahead
  // of use). Queries see the entries once indexed; prepend() indexes first.
  void defer_indexing() { deferring_ = true; }
  void index_deferred();

  std::size_t size() const { return entries_.size(); }
  // Changes whenever an entry is added, so that what was worked out from
  // the lexicon can tell it is out of date.
  std::uint64_t generation() const { return generation_; }
  // Never the same for two lexicons of one run (unlike the address or the
  // generation), so that what a thread keeps worked out from one lexicon
  // is never taken for another's.
  std::uint64_t id() const { return id_; }
  // Makes room for `n` entries in all (a hint; loading calls it once).
  void reserve(std::size_t n);
  // Keeps `text` as long as the lexicon, and returns it: entries added
  // later whose texts lie in it are held without a copy (a file read at
  // load, whose lines are the entries).
  std::string_view keep(std::string text);

  // Calls f(const Entry&) for each entry whose root equals `root`, in
  // lexicon order, until f returns true. Returns true when f accepted one.
  template <class F>
  bool lexicon_by_root(std::string_view root, F&& f) const {
    for (std::uint32_t id : root_ids(root))
      if (f(entries_[id])) return true;
    return false;
  }

  // As lexicon_by_root, restricted to entries of `category`.
  template <class F>
  bool lexicon_by_root_and_category(std::string_view root, std::string_view category,
                                    F&& f) const {
    const Ids ids = root_ids(root);
    if (ids.empty()) return false;
    // Compared by number, so that an entry that does not match is not read.
    const std::uint32_t code = category_code(category);
    if (code == kNoCategory) return false;
    for (std::uint32_t id : ids)
      if (category_codes_[id] == code && f(entries_[id])) return true;
    return false;
  }

  // Calls f for each entry of `category`, in lexicon order, until f
  // returns true (a scan of the entries' category numbers).
  template <class F>
  bool lexicon_by_category(std::string_view category, F&& f) const {
    const std::uint32_t code = category_code(category);
    if (code == kNoCategory) return false;
    return for_each_id([&](std::uint32_t id) { return category_codes_[id] == code && f(entries_[id]); });
  }

  // Calls f for each entry of category `a` or `b`, in lexicon order, until
  // f returns true. Categories are compared by number: the other entries
  // are not read.
  template <class F>
  bool lexicon_by_categories(std::string_view a, std::string_view b, F&& f) const {
    const std::uint32_t ca = category_code(a), cb = category_code(b);
    if (ca == kNoCategory && cb == kNoCategory) return false;
    auto visit = [&](std::uint32_t id) {
      const std::uint32_t c = category_codes_[id];
      return (c == ca || c == cb) && f(entries_[id]);
    };
    if (order_.empty()) {  // nothing put at the front: ids are in order
      for (std::uint32_t id = 0; id < indexed_; ++id)
        if (visit(id)) return true;
      return false;
    }
    for (std::uint32_t id : order_)
      if (visit(id)) return true;
    return false;
  }

  // Calls f for every entry in lexicon order until f returns true.
  template <class F>
  bool for_each(F&& f) const {
    return for_each_id([&](std::uint32_t id) { return f(entries_[id]); });
  }

  // Roots hashed as the index hashes them, a byte at a time: a rule that
  // tries many roots made of the prefixes of one text and short endings
  // hashes the text once and extends the hash of each prefix.
  static std::uint64_t root_hash(std::string_view text,
                                 std::uint64_t from = RootIndex::kSeed) {
    for (char c : text) from = RootIndex::step(from, c);
    return from;
  }
  // False when no entry has a root of hash `h`; true when one may.
  bool may_have_root(std::uint64_t h) const { return by_root_.may_have(h); }

  // The first entry of the root, or nullptr.
  const Entry* first_by_root(std::string_view root) const;
  // The first entry of the root with that category, or nullptr.
  const Entry* first_by_root_and_category(std::string_view root,
                                          std::string_view category) const;

  // The first entry of `category`, in lexicon order, whose root begins
  // `stem` (the root may equal the whole stem; an empty root begins every
  // stem). Same answer as scanning
  // lexicon_by_category and testing each root as a prefix, in time
  // proportional to the stem's length.
  const Entry* first_root_prefixing(std::string_view stem, std::string_view category) const;
  // first_root_prefixing(stem, first), else first_root_prefixing(stem,
  // second), in one pass over the stem.
  const Entry* first_root_prefixing(std::string_view stem, std::string_view first,
                                    std::string_view second) const;

 private:
  // Calls f(id) for the ids of the indexed entries in lexicon order until
  // f returns true.
  template <class F>
  bool for_each_id(F&& f) const {
    if (order_.empty()) {  // nothing put at the front: ids are in order
      for (std::size_t id = 0; id < indexed_; ++id)
        if (f(static_cast<std::uint32_t>(id))) return true;
      return false;
    }
    for (std::uint32_t id : order_)
      if (f(id)) return true;
    return false;
  }

  // The ids of one key's entries, in lexicon order; empty when the key has
  // none.
  struct Ids {
    const std::uint32_t* data = nullptr;
    std::uint32_t count = 0;
    const std::uint32_t* begin() const { return data; }
    const std::uint32_t* end() const { return data + count; }
    bool empty() const { return count == 0; }
    std::uint32_t front() const { return data[0]; }
  };

  class RootIndex;

 public:
  // root_hash of each prefix of a text: at(n) is that of its first n bytes.
  class PrefixHashes {
   public:
    explicit PrefixHashes(std::string_view text) : text_(text) {
      std::uint64_t h = root_hash({});
      for (std::size_t n = 0; n < kKept; ++n) {
        hashes_[n] = h;
        if (n == text.size()) break;
        h = root_hash(text.substr(n, 1), h);
      }
    }
    std::uint64_t at(std::size_t n) const {
      return n < kKept ? hashes_[n] : root_hash(text_.substr(0, n));
    }

   private:
    static constexpr std::size_t kKept = 48;  // longer prefixes are hashed when asked for
    std::string_view text_;
    std::uint64_t hashes_[kKept];
  };

 private:
  // Open-addressing table from a root to the ids of its entries in lexicon
  // order. Its hash (FNV-1a) extends byte by byte, so all prefixes of a
  // stem are looked up for the price of one pass over it. A slot holds the
  // hash's upper half and, for a root of one entry (nearly all), the
  // entry's id; the root's bytes are the entry's own, so the table holds no
  // copy of them.
  class RootIndex {
   public:
    explicit RootIndex(const std::vector<Entry>& entries) : entries_(entries) {}
    static constexpr std::uint64_t kSeed = 14695981039346656037ull;
    static std::uint64_t step(std::uint64_t h, char c) {
      return (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    static std::uint64_t hash(std::string_view s) {
      std::uint64_t h = kSeed;
      for (char c : s) h = step(h, c);
      return h;
    }
    bool may_have(std::uint64_t h) const { return !filter_.empty() && filter_has(h); }
    // The ids of `key`, of hash `h`, once may_have(h) said it may be there.
    Ids find_passed(std::string_view key, std::uint64_t h) const { return probe(key, h); }
    Ids find(std::string_view key, std::uint64_t h) const {
      // Most keys asked for are not there (prefixes of a stem, candidate
      // roots): the filter, small enough to stay in cache, answers those.
      // The slot, far larger than the caches, is asked for at once, so that
      // for a key that passes its read overlaps the filter's rather than
      // following it.
      if (filter_.empty()) return {};
      __builtin_prefetch(&slots_[h & (slots_.size() - 1)]);
      if (!filter_has(h)) return {};
      return probe(key, h);
    }
    // Adds `id`, an entry whose root has hash `h`, to the ids of its root,
    // first or last.
    void add(std::uint64_t h, std::uint32_t id, bool front);
    // Adds the entries first..last-1 at the end, faster than one by one.
    void add_back(std::size_t first, std::size_t last);
    // Asks for the memory that add() of a key of hash `h` reads.
    void prefetch(std::uint64_t h) const;
    // Room for `more` keys beyond those held.
    void reserve_more(std::size_t more) {
      if (4 * (keys_ + more) > 3 * slots_.size()) grow((4 * (keys_ + more) + 2) / 3);
    }

   private:
    Ids probe(std::string_view key, std::uint64_t h) const;
    // Two bits of the filter per key, in one word of it, from hash bits the
    // slots do not use: a key asked for costs one read of the filter.
    std::uint64_t filter_bits(std::uint64_t h) const {
      return (std::uint64_t{1} << ((h >> 20) & 63)) | (std::uint64_t{1} << ((h >> 26) & 63));
    }
    bool filter_has(std::uint64_t h) const {
      const std::uint64_t bits = filter_bits(h);
      return (filter_[(h >> 40) & filter_mask_] & bits) == bits;
    }
    void filter_add(std::uint64_t h);

    struct Slot {
      std::uint32_t tag = 0;  // the hash's upper half
      // kEmpty; the id of the root's one entry; or kList plus the offset in
      // lists_ of its ids: count, capacity, then the ids.
      std::uint32_t value = kEmpty;
    };
    static constexpr std::uint32_t kEmpty = 0xffffffffu;
    static constexpr std::uint32_t kList = 0x80000000u;
    static std::uint32_t tag(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 32); }
    Ids ids(const Slot& s) const {
      if ((s.value & kList) == 0) return {&s.value, 1};
      const std::uint32_t* list = lists_.data() + (s.value & ~kList);
      return {list + 2, list[0]};
    }
    // The slot index of `key`, or of the empty slot where it would go.
    std::size_t slot_of(std::string_view key, std::uint64_t h) const;
    void grow(std::size_t capacity);

    const std::vector<Entry>& entries_;
    std::vector<Slot> slots_;  // size is a power of two, at most 3/4 full
    std::size_t keys_ = 0;
    std::vector<std::uint64_t> filter_;  // eight bits per slot
    std::size_t filter_mask_ = 0;  // of a word's number
    std::vector<std::uint32_t> lists_;  // the ids of roots of several entries
  };

  Ids root_ids(std::string_view root) const { return by_root_.find(root, RootIndex::hash(root)); }
  void index(std::uint32_t id, bool front);
  // The number of a category among those of the entries (few), or
  // kNoCategory when no entry has it.
  static constexpr std::uint32_t kNoCategory = 0xffffffffu;
  std::uint32_t category_code(std::string_view category) const {
    for (std::uint32_t i = 0; i < category_texts_.size(); ++i)
      if (category_texts_[i] == category) return i;
    return kNoCategory;
  }
  std::uint32_t add_category(std::string_view category);

  // Adds `e` as the entry of the next id, its texts in the lexicon's
  // keeping, with its rank and category number.
  void store(const Entry& e, std::int32_t rank);
  std::string_view hold(std::string_view text);

  std::vector<Entry> entries_;        // by id; ids never move
  std::vector<std::int32_t> rank_;    // by id; lower rank comes first
  // Texts kept whole (never changed or moved), and blocks the texts of
  // other entries are copied into.
  std::deque<std::string> kept_;
  std::string_view last_kept_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* block_free_ = nullptr;
  std::size_t block_left_ = 0;
  std::deque<std::string> categories_;  // each category once
  // Views of categories_, by number: scanned without the deque's steps.
  std::vector<std::string_view> category_texts_;
  // The number add_category() gave last, and its text.
  std::uint32_t last_category_ = 0;
  std::string_view last_category_text_;
  std::vector<std::uint32_t> category_codes_;  // by id: its category's number
  // Ids in lexicon order once an entry went to the front; empty before.
  std::vector<std::uint32_t> order_;
  RootIndex by_root_{entries_};
  std::size_t indexed_ = 0;  // entries_[indexed_..] wait for index_deferred()
  bool deferring_ = false;
  std::int32_t next_front_rank_ = -1;
  std::int32_t next_back_rank_ = 0;
  std::uint64_t generation_ = 0;
  static std::uint64_t next_id();
  const std::uint64_t id_ = next_id();
};

}  // namespace tamil

#endif  // TAMIL_ANALYSER_LEXICON_LEXICON_H_
