#include "analyser/driver/token_memo.h"

#include <algorithm>

namespace tamil {

TokenMemo::TokenMemo(std::size_t entries) {
  if (entries == 0) return;
  std::size_t sets = 1;
  while (sets * kWays < entries) sets *= 2;
  capacity_ = sets * kWays;
  set_mask_ = sets - 1;
  // Eight filter bits per entry keep false admissions rare.
  const std::size_t bits = std::max<std::size_t>(64, 8 * capacity_);
  seen_words_ = bits / 64;
  seen_ = std::make_unique<std::atomic<std::uint64_t>[]>(seen_words_);
  for (std::size_t i = 0; i < seen_words_; ++i) seen_[i].store(0, std::memory_order_relaxed);
  seen_mask_ = bits - 1;
}

std::uint64_t TokenMemo::hash(std::string_view token) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : token) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h ^ (h >> 29);
}

void TokenMemo::make_entries() {
  std::call_once(made_, [this] {
    entries_.resize(capacity_);
    sets_ = std::make_unique<Set[]>(set_mask_ + 1);
    ready_.store(true, std::memory_order_release);
  });
}

bool TokenMemo::find(std::string_view token, std::uint64_t h, Analysis& out) {
  if (!ready()) return false;
  const std::size_t s = h & set_mask_;
  Lock lock(sets_[s]);
  Entry* set = &entries_[s * kWays];
  for (std::size_t i = 0; i < kWays; ++i) {
    Entry& e = set[i];
    if (e.used && e.hash == h && e.token == token) {
      e.referenced = true;
      out = e.analysis;  // reuses the room `out` already has
      return true;
    }
  }
  return false;
}

const Analysis* TokenMemo::peek(std::string_view token, std::uint64_t h) {
  if (!ready()) return nullptr;
  Entry* set = &entries_[(h & set_mask_) * kWays];
  for (std::size_t i = 0; i < kWays; ++i) {
    Entry& e = set[i];
    if (e.used && e.hash == h && e.token == token) {
      e.referenced = true;
      return &e.analysis;
    }
  }
  return nullptr;
}

void TokenMemo::offer(std::string_view token, std::uint64_t h, const Analysis& a) {
  if (capacity_ == 0) return;
  // The filter uses the hash bits above those that choose the set.
  const std::size_t bit = static_cast<std::size_t>(h >> 20) & seen_mask_;
  const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
  // A load and a store rather than a locked update: two threads setting
  // bits of one word at once may lose one, which only delays an admission.
  std::atomic<std::uint64_t>& word = seen_[bit / 64];
  const std::uint64_t was = word.load(std::memory_order_relaxed);
  if ((was & mask) == 0) {
    word.store(was | mask, std::memory_order_relaxed);
    // Cleared when an eighth full, so that old sightings do not admit.
    // Counted the same way: the count need not be exact.
    const std::size_t count = seen_count_.load(std::memory_order_relaxed) + 1;
    seen_count_.store(count, std::memory_order_relaxed);
    if (count > seen_words_ * 8) {
      seen_count_.store(0, std::memory_order_relaxed);
      for (std::size_t i = 0; i < seen_words_; ++i) seen_[i].store(0, std::memory_order_relaxed);
    }
    return;
  }
  make_entries();
  const std::size_t s = h & set_mask_;
  Lock lock(sets_[s]);
  Entry* set = &entries_[s * kWays];
  for (std::size_t i = 0; i < kWays; ++i)
    if (set[i].used && set[i].hash == h && set[i].token == token) return;  // another thread's
  std::uint8_t& hand = sets_[s].hand;
  Entry* victim = nullptr;
  for (std::size_t i = 0; i < 2 * kWays; ++i) {
    Entry& e = set[hand];
    hand = static_cast<std::uint8_t>((hand + 1) % kWays);
    if (!e.used || !e.referenced) {
      victim = &e;
      break;
    }
    e.referenced = false;
  }
  victim->used = true;
  victim->referenced = false;
  victim->hash = h;
  victim->token.assign(token);
  victim->analysis = a;
}

void TokenMemo::clear_for(std::uint64_t generation) {
  // Read first: analysers on other threads ask on every token.
  if (generation_.load(std::memory_order_relaxed) == generation) return;
  if (generation_.exchange(generation) == generation) return;
  for (std::size_t s = 0; s <= set_mask_ && ready(); ++s) {
    Lock lock(sets_[s]);
    for (std::size_t i = 0; i < kWays; ++i) entries_[s * kWays + i].used = false;
  }
  for (std::size_t i = 0; i < seen_words_; ++i) seen_[i].store(0, std::memory_order_relaxed);
  seen_count_.store(0, std::memory_order_relaxed);
}

}  // namespace tamil
