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

namespace {

std::uint64_t load64(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
std::uint32_t load32(const char* p) {
  std::uint32_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
std::uint64_t mix(std::uint64_t h, std::uint64_t w) {
  h = (h ^ w) * 0xbf58476d1ce4e5b9ull;
  return h ^ h >> 31;
}

}  // namespace

std::uint64_t TokenMemo::hash(std::string_view token) {
  // Eight bytes a step; the last eight (or the pieces of a shorter token)
  // read in place, overlapping what came before. Every bit of the result
  // depends on every byte: the set, the tag and the filter each take their
  // own bits of it.
  const char* p = token.data();
  const std::size_t n = token.size();
  std::uint64_t h = mix(0x9e3779b97f4a7c15ull, n);
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) h = mix(h, load64(p + i));
    h = mix(h, load64(p + n - 8));
  } else if (n >= 4) {
    h = mix(h, std::uint64_t{load32(p)} << 32 | load32(p + n - 4));
  } else if (n > 0) {
    h = mix(h, std::uint64_t{static_cast<unsigned char>(p[0])} << 16 |
                   std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
                   static_cast<unsigned char>(p[n - 1]));
  }
  h = (h ^ h >> 33) * 0xff51afd7ed558ccdull;
  h = (h ^ h >> 33) * 0xc4ceb9fe1a85ec53ull;
  return h ^ h >> 33;
}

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
      Set& to = table.get()[stored(from.entry[w]).hash & (sets - 1)];
      std::size_t v = 0;
      while ((to.tags >> (8 * v) & 0xff) != 0) ++v;
      to.tags |= tag << (8 * v);
      to.entry[v] = from.entry[w];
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
    if ((tags >> (8 * w) & 0xff) == 0 || stored(set.entry[w]).epoch != epoch) return false;
  return true;
}

int TokenMemo::lookup(Set& set, std::string_view token, std::uint64_t h) const {
  const std::uint32_t tags = tags_of(set), t = tag_of(h);
  const std::uint32_t epoch = epoch_.load(std::memory_order_relaxed);
  for (std::size_t w = 0; w < kWays; ++w) {
    if ((tags >> (8 * w) & 0xff) != t) continue;
    const Stored& e = stored(set.entry[w]);
    if (e.epoch == epoch && e.hash == h && token_of(e.key.data()) == token)
      return static_cast<int>(w);
  }
  return -1;
}

bool TokenMemo::find(std::string_view token, std::uint64_t h, Analysis& out,
                     std::string* text) {
  if (!ready()) return false;
  Set& set = sets_.get()[h & set_mask_];
  // Most tokens asked for are not there: the tags say so before the lock.
  if (!may_hold(set, h)) return false;
  Lock lock(set);
  const int w = lookup(set, token, h);
  if (w < 0) return false;
  set.referenced |= static_cast<std::uint8_t>(1u << w);
  const Stored& e = stored(set.entry[w]);
  out = e.analysis;  // reuses the room `out` already has
  if (text != nullptr) text->assign(text_of(e.key.data()));
  return true;
}

const Analysis* TokenMemo::peek(std::string_view token, std::uint64_t h) {
  if (!ready()) return nullptr;
  Set& set = sets_.get()[h & set_mask_];
  const int w = lookup(set, token, h);
  if (w < 0) return nullptr;
  set.referenced |= static_cast<std::uint8_t>(1u << w);
  return &stored(set.entry[w]).analysis;
}

bool TokenMemo::peek_text(std::string_view token, std::uint64_t h, std::string_view& text) {
  if (!ready()) return false;
  Set& set = sets_.get()[h & set_mask_];
  const int w = lookup(set, token, h);
  if (w < 0) return false;
  set.referenced |= static_cast<std::uint8_t>(1u << w);
  text = text_of(stored(set.entry[w]).key.data());
  return true;
}

void TokenMemo::offer(std::string_view token, std::uint64_t h, const Analysis& a,
                      std::string_view text) {
  // A token of megabytes is not worth keeping; the sizes fit 32 bits.
  if (capacity_ == 0 || token.size() + text.size() > kLongest) return;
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
  if (((same - kLanes) & ~same & kLanes << 15) == 0) {
    word.store(was << 16 | mark, std::memory_order_relaxed);
    return;
  }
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
  while (w < kWays && (tags >> (8 * w) & 0xff) != 0 && stored(set.entry[w]).epoch == epoch) ++w;
  for (std::size_t i = 0; w == kWays && i < 2 * kWays; ++i) {
    const std::size_t v = set.hand;
    set.hand = static_cast<std::uint8_t>((v + 1) % kWays);
    if ((set.referenced >> v & 1) == 0) w = v;
    set.referenced &= static_cast<std::uint8_t>(~(1u << v));
  }
  Stored* e;
  if ((tags >> (8 * w) & 0xff) == 0) {
    e = &make_stored(set.entry[w]);
  } else {
    e = &stored(set.entry[w]);
  }
  e->analysis = a;
  const std::uint32_t sizes[2] = {static_cast<std::uint32_t>(token.size()),
                                  static_cast<std::uint32_t>(text.size())};
  e->key.assign(reinterpret_cast<const char*>(sizes), sizeof sizes);
  e->key.append(token).append(text);
  e->hash = h;
  e->epoch = epoch;
  set.referenced &= static_cast<std::uint8_t>(~(1u << w));
  const int shift = static_cast<int>(8 * w);
  std::atomic_ref<std::uint32_t>(set.tags).store((tags & ~(0xffu << shift)) | tag_of(h) << shift,
                                                 std::memory_order_relaxed);
}

void TokenMemo::clear_for(std::uint64_t generation) {
  // Read first: analysers on other threads ask on every token.
  if (generation_.load(std::memory_order_relaxed) == generation) return;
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
        if ((tags >> (8 * w) & 0xff) != 0) stored(set.entry[w]).epoch = 0;
    }
    epoch_.store(1);
  }
  for (std::size_t i = 0; i < seen_words_; ++i)
    std::atomic_ref<std::uint64_t>(seen_.get()[i]).store(0, std::memory_order_relaxed);
}

}  // namespace tamil
