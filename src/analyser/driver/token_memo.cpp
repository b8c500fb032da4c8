#include "analyser/driver/token_memo.h"

#include <algorithm>

namespace tamil {

TokenMemo::TokenMemo(std::size_t entries) {
  if (entries == 0) return;
  std::size_t sets = 1;
  while (sets * kWays < entries) sets *= 2;
  entries_.resize(sets * kWays);
  set_mask_ = sets - 1;
  hands_.assign(sets, 0);
  // Eight filter bits per entry keep false admissions rare.
  const std::size_t bits = std::max<std::size_t>(64, 8 * entries_.size());
  seen_.assign(bits / 64, 0);
  seen_mask_ = bits - 1;
}

std::uint64_t TokenMemo::hash(std::string_view token) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : token) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h ^ (h >> 29);
}

const Analysis* TokenMemo::find(std::string_view token, std::uint64_t h) {
  if (entries_.empty()) return nullptr;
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

bool TokenMemo::offer(std::string_view token, std::uint64_t h, Analysis& a) {
  if (entries_.empty()) return false;
  // The filter uses the hash bits above those that choose the set.
  const std::size_t bit = static_cast<std::size_t>(h >> 20) & seen_mask_;
  std::uint64_t& word = seen_[bit / 64];
  const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
  if ((word & mask) == 0) {
    word |= mask;
    // Cleared when an eighth full, so that old sightings do not admit.
    if (++seen_count_ > seen_.size() * 8) {
      std::fill(seen_.begin(), seen_.end(), 0);
      seen_count_ = 0;
    }
    return false;
  }
  const std::size_t s = h & set_mask_;
  Entry* set = &entries_[s * kWays];
  std::uint8_t& hand = hands_[s];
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
  victim->analysis.swap(a);
  last_stored_ = &victim->analysis;
  return true;
}

void TokenMemo::clear() {
  for (Entry& e : entries_) {
    e.used = false;
    e.referenced = false;
  }
  std::fill(seen_.begin(), seen_.end(), 0);
  seen_count_ = 0;
}

}  // namespace tamil
