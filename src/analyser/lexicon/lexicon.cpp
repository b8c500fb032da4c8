#include "analyser/lexicon/lexicon.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>

#include "base/memory.h"

namespace tamil {

std::string_view Lexicon::keep(std::string text) {
  return last_kept_ = kept_.emplace_back(std::move(text));
}

std::string_view Lexicon::hold(std::string_view text) {
  if (text.empty()) return std::string_view("", 0);  // never a null pointer
  const std::less<const char*> before;
  auto within = [&](std::string_view k) {
    return !before(text.data(), k.data()) && !before(k.data() + k.size(), text.data() + text.size());
  };
  if (within(last_kept_)) return text;  // a line of the file being loaded
  for (const std::string& k : kept_)
    if (within(k)) return text;
  if (text.size() > block_left_) {
    // Blocks of 64 KiB: a long text gets one of its own.
    constexpr std::size_t kBlock = std::size_t{1} << 16;
    const std::size_t size = std::max(kBlock, text.size());
    blocks_.emplace_back(new char[size]);
    block_free_ = blocks_.back().get();
    block_left_ = size;
  }
  char* at = block_free_;
  std::memcpy(at, text.data(), text.size());
  block_free_ += text.size();
  block_left_ -= text.size();
  return {at, text.size()};
}

std::uint64_t Lexicon::next_id() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Lexicon::store(const Entry& e, std::int32_t rank) {
  const std::uint32_t code = add_category(e.category);
  // A text in the file being loaded, as nearly all are then, needs no
  // further look.
  const auto at = [](const char* p) { return reinterpret_cast<std::uintptr_t>(p); };
  const std::uintptr_t kept_from = at(last_kept_.data()), kept_to = kept_from + last_kept_.size();
  const auto held = [&](std::string_view t) {
    return !t.empty() && at(t.data()) >= kept_from && at(t.data()) + t.size() <= kept_to
               ? t
               : hold(t);
  };
  entries_.push_back({held(e.root), last_category_text_, held(e.cls)});
  rank_.push_back(rank);
  category_codes_.push_back(code);
}

void Lexicon::append(Entry e) {
  auto id = static_cast<std::uint32_t>(entries_.size());
  store(e, next_back_rank_++);
  if (deferring_) return;
  if (!order_.empty()) order_.push_back(id);
  index(id, /*front=*/false);
  indexed_ = entries_.size();
}

void Lexicon::index_deferred() {
  deferring_ = false;
  const std::size_t first = indexed_, last = entries_.size();
  if (first == last) return;
  if (!order_.empty())
    for (std::size_t i = first; i < last; ++i) order_.push_back(static_cast<std::uint32_t>(i));
  by_root_.add_back(first, last);
  ++generation_;
  indexed_ = last;
}

void Lexicon::reserve(std::size_t n) {
  entries_.reserve(n);
  rank_.reserve(n);
  category_codes_.reserve(n);
  // All of it is written next: mapped at once.
  const std::size_t more = entries_.capacity() - entries_.size();
  base::map_now(entries_.data() + entries_.size(), more * sizeof(Entry));
  base::map_now(rank_.data() + rank_.size(), more * sizeof(std::int32_t));
  base::map_now(category_codes_.data() + category_codes_.size(), more * sizeof(std::uint32_t));
  by_root_.reserve_more(n > size() ? n - size() : 0);
}

void Lexicon::prepend(Entry e) {
  index_deferred();
  auto id = static_cast<std::uint32_t>(entries_.size());
  store(e, next_front_rank_--);
  if (order_.empty()) {
    order_.reserve(id + 1);
    order_.push_back(id);
    for (std::uint32_t i = 0; i < id; ++i) order_.push_back(i);
  } else {
    order_.insert(order_.begin(), id);
  }
  index(id, /*front=*/true);
  indexed_ = entries_.size();
}

std::uint32_t Lexicon::add_category(std::string_view category) {
  // Entries of one category tend to come together: the last one's first
  // (the same bytes when it is the lexicon's own copy).
  if (!categories_.empty() && category.size() == last_category_text_.size()) {
    // Short texts: compared in place rather than by a call.
    std::size_t i = 0;
    while (i < category.size() && category[i] == last_category_text_[i]) ++i;
    if (i == category.size()) return last_category_;
  }
  std::uint32_t code = category_code(category);
  if (code == kNoCategory) {
    categories_.emplace_back(category);
    category_texts_.push_back(categories_.back());
    code = static_cast<std::uint32_t>(categories_.size() - 1);
  }
  last_category_text_ = categories_[code];
  return last_category_ = code;
}

void Lexicon::index(std::uint32_t id, bool front) {
  ++generation_;
  by_root_.add(RootIndex::hash(entries_[id].root), id, front);
}

void Lexicon::RootIndex::add_back(std::size_t first, std::size_t last) {
  reserve_more(last - first);
  const auto root_hash = [&](std::size_t i) { return hash(entries_[i].root); };
  // The slot of the entry kAhead places on is fetched while this one is
  // added: a table of many keys is larger than the caches, and one miss
  // after another would cost more than all the rest.
  constexpr std::size_t kAhead = 16;
  std::uint64_t hashes[kAhead];
  for (std::size_t i = first; i < last && i < first + kAhead; ++i) {
    hashes[i % kAhead] = root_hash(i);
    prefetch(hashes[i % kAhead]);
  }
  for (std::size_t i = first; i < last; ++i) {
    const std::uint64_t h = hashes[i % kAhead];
    if (i + kAhead < last) {
      hashes[i % kAhead] = root_hash(i + kAhead);
      prefetch(hashes[i % kAhead]);
    }
    add(h, static_cast<std::uint32_t>(i), /*front=*/false);
  }
}

void Lexicon::RootIndex::filter_add(std::uint64_t h) {
  filter_[(h >> 40) & filter_mask_] |= filter_bits(h);
}

std::size_t Lexicon::RootIndex::slot_of(std::string_view key, std::uint64_t h) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint32_t t = tag(h);
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.value == kEmpty) return i;
    if (s.tag == t && entries_[ids(s).front()].root == key) return i;
  }
}

Lexicon::Ids Lexicon::RootIndex::probe(std::string_view key, std::uint64_t h) const {
  const Slot& s = slots_[slot_of(key, h)];
  if (s.value == kEmpty) return {};
  return ids(s);
}

void Lexicon::RootIndex::prefetch(std::uint64_t h) const {
  __builtin_prefetch(&slots_[h & (slots_.size() - 1)]);
  __builtin_prefetch(&filter_[(h >> 40) & filter_mask_]);
}

void Lexicon::RootIndex::add(std::uint64_t h, std::uint32_t id, bool front) {
  reserve_more(1);
  Slot& s = slots_[slot_of(entries_[id].root, h)];
  if (s.value == kEmpty) {
    s = {tag(h), id};
    filter_add(h);
    ++keys_;
    return;
  }
  // A root's second entry starts its list; a full list moves to the end
  // with twice the room (the old one is left unused).
  const Ids old = ids(s);
  if (old.count == 1 || lists_[(s.value & ~kList) + 1] == old.count) {
    const std::uint32_t count = old.count;
    const auto at = static_cast<std::uint32_t>(lists_.size());
    lists_.resize(lists_.size() + 2 + 2 * count);
    const Ids moved = ids(s);  // lists_ may have moved
    lists_[at] = count;
    lists_[at + 1] = 2 * count;
    std::copy(moved.begin(), moved.end(), lists_.begin() + at + 2);
    s.value = kList | at;
  }
  std::uint32_t* list = lists_.data() + (s.value & ~kList);
  std::uint32_t* ids = list + 2;
  if (front) {
    std::memmove(ids + 1, ids, list[0] * sizeof(std::uint32_t));
    ids[0] = id;
  } else {
    ids[list[0]] = id;
  }
  ++list[0];
}

void Lexicon::RootIndex::grow(std::size_t capacity) {
  std::size_t size = 16;
  while (size < capacity) size *= 2;
  if (size <= slots_.size()) return;
  std::vector<Slot> old = std::move(slots_);
  slots_ = {};
  slots_.reserve(size);
  base::map_now(slots_.data(), size * sizeof(Slot));
  slots_.assign(size, Slot{});
  // Eight filter bits per slot: with slots at most 3/4 full, more than ten
  // bits per key (about sixteen after a doubling), two set each, so that
  // one or two in a hundred absent keys pass. Twice as many bits would turn
  // away a few more, but the filter is read for nearly every key asked
  // for, and kept half the size it stays in cache beside the rest of an
  // analysis's memory.
  const std::size_t words = size / 8;
  filter_ = {};
  filter_.reserve(words);
  base::map_now(filter_.data(), words * sizeof(std::uint64_t));
  filter_.assign(words, 0);
  filter_mask_ = words - 1;
  const std::size_t mask = size - 1;
  for (const Slot& s : old) {
    if (s.value == kEmpty) continue;
    const std::uint64_t h = hash(entries_[ids(s).front()].root);
    std::size_t i = h & mask;
    while (slots_[i].value != kEmpty) i = (i + 1) & mask;
    slots_[i] = s;
    filter_add(h);
  }
}

const Entry* Lexicon::first_by_root(std::string_view root) const {
  const Ids ids = root_ids(root);
  return ids.empty() ? nullptr : &entries_[ids.front()];
}

const Entry* Lexicon::first_by_root_and_category(std::string_view root,
                                                 std::string_view category) const {
  const Entry* found = nullptr;
  lexicon_by_root_and_category(root, category, [&](const Entry& e) {
    found = &e;
    return true;
  });
  return found;
}

const Entry* Lexicon::first_root_prefixing(std::string_view stem,
                                           std::string_view category) const {
  const std::uint32_t code = category_code(category);
  if (code == kNoCategory) return nullptr;
  std::uint32_t best = kNoCategory;  // an id
  // Nearly every prefix is turned away by the filter: only those that pass
  // are looked up.
  std::uint64_t h = RootIndex::kSeed;  // hash of stem.substr(0, len)
  for (std::size_t len = 0;; ++len) {
    if (by_root_.may_have(h)) {
      for (std::uint32_t id : by_root_.find_passed(stem.substr(0, len), h)) {
        if (category_codes_[id] != code) continue;
        if (best == kNoCategory || rank_[id] < rank_[best]) best = id;
        break;  // later ids of the same root rank lower
      }
    }
    if (len == stem.size()) break;
    h = RootIndex::step(h, stem[len]);
  }
  return best == kNoCategory ? nullptr : &entries_[best];
}

const Entry* Lexicon::first_root_prefixing(std::string_view stem, std::string_view first,
                                           std::string_view second) const {
  // Categories compared by number: an entry of neither is not read.
  const std::uint32_t codes[2] = {category_code(first), category_code(second)};
  if (codes[0] == kNoCategory && codes[1] == kNoCategory) return nullptr;
  std::uint32_t best[2] = {kNoCategory, kNoCategory};  // ids
  std::uint64_t h = RootIndex::kSeed;  // hash of stem.substr(0, len)
  for (std::size_t len = 0;; ++len) {
    if (by_root_.may_have(h)) {  // most prefixes are no root
      const Ids ids = by_root_.find_passed(stem.substr(0, len), h);
      for (int k = 0; k < 2 && !ids.empty(); ++k) {
        if (codes[k] == kNoCategory) continue;
        for (std::uint32_t id : ids) {
          if (category_codes_[id] != codes[k]) continue;
          if (best[k] == kNoCategory || rank_[id] < rank_[best[k]]) best[k] = id;
          break;  // later ids of the same root rank lower
        }
      }
    }
    if (len == stem.size()) break;
    h = RootIndex::step(h, stem[len]);
  }
  if (best[0] != kNoCategory) return &entries_[best[0]];
  return best[1] != kNoCategory ? &entries_[best[1]] : nullptr;
}

}  // namespace tamil
