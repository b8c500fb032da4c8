// A bounded memo of token analyses, which the analysers of several threads
// may share. Set-associative (four entries a set, a clock bit each), so a
// lookup costs one hash and at most four compares and nothing is ever
// unlinked; each set has its own lock, so threads seldom wait. A token is
// stored only when it is seen a second time while the admission filter
// still holds its last sighting: text of distinct words then costs the memo
// almost nothing.
// Beside its analysis an entry may keep the analysis as its caller writes
// it, in one piece of memory with the token, so that a hit that wants only
// the written text reads the table entry and that one piece.
//
// The memory touched grows with what is stored, not with the capacity: a
// set is 40 bytes (its ways' tags and keys), and entries are made one
// after the other in chunks, so a few admissions touch a few pages. A hit
// reads the set and the key, which holds the token and its written text.
// A memo that one thread alone uses starts with few sets and doubles them
// whenever a full set would drop an entry.
#ifndef TAMIL_ANALYSER_DRIVER_TOKEN_MEMO_H_
#define TAMIL_ANALYSER_DRIVER_TOKEN_MEMO_H_

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "analyser/analysis.h"

namespace tamil {

class TokenMemo {
 public:
  // Who uses the memo: analysers on several threads, or one thread alone
  // (whose memo grows as it fills).
  enum class Use { kShared, kOneThread };

  // Room for about `entries` tokens (rounded up to a power of two; 0: the
  // memo keeps nothing).
  explicit TokenMemo(std::size_t entries = 0, Use use = Use::kShared);
  TokenMemo(const TokenMemo&) = delete;
  TokenMemo& operator=(const TokenMemo&) = delete;
  ~TokenMemo();

  static std::uint64_t hash(std::string_view token);

  // Copies the stored analysis of `token` (with its hash `h`) into `out`,
  // and its written text into `*text` when given; false when there is none.
  bool find(std::string_view token, std::uint64_t h, Analysis& out,
            std::string* text = nullptr);
  // The same for the written text alone: a caller that wants no analysis
  // copies none.
  bool find_text(std::string_view token, std::uint64_t h, std::string& text);
  // The stored analysis of `token` without a copy, for a memo that one
  // thread alone uses: valid until the next offer().
  const Analysis* peek(std::string_view token, std::uint64_t h);
  // The same for the written text of `token`, into `text`; false when the
  // token is not stored.
  bool peek_text(std::string_view token, std::uint64_t h, std::string_view& text);
  // Offers the analysis of a token that find() missed, and its written
  // text (empty when the caller writes none).
  void offer(std::string_view token, std::uint64_t h, const Analysis& a,
             std::string_view text = {});

  // Forgets everything stored, once for each new `generation` of the
  // lexicon (several analysers sharing the memo may each ask).
  void clear_for(std::uint64_t generation);
  std::size_t capacity() const { return capacity_; }
  // Sets in the table now (0 before the first admission).
  std::size_t sets_in_use() const { return ready() ? set_mask_ + 1 : 0; }

 private:
  static constexpr std::size_t kWays = 4;
  static constexpr std::size_t kLongest = std::size_t{1} << 20;
  // Sets a growing memo starts with.
  static constexpr std::size_t kFirstSets = 64;
  // Entries a chunk holds.
  static constexpr std::size_t kChunk = 1024;

  // An entry, made the first time a way is filled and kept by that way.
  struct Stored {
    std::uint64_t hash = 0;
    // Four numbers of 4 bytes: the epoch (the entry is in use when it is
    // the memo's), the entry's number, the sizes of the token and of the
    // written text; then the token and the text.
    std::string key;
    Analysis analysis;
  };
  static std::uint32_t number_at(const char* p) {
    std::uint32_t n;
    std::memcpy(&n, p, sizeof n);
    return n;
  }
  static std::uint32_t epoch_of(const char* key) { return number_at(key); }
  static std::uint32_t entry_of(const char* key) { return number_at(key + 4); }
  static std::string_view token_of(const char* key) { return {key + 16, number_at(key + 8)}; }
  static std::string_view text_of(const char* key) {
    return {key + 16 + number_at(key + 8), number_at(key + 12)};
  }

  // Plain data, so that the table comes zeroed from calloc and only the
  // pages of the sets in use are ever touched. The fields shared between
  // threads are read and written through std::atomic_ref.
  struct Set {
    // A byte of each way's hash (0: the way was never filled), so that a
    // token the set does not hold is told without reading its entries, and
    // without the lock.
    std::uint32_t tags;
    std::uint8_t busy;
    std::uint8_t hand;        // clock hand
    std::uint8_t referenced;  // the clock bit of each way
    std::uint8_t unused;
    char* key[kWays];  // the key of the way's entry, when its tag is not 0
  };
  struct Free {  // for what calloc made
    void operator()(void* p) const;
  };
  static std::uint32_t tag_of(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 56) | 1; }
  static std::uint32_t tags_of(Set& set) {
    return std::atomic_ref<std::uint32_t>(set.tags).load(std::memory_order_relaxed);
  }
  // The top bit of the byte of each way whose tag is that of hash `h`, and
  // of no other: a way is read only when its tag says so (an empty way's
  // entry number means nothing).
  static std::uint32_t matches(std::uint32_t tags, std::uint64_t h) {
    const std::uint32_t same = tags ^ tag_of(h) * 0x01010101u;  // 0 where it is
    return ~(((same & 0x7f7f7f7fu) + 0x7f7f7f7fu) | same | 0x7f7f7f7fu);
  }
  class Lock {
   public:
    // A set is held for a few compares and a copy: spinning is cheaper
    // than sleeping.
    explicit Lock(Set& s) : busy_(s.busy) {
      while (busy_.exchange(1, std::memory_order_acquire) != 0)
        while (busy_.load(std::memory_order_relaxed) != 0) std::this_thread::yield();
    }
    ~Lock() { busy_.store(0, std::memory_order_release); }

   private:
    std::atomic_ref<std::uint8_t> busy_;
  };

  // The table is made at the first admission, so that a memo that admits
  // nothing (a short input) costs nothing to start.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  void make_table();
  // A growing memo's table with twice the sets, every entry moved over.
  void grow();
  Stored& stored(std::uint32_t n) const {
    return chunks_[n / kChunk].load(std::memory_order_acquire)[n % kChunk];
  }
  // A new entry, its number into `n`.
  Stored& make_stored(std::uint32_t& n);
  // True when every way of `set` holds an entry of `epoch`.
  bool all_in_use(Set& set, std::uint32_t epoch) const;
  // find() and find_text(): copies what is asked for (null: not asked).
  bool copy_out(std::string_view token, std::uint64_t h, Analysis* out, std::string* text);
  // The way of set `set` that holds `token`, or -1.
  int lookup(Set& set, std::string_view token, std::uint64_t h) const;
  // False the first time the filter sees `h`: then it keeps the sighting.
  bool seen_before(std::uint64_t h);
  // offer() for a token seen before.
  void admit(std::string_view token, std::uint64_t h, const Analysis& a, std::string_view text);
  // clear_for() for a new generation.
  void forget(std::uint64_t generation);

  std::size_t capacity_ = 0;
  bool grows_ = false;
  std::size_t most_sets_ = 0;
  std::unique_ptr<Set, Free> sets_;
  std::size_t set_mask_ = 0;
  std::once_flag made_;
  std::atomic<bool> ready_{false};
  std::atomic<std::uint32_t> epoch_{1};  // raised to forget every entry
  // Entries, numbered in the order they were made, kChunk to a chunk.
  std::unique_ptr<std::atomic<Stored*>[]> chunks_;
  std::size_t chunk_count_ = 0;
  std::atomic<std::uint32_t> made_count_{0};
  // The admission filter, read and written through std::atomic_ref.
  std::unique_ptr<std::uint64_t, Free> seen_;
  std::size_t seen_words_ = 0;
  std::atomic<std::uint64_t> generation_{0};
};

// Inline: these run for every token.

inline std::uint64_t TokenMemo::hash(std::string_view token) {
  // Eight bytes a step; the last eight (or the pieces of a shorter token)
  // read in place, overlapping what came before. Every bit of the result
  // depends on every byte: the set, the tag and the filter each take their
  // own bits of it.
  const auto mix = [](std::uint64_t h, std::uint64_t w) {
    h = (h ^ w) * 0xbf58476d1ce4e5b9ull;
    return h ^ h >> 31;
  };
  const auto load64 = [](const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  const auto load32 = [](const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return std::uint64_t{w};
  };
  const char* p = token.data();
  const std::size_t n = token.size();
  std::uint64_t h = mix(0x9e3779b97f4a7c15ull, n);
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) h = mix(h, load64(p + i));
    h = mix(h, load64(p + n - 8));
  } else if (n >= 4) {
    h = mix(h, load32(p) << 32 | load32(p + n - 4));
  } else if (n > 0) {
    h = mix(h, std::uint64_t{static_cast<unsigned char>(p[0])} << 16 |
                   std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
                   static_cast<unsigned char>(p[n - 1]));
  }
  h = (h ^ h >> 33) * 0xff51afd7ed558ccdull;
  h = (h ^ h >> 33) * 0xc4ceb9fe1a85ec53ull;
  return h ^ h >> 33;
}

inline int TokenMemo::lookup(Set& set, std::string_view token, std::uint64_t h) const {
  for (std::uint32_t m = matches(tags_of(set), h); m != 0; m &= m - 1) {
    const int w = std::countr_zero(m) / 8;
    const char* key = set.key[w];
    if (epoch_of(key) == epoch_.load(std::memory_order_relaxed) && token_of(key) == token)
      return w;
  }
  return -1;
}

inline const Analysis* TokenMemo::peek(std::string_view token, std::uint64_t h) {
  if (!ready()) return nullptr;
  Set& set = sets_.get()[h & set_mask_];
  const int w = lookup(set, token, h);
  if (w < 0) return nullptr;
  set.referenced |= static_cast<std::uint8_t>(1u << w);
  return &stored(entry_of(set.key[w])).analysis;
}

inline bool TokenMemo::peek_text(std::string_view token, std::uint64_t h,
                                 std::string_view& text) {
  if (!ready()) return false;
  Set& set = sets_.get()[h & set_mask_];
  const int w = lookup(set, token, h);
  if (w < 0) return false;
  set.referenced |= static_cast<std::uint8_t>(1u << w);
  text = text_of(set.key[w]);
  return true;
}

inline bool TokenMemo::seen_before(std::uint64_t h) {
  // A sighting is 16 bits of the hash (never 0) in one of the four lanes
  // of a filter word, the word chosen by bits that neither the set, the tag
  // nor the lane uses; a new sighting pushes the word's oldest out. A token
  // seen once is taken for seen twice only when another of the word's four
  // has its 16 bits: hardly ever, so text of distinct words stores next to
  // nothing.
  std::atomic_ref<std::uint64_t> word(seen_.get()[(h >> 20) & (seen_words_ - 1)]);
  constexpr std::uint64_t kLanes = 0x0001000100010001ull;
  const std::uint64_t mark = (h >> 40 & 0xffff) | 1;
  // A load and a store rather than a locked update: two threads writing
  // one word at once may lose a sighting, which only delays an admission.
  const std::uint64_t was = word.load(std::memory_order_relaxed);
  const std::uint64_t same = was ^ mark * kLanes;  // a lane of 0 where it was marked
  if (((same - kLanes) & ~same & kLanes << 15) != 0) return true;
  word.store(was << 16 | mark, std::memory_order_relaxed);
  return false;
}

inline void TokenMemo::offer(std::string_view token, std::uint64_t h, const Analysis& a,
                             std::string_view text) {
  // A token of megabytes is not worth keeping; the sizes fit 32 bits.
  if (capacity_ == 0 || token.size() + text.size() > kLongest) return;
  if (seen_before(h)) admit(token, h, a, text);
}

inline void TokenMemo::clear_for(std::uint64_t generation) {
  // Read first: analysers on other threads ask on every token.
  if (generation_.load(std::memory_order_relaxed) != generation) forget(generation);
}

}  // namespace tamil

#endif  // TAMIL_ANALYSER_DRIVER_TOKEN_MEMO_H_
