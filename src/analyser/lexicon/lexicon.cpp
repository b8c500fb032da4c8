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
  const Entry& e = entries_[id];
  for (Index* idx : {&by_root_, &by_category_}) {
    const std::string& key = idx == &by_root_ ? e.root : e.category;
    auto it = idx->find(std::string_view(key));
    if (it == idx->end()) it = idx->emplace(key, std::vector<std::uint32_t>{}).first;
    std::vector<std::uint32_t>& ids = it->second;
    if (front)
      ids.insert(ids.begin(), id);
    else
      ids.push_back(id);
  }
}

const std::vector<std::uint32_t>* Lexicon::root_ids(std::string_view root) const {
  auto it = by_root_.find(root);
  return it == by_root_.end() ? nullptr : &it->second;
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
  for (std::size_t len = 0; len <= stem.size(); ++len) {
    const std::vector<std::uint32_t>* ids = root_ids(stem.substr(0, len));
    if (ids == nullptr) continue;
    for (std::uint32_t id : *ids) {
      if (entries_[id].category != category) continue;
      if (best == nullptr || rank_[id] < best_rank) {
        best = &entries_[id];
        best_rank = rank_[id];
      }
      break;  // later ids of the same root rank lower
    }
  }
  return best;
}

}  // namespace tamil
