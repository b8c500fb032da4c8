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
// set is 24 bytes (its ways' tags and the numbers of their entries), and
// entries are made one after the other in chunks, so a few admissions
// touch a few pages. A memo that one thread alone uses also starts with
// few sets and doubles them whenever a full set would drop an entry.
#ifndef TAMIL_ANALYSER_DRIVER_TOKEN_MEMO_H_
#define TAMIL_ANALYSER_DRIVER_TOKEN_MEMO_H_

#include <atomic>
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
    std::uint32_t epoch = 0;  // in use when it equals the memo's epoch
    // The sizes of the token and of the written text (4 bytes each), then
    // the token and the text.
    std::string key;
    Analysis analysis;
  };
  static std::uint32_t size_at(const char* p) {
    std::uint32_t n;
    std::memcpy(&n, p, sizeof n);
    return n;
  }
  static std::string_view token_of(const char* key) { return {key + 8, size_at(key)}; }
  static std::string_view text_of(const char* key) {
    return {key + 8 + size_at(key), size_at(key + 4)};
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
    std::uint32_t entry[kWays];  // the way's entry, when its tag is not 0
  };
  struct Free {  // for what calloc made
    void operator()(void* p) const;
  };
  static std::uint32_t tag_of(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 56) | 1; }
  static std::uint32_t tags_of(Set& set) {
    return std::atomic_ref<std::uint32_t>(set.tags).load(std::memory_order_relaxed);
  }
  // True when some way of the set may hold the token of hash `h`.
  static bool may_hold(Set& set, std::uint64_t h) {
    const std::uint32_t tags = tags_of(set), t = tag_of(h);
    for (int i = 0; i < 32; i += 8)
      if ((tags >> i & 0xff) == t) return true;
    return false;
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
  // The way of set `set` that holds `token`, or -1.
  int lookup(Set& set, std::string_view token, std::uint64_t h) const;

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

}  // namespace tamil

#endif  // TAMIL_ANALYSER_DRIVER_TOKEN_MEMO_H_
