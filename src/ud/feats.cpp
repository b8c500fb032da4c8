#include "ud/feats.h"

#include <algorithm>

namespace tamil::ud {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool name_less(const std::pair<std::string, std::string>& a,
               const std::pair<std::string, std::string>& b) {
  return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(),
                                      b.first.end(),
                                      [](char x, char y) { return lower(x) < lower(y); });
}

}  // namespace

void Feats::set_all(std::string_view feats) {
  if (pairs_.empty()) pairs_.reserve(kRoom);
  while (!feats.empty()) {
    std::size_t bar = feats.find('|');
    std::string_view pair = feats.substr(0, bar);
    feats.remove_prefix(bar == std::string_view::npos ? feats.size() : bar + 1);
    std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos || eq == 0 || eq + 1 == pair.size()) continue;
    set(pair.substr(0, eq), pair.substr(eq + 1));
  }
}

void Feats::set(std::string_view name, std::string_view value) {
  for (auto& p : pairs_)
    if (p.first == name) {
      p.second = value;
      return;
    }
  pairs_.emplace_back(name, value);
}

void Feats::erase(std::string_view name) {
  std::erase_if(pairs_, [&](const auto& p) { return p.first == name; });
}

bool Feats::has(std::string_view name) const {
  return std::any_of(pairs_.begin(), pairs_.end(), [&](const auto& p) { return p.first == name; });
}

std::string_view Feats::get(std::string_view name) const {
  for (const auto& p : pairs_)
    if (p.first == name) return p.second;
  return {};
}

std::string Feats::str() const {
  // A handful of pairs: their indices put in order by insertion, without
  // copying a pair.
  constexpr std::size_t kFew = 16;
  std::size_t order_small[kFew];
  std::vector<std::size_t> order_large;
  std::size_t* order = order_small;
  if (pairs_.size() > kFew) {
    order_large.resize(pairs_.size());
    order = order_large.data();
  }
  std::size_t length = 0;
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    std::size_t j = i;
    while (j > 0 && name_less(pairs_[i], pairs_[order[j - 1]])) {
      order[j] = order[j - 1];
      --j;
    }
    order[j] = i;
    length += pairs_[i].first.size() + pairs_[i].second.size() + 2;
  }
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    const auto& p = pairs_[order[i]];
    if (i) out.push_back('|');
    out += p.first;
    out.push_back('=');
    out += p.second;
  }
  return out;
}

}  // namespace tamil::ud
