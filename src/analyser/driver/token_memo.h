// A bounded memo of token analyses, which the analysers of several threads
// may share. Set-associative (four entries a set, a clock bit each), so a
// lookup costs one hash and at most four compares and nothing is ever
// unlinked; each set has its own lock, so threads seldom wait. A token is
// stored only when it is seen a second time since the admission filter was
// last cleared: text of distinct words then costs the memo almost nothing.
// Beside its analysis an entry may keep the analysis as its caller writes
// it, in one piece of memory with the token, so that a hit that wants only
// the written text reads the table entry and that one piece.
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
#include <vector>

#include "analyser/analysis.h"

namespace tamil {

class TokenMemo {
 public:
  // Room for about `entries` tokens (rounded up to a power of two; 0: the
  // memo keeps nothing).
  explicit TokenMemo(std::size_t entries = 0);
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

 private:
  static constexpr std::size_t kWays = 4;
  static constexpr std::size_t kLongest = std::size_t{1} << 20;
  // What an entry holds, made the first time the entry is filled.
  struct Stored {
    // The sizes of the token and of the written text (4 bytes each), then
    // the token and the text.
    std::string key;
    Analysis analysis;
    Stored* next = nullptr;  // every Stored made, for the destructor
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
  // pages of the sets in use are ever touched: a memo of 64k entries that
  // sees few repeated tokens costs a few pages, not megabytes.
  struct Entry {
    std::uint64_t hash;
    const char* key;  // stored->key's bytes, read without reaching stored
    Stored* stored;
    std::uint32_t epoch;  // in use when it equals the memo's epoch
    bool referenced;
  };
  struct FreeTable {
    void operator()(Entry* p) const;
  };
  struct Set {
    std::atomic_flag busy;
    std::uint8_t hand = 0;  // clock hand
    // A byte of each entry's hash (0: none), so that a token the set does
    // not hold is told without reading the entries, and without the lock.
    std::atomic<std::uint32_t> tags{0};
  };
  static std::uint32_t tag_of(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 56) | 1; }
  // True when some entry of the set may hold the token of hash `h`.
  static bool may_hold(const Set& set, std::uint64_t h) {
    const std::uint32_t tags = set.tags.load(std::memory_order_relaxed), t = tag_of(h);
    for (int i = 0; i < 32; i += 8)
      if ((tags >> i & 0xff) == t) return true;
    return false;
  }
  class Lock {
   public:
    // A set is held for a few compares and a copy: spinning is cheaper
    // than sleeping.
    explicit Lock(Set& s) : s_(s) {
      while (s_.busy.test_and_set(std::memory_order_acquire))
        while (s_.busy.test(std::memory_order_relaxed)) std::this_thread::yield();
    }
    ~Lock() { s_.busy.clear(std::memory_order_release); }

   private:
    Set& s_;
  };

  // The entries are made at the first admission, so that a memo that
  // admits nothing (a short input) costs nothing to start.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  void make_entries();
  // The entry of set number `s` that holds `token`, or nullptr.
  Entry* lookup(std::size_t s, std::string_view token, std::uint64_t h) const;

  std::size_t capacity_ = 0;
  std::unique_ptr<Entry, FreeTable> entries_;  // sets of kWays entries
  std::unique_ptr<Set[]> sets_;
  std::size_t set_mask_ = 0;
  std::once_flag made_;
  std::atomic<bool> ready_{false};
  std::atomic<std::uint32_t> epoch_{1};  // raised to forget every entry
  std::atomic<Stored*> stored_{nullptr};  // list of every Stored made
  std::unique_ptr<std::atomic<std::uint64_t>[]> seen_;  // admission filter
  std::size_t seen_words_ = 0;
  std::atomic<std::size_t> seen_count_{0};
  std::atomic<std::uint64_t> generation_{0};
};

}  // namespace tamil

#endif  // TAMIL_ANALYSER_DRIVER_TOKEN_MEMO_H_
