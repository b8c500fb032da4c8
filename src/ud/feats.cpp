/*
 * Builds a FEATS string from Name=Value pairs and writes it out sorted by name. Parsing, and
 * merging from another object, both go through one setter, which replaces the value of a name
 * already there and otherwise appends. Pairs stay in insertion order; sorting works on an array of
 * indices, so writing leaves the object unchanged. Names match case-sensitively but sort without
 * regard to case.
 */
#include "ud/feats.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace tamil::ud {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool name_less(std::string_view a, std::string_view b) {
  // Names mostly differ in their first letter.
  if (!a.empty() && !b.empty() && lower(a[0]) != lower(b[0])) return lower(a[0]) < lower(b[0]);
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = lower(a[i]), y = lower(b[i]);
    if (x != y) return x < y;
  }
  // A name that is a prefix of the other sorts first.
  return a.size() < b.size();
}

}  // namespace

void Feats::set_all(std::string_view feats) {
  while (!feats.empty()) {
    std::size_t bar = feats.find('|');
    std::string_view pair = feats.substr(0, bar);
    feats.remove_prefix(bar == std::string_view::npos ? feats.size() : bar + 1);
    std::size_t eq = pair.find('=');
    // Skips pieces without "=", without a name or without a value, so "A=x||B=" sets only A.
    if (eq == std::string_view::npos || eq == 0 || eq + 1 == pair.size()) continue;
    set(pair.substr(0, eq), pair.substr(eq + 1));
  }
}

void Feats::set_all(const Feats& other) {
  constexpr std::size_t kFew = 2 * kRoom;
  std::size_t few[kFew];
  std::unique_ptr<std::size_t[]> many;
  std::size_t* at = few;
  if (other.size_ > kFew) {
    many = std::make_unique<std::size_t[]>(other.size_);
    at = many.get();
  }
  other.order(at);
  const Pair* p = other.pairs();
  for (std::size_t i = 0; i < other.size_; ++i) set(p[at[i]].name, p[at[i]].value);
}

void Feats::set(std::string_view name, std::string_view value) {
  Pair* p = pairs();
  for (std::size_t i = 0; i < size_; ++i)
    if (same_name(p[i].name, name)) {
      p[i].value = value;
      return;
    }
  if (size_ < kRoom) {
    room_[size_++] = {name, value};
    return;
  }
  // The 17th pair copies the sixteen in room_ over first, since pairs() reads only more_ once it
  // is not empty.
  if (more_.empty()) more_.assign(room_.begin(), room_.end());
  more_.push_back({name, value});
  ++size_;
}

void Feats::erase(std::string_view name) {
  Pair* p = pairs();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < size_; ++i)
    if (!same_name(p[i].name, name)) p[kept++] = p[i];
  size_ = kept;
  if (!more_.empty()) more_.resize(kept);
  // Back at sixteen pairs or fewer, more_ must be emptied, or the next set would write to room_
  // while pairs() still read more_.
  if (!more_.empty() && kept <= kRoom) {
    std::copy(more_.begin(), more_.end(), room_.begin());
    more_.clear();
  }
}

// `out` needs room for size_ indices. Names B, a, C give 1, 0, 2.
void Feats::order(std::size_t* out) const {
  // Insertion of indices: a handful of pairs, equal names keep their order.
  const Pair* p = pairs();
  for (std::size_t i = 0; i < size_; ++i) {
    std::size_t j = i;
    while (j > 0 && name_less(p[i].name, p[out[j - 1]].name)) {
      out[j] = out[j - 1];
      --j;
    }
    out[j] = i;
  }
}

std::string Feats::str() const {
  constexpr std::size_t kFew = 2 * kRoom;
  std::size_t few[kFew];
  std::unique_ptr<std::size_t[]> many;
  std::size_t* at = few;
  if (size_ > kFew) {
    many = std::make_unique<std::size_t[]>(size_);
    at = many.get();
  }
  order(at);
  const Pair* p = pairs();
  // The length must be exact, as the copies below are unchecked: A=x and B=y need one bar plus 3 +
  // 3, so 7.
  std::size_t length = size_ == 0 ? 0 : size_ - 1;
  for (std::size_t i = 0; i < size_; ++i) length += p[i].name.size() + 1 + p[i].value.size();
  std::string out(length, '\0');
  char* to = out.data();
  for (std::size_t i = 0; i < size_; ++i) {
    const Pair& q = p[at[i]];
    if (i) *to++ = '|';
    std::memcpy(to, q.name.data(), q.name.size());
    to += q.name.size();
    *to++ = '=';
    std::memcpy(to, q.value.data(), q.value.size());
    to += q.value.size();
  }
  return out;
}

}  // namespace tamil::ud
