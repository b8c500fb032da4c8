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
  std::vector<std::pair<std::string, std::string>> sorted = pairs_;
  std::sort(sorted.begin(), sorted.end(), name_less);
  std::string out;
  for (const auto& p : sorted) {
    if (!out.empty()) out.push_back('|');
    out += p.first;
    out.push_back('=');
    out += p.second;
  }
  return out;
}

}  // namespace tamil::ud
