#include "analyser/driver/token_memo.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

namespace tamil {

TokenMemo::TokenMemo(std::size_t entries, Use use) {
  if (entries == 0) return;
  std::size_t sets = 1;
  while (sets * kWays < entries) sets *= 2;
  capacity_ = sets * kWays;
  most_sets_ = sets;
  grows_ = use == Use::kOneThread;
  // Sixteen filter bits per entry: the last sightings of as many tokens
  // as the memo holds. Zeroed pages from the system, touched as used.
  seen_words_ = std::max<std::size_t>(1, capacity_ / 4);
  void* seen = std::calloc(seen_words_, sizeof(std::uint64_t));
  if (seen == nullptr) throw std::bad_alloc();
  seen_.reset(static_cast<std::uint64_t*>(seen));
}

TokenMemo::~TokenMemo() {
  const std::uint32_t made = made_count_.load(std::memory_order_acquire);
  for (std::uint32_t n = 0; n < made; ++n) stored(n).~Stored();
  for (std::size_t c = 0; c < chunk_count_; ++c)
    ::operator delete(chunks_[c].load(std::memory_order_relaxed));
}

void TokenMemo::Free::operator()(void* p) const { std::free(p); }

void TokenMemo::make_table() {
  std::call_once(made_, [this] {
    const std::size_t sets = grows_ ? std::min(most_sets_, kFirstSets) : most_sets_;
    // Zeroed pages come from the system untouched: a way is "never
    // filled" (tag 0) until it is written.
    void* table = std::calloc(sets, sizeof(Set));
    if (table == nullptr) throw std::bad_alloc();
    sets_.reset(static_cast<Set*>(table));
    set_mask_ = sets - 1;
    chunk_count_ = (capacity_ + kChunk - 1) / kChunk;
    chunks_ = std::make_unique<std::atomic<Stored*>[]>(chunk_count_);
    for (std::size_t c = 0; c < chunk_count_; ++c)
      chunks_[c].store(nullptr, std::memory_order_relaxed);
    ready_.store(true, std::memory_order_release);
  });
}

void TokenMemo::grow() {
  const std::size_t sets = 2 * (set_mask_ + 1);
  void* room = std::calloc(sets, sizeof(Set));
  if (room == nullptr) throw std::bad_alloc();
  std::unique_ptr<Set, Free> table(static_cast<Set*>(room));
  // The ways of set s go to set s or s + (old sets), at most four in all,
  // so every way finds room and keeps its clock bit.
  for (std::size_t s = 0; s <= set_mask_; ++s) {
    const Set& from = sets_.get()[s];
    for (std::size_t w = 0; w < kWays; ++w) {
      const std::uint32_t tag = from.tags >> (8 * w) & 0xff;
      if (tag == 0) continue;
      Set& to = table.get()[stored(entry_of(from.key[w])).hash & (sets - 1)];
      std::size_t v = 0;
      while ((to.tags >> (8 * v) & 0xff) != 0) ++v;
      to.tags |= tag << (8 * v);
      to.key[v] = from.key[w];
      to.referenced |= static_cast<std::uint8_t>((from.referenced >> w & 1) << v);
    }
  }
  sets_ = std::move(table);
  set_mask_ = sets - 1;
}

TokenMemo::Stored& TokenMemo::make_stored(std::uint32_t& n) {
  n = made_count_.fetch_add(1, std::memory_order_relaxed);
  std::atomic<Stored*>& chunk = chunks_[n / kChunk];
  Stored* room = chunk.load(std::memory_order_acquire);
  if (room == nullptr) {
    // Raw memory, each entry made in it when its number comes: the pages
    // are touched one after the other as the memo fills.
    auto* made = static_cast<Stored*>(::operator new(kChunk * sizeof(Stored)));
    if (chunk.compare_exchange_strong(room, made, std::memory_order_acq_rel))
      room = made;
    else
      ::operator delete(made);  // another thread's came first
  }
  return *new (room + n % kChunk) Stored();
}

bool TokenMemo::all_in_use(Set& set, std::uint32_t epoch) const {
  const std::uint32_t tags = tags_of(set);
  for (std::size_t w = 0; w < kWays; ++w)
    if ((tags >> (8 * w) & 0xff) == 0 || epoch_of(set.key[w]) != epoch) return false;
  return true;
}

bool TokenMemo::find(std::string_view token, std::uint64_t h, Analysis& out,
                     std::string* text) {
  return copy_out(token, h, &out, text);
}

bool TokenMemo::find_text(std::string_view token, std::uint64_t h, std::string& text) {
  return copy_out(token, h, nullptr, &text);
}

bool TokenMemo::copy_out(std::string_view token, std::uint64_t h, Analysis* out,
                         std::string* text) {
  if (!ready()) return false;
  Set& set = sets_.get()[h & set_mask_];
  // Most tokens asked for are not there: the tags say so before the lock.
  if (matches(tags_of(set), h) == 0) return false;
  Lock lock(set);
  const int w = lookup(set, token, h);
  if (w < 0) return false;
  set.referenced |= static_cast<std::uint8_t>(1u << w);
  const char* key = set.key[w];
  if (out != nullptr) *out = stored(entry_of(key)).analysis;  // reuses the room it has
  if (text != nullptr) text->assign(text_of(key));
  return true;
}

void TokenMemo::admit(std::string_view token, std::uint64_t h, const Analysis& a,
                      std::string_view text) {
  make_table();
  const std::uint32_t epoch = epoch_.load(std::memory_order_relaxed);
  // A growing memo doubles its sets rather than drop an entry in use,
  // until it has them all.
  if (grows_)
    while (set_mask_ + 1 < most_sets_ && all_in_use(sets_.get()[h & set_mask_], epoch)) grow();
  Set& set = sets_.get()[h & set_mask_];
  Lock lock(set);
  if (lookup(set, token, h) >= 0) return;  // another thread's
  const std::uint32_t tags = tags_of(set);
  // A way not in use if there is one, else the clock's choice.
  std::size_t w = 0;
  while (w < kWays && (tags >> (8 * w) & 0xff) != 0 && epoch_of(set.key[w]) == epoch) ++w;
  for (std::size_t i = 0; w == kWays && i < 2 * kWays; ++i) {
    const std::size_t v = set.hand;
    set.hand = static_cast<std::uint8_t>((v + 1) % kWays);
    if ((set.referenced >> v & 1) == 0) w = v;
    set.referenced &= static_cast<std::uint8_t>(~(1u << v));
  }
  std::uint32_t n;
  Stored* e;
  if ((tags >> (8 * w) & 0xff) == 0) {
    e = &make_stored(n);
  } else {
    n = entry_of(set.key[w]);
    e = &stored(n);
  }
  e->analysis = a;
  const std::uint32_t head[4] = {epoch, n, static_cast<std::uint32_t>(token.size()),
                                 static_cast<std::uint32_t>(text.size())};
  e->key.assign(reinterpret_cast<const char*>(head), sizeof head);
  e->key.append(token).append(text);
  e->hash = h;
  set.key[w] = e->key.data();
  set.referenced &= static_cast<std::uint8_t>(~(1u << w));
  const int shift = static_cast<int>(8 * w);
  std::atomic_ref<std::uint32_t>(set.tags).store((tags & ~(0xffu << shift)) | tag_of(h) << shift,
                                                 std::memory_order_relaxed);
}

void TokenMemo::forget(std::uint64_t generation) {
  if (generation_.exchange(generation) == generation) return;
  // Every entry of an older epoch counts as empty. Epoch 0 is the never
  // filled entry's: when the count comes round to it, every entry is
  // marked so.
  if (epoch_.fetch_add(1) + 1 == 0) {
    for (std::size_t s = 0; ready() && s <= set_mask_; ++s) {
      Set& set = sets_.get()[s];
      Lock lock(set);
      const std::uint32_t tags = tags_of(set);
      for (std::size_t w = 0; w < kWays; ++w)
        if ((tags >> (8 * w) & 0xff) != 0) std::memset(set.key[w], 0, sizeof(std::uint32_t));
    }
    epoch_.store(1);
  }
  for (std::size_t i = 0; i < seen_words_; ++i)
    std::atomic_ref<std::uint64_t>(seen_.get()[i]).store(0, std::memory_order_relaxed);
}

}  // namespace tamil
