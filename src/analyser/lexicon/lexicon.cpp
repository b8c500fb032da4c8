#include "analyser/lexicon/lexicon.h"

namespace tamil {

void Lexicon::append(Entry e) {
  auto id = static_cast<std::uint32_t>(entries_.size());
  entries_.push_back(std::move(e));
  rank_.push_back(next_back_rank_++);
  order_.push_back(id);
  index(id, /*front=*/false);
}

void Lexicon::reserve(std::size_t n) {
  entries_.reserve(n);
  rank_.reserve(n);
  order_.reserve(n);
  by_root_.reserve(n);
}

void Lexicon::prepend(Entry e) {
  auto id = static_cast<std::uint32_t>(entries_.size());
  entries_.push_back(std::move(e));
  rank_.push_back(next_front_rank_--);
  order_.insert(order_.begin(), id);
  index(id, /*front=*/true);
}

void Lexicon::index(std::uint32_t id, bool front) {
  ++generation_;
  const Entry& e = entries_[id];
  for (RootIndex* idx : {&by_root_, &by_category_}) {
    std::vector<std::uint32_t>& ids = idx->insert(idx == &by_root_ ? e.root : e.category);
    if (front)
      ids.insert(ids.begin(), id);
    else
      ids.push_back(id);
  }
}

const std::vector<std::uint32_t>* Lexicon::RootIndex::find(std::string_view key,
                                                           std::uint64_t h) const {
  if (slots_.empty()) return nullptr;
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.list == kEmpty) return nullptr;
    if (s.hash == h && keys_[s.list] == key) return &lists_[s.list];
  }
}

std::vector<std::uint32_t>& Lexicon::RootIndex::insert(std::string_view key) {
  std::uint64_t h = hash(key);
  if (const std::vector<std::uint32_t>* found = find(key, h))
    return lists_[static_cast<std::size_t>(found - lists_.data())];
  if (4 * (keys_.size() + 1) > slots_.size()) grow(4 * (keys_.size() + 1));
  std::size_t mask = slots_.size() - 1;
  std::size_t i = h & mask;
  while (slots_[i].list != kEmpty) i = (i + 1) & mask;
  slots_[i] = {h, static_cast<std::uint32_t>(keys_.size())};
  keys_.emplace_back(key);
  return lists_.emplace_back();
}

void Lexicon::RootIndex::reserve(std::size_t keys) {
  keys_.reserve(keys);
  lists_.reserve(keys);
  if (4 * keys > slots_.size()) grow(4 * keys);
}

void Lexicon::RootIndex::grow(std::size_t capacity) {
  std::size_t size = 16;
  while (size < capacity) size *= 2;
  if (size <= slots_.size()) return;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(size, Slot{});
  std::size_t mask = size - 1;
  for (const Slot& s : old) {
    if (s.list == kEmpty) continue;
    std::size_t i = s.hash & mask;
    while (slots_[i].list != kEmpty) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

const Entry* Lexicon::first_by_root(std::string_view root) const {
  const std::vector<std::uint32_t>* ids = root_ids(root);
  return ids == nullptr || ids->empty() ? nullptr : &entries_[ids->front()];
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
  const Entry* best = nullptr;
  std::int64_t best_rank = 0;
  std::uint64_t h = RootIndex::kSeed;  // hash of stem.substr(0, len)
  for (std::size_t len = 0;; ++len) {
    if (const std::vector<std::uint32_t>* ids = by_root_.find(stem.substr(0, len), h)) {
      for (std::uint32_t id : *ids) {
        if (entries_[id].category != category) continue;
        if (best == nullptr || rank_[id] < best_rank) {
          best = &entries_[id];
          best_rank = rank_[id];
        }
        break;  // later ids of the same root rank lower
      }
    }
    if (len == stem.size()) return best;
    h = RootIndex::step(h, stem[len]);
  }
}

}  // namespace tamil
