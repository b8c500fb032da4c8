#include "analyser/driver/token_memo.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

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
}

TokenMemo::~TokenMemo() {
  for (Stored* s = stored_.load(std::memory_order_acquire); s != nullptr;) {
    Stored* next = s->next;
    delete s;
    s = next;
  }
}

void TokenMemo::FreeTable::operator()(Entry* p) const { std::free(p); }

std::uint64_t TokenMemo::hash(std::string_view token) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : token) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h ^ (h >> 29);
}

void TokenMemo::make_entries() {
  std::call_once(made_, [this] {
    // Zeroed pages come from the system untouched: an entry is "never
    // used" (epoch 0) until it is written.
    void* table = std::calloc(capacity_, sizeof(Entry));
    if (table == nullptr) throw std::bad_alloc();
    entries_.reset(static_cast<Entry*>(table));
    sets_ = std::make_unique<Set[]>(set_mask_ + 1);
    ready_.store(true, std::memory_order_release);
  });
}

TokenMemo::Entry* TokenMemo::lookup(std::size_t s, std::string_view token,
                                    std::uint64_t h) const {
  if (!may_hold(sets_[s], h)) return nullptr;
  const std::uint32_t epoch = epoch_.load(std::memory_order_relaxed);
  Entry* set = entries_.get() + s * kWays;
  for (std::size_t i = 0; i < kWays; ++i) {
    Entry& e = set[i];
    if (e.epoch == epoch && e.hash == h && token_of(e.key) == token) return &e;
  }
  return nullptr;
}

bool TokenMemo::find(std::string_view token, std::uint64_t h, Analysis& out,
                     std::string* text) {
  if (!ready()) return false;
  const std::size_t s = h & set_mask_;
  // Most tokens asked for are not there: the tags say so before the lock.
  if (!may_hold(sets_[s], h)) return false;
  Lock lock(sets_[s]);
  Entry* e = lookup(s, token, h);
  if (e == nullptr) return false;
  e->referenced = true;
  out = e->stored->analysis;  // reuses the room `out` already has
  if (text != nullptr) text->assign(text_of(e->key));
  return true;
}

const Analysis* TokenMemo::peek(std::string_view token, std::uint64_t h) {
  if (!ready()) return nullptr;
  Entry* e = lookup(h & set_mask_, token, h);
  if (e == nullptr) return nullptr;
  e->referenced = true;
  return &e->stored->analysis;
}

bool TokenMemo::peek_text(std::string_view token, std::uint64_t h, std::string_view& text) {
  if (!ready()) return false;
  Entry* e = lookup(h & set_mask_, token, h);
  if (e == nullptr) return false;
  e->referenced = true;
  text = text_of(e->key);
  return true;
}

void TokenMemo::offer(std::string_view token, std::uint64_t h, const Analysis& a,
                      std::string_view text) {
  // A token of megabytes is not worth keeping; the sizes fit 32 bits.
  if (capacity_ == 0 || token.size() + text.size() > kLongest) return;
  // Two bits of one filter word mark a sighting, from hash bits that
  // neither the set nor the tag uses: with two, few tokens seen once are
  // taken for seen twice and stored for nothing.
  std::atomic<std::uint64_t>& word = seen_[(h >> 20) & (seen_words_ - 1)];
  const std::uint64_t mask = std::uint64_t{1} << (h >> 40 & 63) | std::uint64_t{1} << (h >> 46 & 63);
  // A load and a store rather than a locked update: two threads setting
  // bits of one word at once may lose one, which only delays an admission.
  const std::uint64_t was = word.load(std::memory_order_relaxed);
  if ((was & mask) != mask) {
    word.store(was | mask, std::memory_order_relaxed);
    // Cleared when a quarter full, so that old sightings do not admit.
    // Counted the same way: the count need not be exact.
    const std::size_t count =
        seen_count_.load(std::memory_order_relaxed) + std::popcount(mask & ~was);
    seen_count_.store(count, std::memory_order_relaxed);
    if (count > seen_words_ * 16) {
      seen_count_.store(0, std::memory_order_relaxed);
      for (std::size_t i = 0; i < seen_words_; ++i) seen_[i].store(0, std::memory_order_relaxed);
    }
    return;
  }
  make_entries();
  const std::size_t s = h & set_mask_;
  Lock lock(sets_[s]);
  Entry* set = entries_.get() + s * kWays;
  if (lookup(s, token, h) != nullptr) return;  // another thread's
  const std::uint32_t epoch = epoch_.load(std::memory_order_relaxed);
  std::uint8_t& hand = sets_[s].hand;
  Entry* victim = nullptr;
  for (std::size_t i = 0; i < 2 * kWays; ++i) {
    Entry& e = set[hand];
    hand = static_cast<std::uint8_t>((hand + 1) % kWays);
    if (e.epoch != epoch || !e.referenced) {
      victim = &e;
      break;
    }
    e.referenced = false;
  }
  if (victim->stored == nullptr) {
    auto made = std::make_unique<Stored>();
    made->analysis = a;
    made->next = stored_.load(std::memory_order_relaxed);
    while (!stored_.compare_exchange_weak(made->next, made.get(), std::memory_order_release,
                                          std::memory_order_relaxed)) {
    }
    victim->stored = made.release();
  } else {
    victim->stored->analysis = a;
  }
  std::string& key = victim->stored->key;
  const std::uint32_t sizes[2] = {static_cast<std::uint32_t>(token.size()),
                                  static_cast<std::uint32_t>(text.size())};
  key.assign(reinterpret_cast<const char*>(sizes), sizeof sizes);
  key.append(token).append(text);
  victim->key = key.data();
  victim->epoch = epoch;
  victim->referenced = false;
  victim->hash = h;
  const int shift = static_cast<int>(8 * (victim - set));
  const std::uint32_t tags = sets_[s].tags.load(std::memory_order_relaxed);
  sets_[s].tags.store((tags & ~(0xffu << shift)) | tag_of(h) << shift, std::memory_order_relaxed);
}

void TokenMemo::clear_for(std::uint64_t generation) {
  // Read first: analysers on other threads ask on every token.
  if (generation_.load(std::memory_order_relaxed) == generation) return;
  if (generation_.exchange(generation) == generation) return;
  // Every entry of an older epoch counts as empty. Epoch 0 is the never
  // used entry's: when the count comes round to it, the table is cleared.
  if (epoch_.fetch_add(1) + 1 == 0) {
    for (std::size_t s = 0; s <= set_mask_ && ready(); ++s) {
      Lock lock(sets_[s]);
      for (std::size_t i = 0; i < kWays; ++i) entries_.get()[s * kWays + i].epoch = 0;
      sets_[s].tags.store(0, std::memory_order_relaxed);
    }
    epoch_.store(1);
  }
  for (std::size_t i = 0; i < seen_words_; ++i) seen_[i].store(0, std::memory_order_relaxed);
  seen_count_.store(0, std::memory_order_relaxed);
}

}  // namespace tamil
