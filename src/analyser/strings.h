// Shared string routines of the analyser. Texts are byte strings compared by
// exact, case-sensitive equality. Every routine that takes characters off a
// string fails (returns nullopt / false) when the string is too short.
#ifndef TAMIL_ANALYSER_STRINGS_H_
#define TAMIL_ANALYSER_STRINGS_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tamil {

// The `T` stored at `p`, whatever its alignment.
template <class T>
inline T load_bytes(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// True when the n bytes at a and b are equal. Up to 16 bytes are compared
// as two overlapping loads of each, the first and last 2, 4 or 8 bytes, so
// the answer needs no branch on the bytes themselves: a byte loop would
// mispredict its exit wherever the words differ, and suffixes differ at
// unforeseeable places.
inline bool same_bytes(const char* a, const char* b, std::size_t n) {
  if (n >= 8) {
    if (n > 16) return std::memcmp(a, b, n) == 0;
    return ((load_bytes<std::uint64_t>(a) ^ load_bytes<std::uint64_t>(b)) |
            (load_bytes<std::uint64_t>(a + n - 8) ^ load_bytes<std::uint64_t>(b + n - 8))) == 0;
  }
  if (n >= 4)
    return ((load_bytes<std::uint32_t>(a) ^ load_bytes<std::uint32_t>(b)) |
            (load_bytes<std::uint32_t>(a + n - 4) ^ load_bytes<std::uint32_t>(b + n - 4))) == 0;
  if (n >= 2)
    return ((load_bytes<std::uint16_t>(a) ^ load_bytes<std::uint16_t>(b)) |
            (load_bytes<std::uint16_t>(a + n - 2) ^ load_bytes<std::uint16_t>(b + n - 2))) == 0;
  return n == 0 || *a == *b;
}

// A [key, value] row of a pair list.
struct Pair {
  std::string_view key;
  std::string_view value;
};

// The suffixes a rule row accepts: at most N, given in the row. A row with
// more does not compile; the empty list is kept apart from every other.
template <std::size_t N>
class SuffixList {
 public:
  constexpr SuffixList() = default;
  constexpr SuffixList(std::initializer_list<std::string_view> list) {
    for (std::string_view s : list) items_[size_++] = s;  // past N: not a constant
  }
  constexpr const std::string_view* begin() const { return items_.data(); }
  constexpr const std::string_view* end() const { return items_.data() + size_; }
  constexpr bool empty() const { return size_ == 0; }
  // Compared byte by byte from the end, inline: the suffixes are short.
  constexpr bool contains(std::string_view s) const {
    for (std::string_view e : *this) {
      if (e.size() != s.size()) continue;
      std::size_t i = s.size();
      while (i > 0 && e[i - 1] == s[i - 1]) --i;
      if (i == 0) return true;
    }
    return false;
  }

 private:
  std::array<std::string_view, N> items_{};
  std::size_t size_ = 0;
};

// The rows of a table (at most 32) whose SuffixList holds a suffix, one bit
// each by position, so that a rule list keyed by suffix visits only the
// rows that apply, in their order. With `empty_is_any` a row whose list is
// empty applies to every suffix. Found by the suffix's last byte, then
// compared whole.
template <std::size_t N>
class RowsBySuffix {
  static_assert(N <= 32, "one bit per row");

 public:
  template <class Row, std::size_t K>
  constexpr RowsBySuffix(const Row (&rows)[N], SuffixList<K> Row::*field, bool empty_is_any) {
    for (std::size_t r = 0; r < N; ++r) {
      const SuffixList<K>& list = rows[r].*field;
      if (list.empty() && empty_is_any) any_ |= std::uint32_t{1} << r;
      for (std::string_view s : list) {
        std::size_t i = 0;
        while (i < count_ && suffixes_[i] != s) ++i;
        if (i == count_) {
          suffixes_[count_++] = s;  // past the room: not a constant
          by_last_[s.empty() ? 0 : static_cast<unsigned char>(s.back())] |= std::uint64_t{1} << i;
        }
        rows_[i] |= std::uint32_t{1} << r;
      }
    }
  }
  std::uint32_t of(std::string_view suffix) const {
    const unsigned last = suffix.empty() ? 0 : static_cast<unsigned char>(suffix.back());
    for (std::uint64_t m = by_last_[last]; m != 0; m &= m - 1) {
      const auto i = static_cast<std::size_t>(std::countr_zero(m));
      if (suffixes_[i].size() == suffix.size() && same_bytes(suffixes_[i].data(), suffix.data(), suffix.size()))
        return any_ | rows_[i];
    }
    return any_;
  }

 private:
  static constexpr std::size_t kRoom = 64;  // one bit per suffix in by_last_
  std::array<std::string_view, kRoom> suffixes_{};
  std::array<std::uint32_t, kRoom> rows_{};
  std::size_t count_ = 0;
  std::uint32_t any_ = 0;
  std::array<std::uint64_t, 256> by_last_{};
};
template <class Row, std::size_t N, std::size_t K>
RowsBySuffix(const Row (&)[N], SuffixList<K> Row::*, bool) -> RowsBySuffix<N>;

inline bool ends_with(std::string_view word, std::string_view suffix) {
  if (suffix.size() > word.size()) return false;
  return same_bytes(word.data() + (word.size() - suffix.size()), suffix.data(), suffix.size());
}

inline bool starts_with(std::string_view word, std::string_view prefix) {
  return word.size() >= prefix.size() && same_bytes(word.data(), prefix.data(), prefix.size());
}

// The FIRST element of `list`, in list order, that `word` ends with (it may
// equal the whole word). Never the longest.
inline std::optional<std::string_view> first_suffix(std::string_view word,
                                                    std::span<const std::string_view> list) {
  for (std::string_view s : list)
    if (ends_with(word, s)) return s;
  return std::nullopt;
}
inline std::optional<std::string_view> first_suffix(std::string_view word,
                                                    std::initializer_list<std::string_view> list) {
  return first_suffix(word, std::span<const std::string_view>(list.begin(), list.size()));
}

// first_suffix over a fixed list of at most 64 suffixes, found by the
// word's last two bytes: only the suffixes that end with them (and the
// shorter ones that end with the last) are compared, still in list order,
// so the answer is first_suffix's.
template <std::size_t N>
class SuffixIndex {
  static_assert(N <= 64, "one bit per suffix");

 public:
  constexpr explicit SuffixIndex(const std::string_view (&list)[N]) {
    for (std::size_t i = 0; i < N; ++i) list_[i] = list[i];
    index();
  }
  // Over the suffixes in `field` of the rows of a table.
  template <class Row>
  constexpr SuffixIndex(const Row (&rows)[N], std::string_view Row::*field) {
    for (std::size_t i = 0; i < N; ++i) list_[i] = rows[i].*field;
    index();
  }
  std::optional<std::string_view> first(std::string_view word) const {
    if (std::optional<std::size_t> i = first_index(word)) return list_[*i];
    return std::nullopt;
  }
  // Every suffix of the list that `word` ends with, one bit each by its
  // position: the rows of a table that a word can match, in their order.
  std::uint64_t all(std::string_view word) const {
    std::uint64_t m = candidates(word);
    std::uint64_t out = 0;
    for (; m != 0; m &= m - 1) {
      const auto i = static_cast<std::size_t>(std::countr_zero(m));
      if (ends_with(word, list_[i])) out |= std::uint64_t{1} << i;
    }
    return out;
  }
  // The position in the list of first(word).
  std::optional<std::size_t> first_index(std::string_view word) const {
    std::uint64_t m = candidates(word);
    for (; m != 0; m &= m - 1) {
      const auto i = static_cast<std::size_t>(std::countr_zero(m));
      if (ends_with(word, list_[i])) return i;
    }
    return std::nullopt;
  }

 private:
  // The suffixes whose last two bytes (those they have) are the word's.
  std::uint64_t candidates(std::string_view word) const {
    const std::size_t n = word.size();
    if (n == 0) return empty_;
    return by_last_[static_cast<unsigned char>(word[n - 1])] &
           (n >= 2 ? by_second_last_[static_cast<unsigned char>(word[n - 2])] : short_);
  }

  constexpr void index() {
    std::uint64_t empty = 0, short_ones = 0;
    for (std::size_t i = 0; i < N; ++i) {
      const std::string_view s = list_[i];
      const std::uint64_t bit = std::uint64_t{1} << i;
      if (s.empty()) empty |= bit;
      else by_last_[static_cast<unsigned char>(s.back())] |= bit;
      if (s.size() < 2) short_ones |= bit;
      else by_second_last_[static_cast<unsigned char>(s[s.size() - 2])] |= bit;
    }
    for (std::uint64_t& m : by_last_) m |= empty;
    for (std::uint64_t& m : by_second_last_) m |= short_ones;
    empty_ = empty;
    short_ = short_ones;
  }

  std::array<std::string_view, N> list_{};
  std::array<std::uint64_t, 256> by_last_{};         // and the empty suffix
  std::array<std::uint64_t, 256> by_second_last_{};  // and those shorter than two bytes
  std::uint64_t empty_ = 0;
  std::uint64_t short_ = 0;  // the suffixes shorter than two bytes
};

// The position of the last occurrence of `key` in `word`, or npos: what
// word.rfind(key) gives, comparing the rest only where the first byte is
// there.
inline std::size_t last_occurrence(std::string_view word, std::string_view key) {
  if (key.size() > word.size()) return std::string_view::npos;
  if (key.empty()) return word.size();
  for (std::size_t i = word.size() - key.size() + 1; i-- > 0;)
    if (word[i] == key[0] && word.compare(i, key.size(), key) == 0) return i;
  return std::string_view::npos;
}

// The pairs of adjacent bytes a word has, in 256 buckets: a key one of
// whose pairs the word lacks is not in it, and is not looked for.
class BytePairs {
 public:
  constexpr explicit BytePairs(std::string_view word) {
    for (std::size_t i = 1; i < word.size(); ++i) {
      const unsigned n = bucket(word[i - 1], word[i]);
      bits_[n / 64] |= std::uint64_t{1} << (n % 64);
    }
  }
  bool may_contain(std::string_view key) const {
    for (std::size_t i = 1; i < key.size(); ++i) {
      const unsigned n = bucket(key[i - 1], key[i]);
      if ((bits_[n / 64] >> (n % 64) & 1) == 0) return false;
    }
    return true;
  }
  // The same for a key whose pairs were gathered beforehand (a table's
  // keys, at compile time): four tests of a word each.
  bool may_contain(const BytePairs& key) const {
    return ((bits_[0] & key.bits_[0]) == key.bits_[0]) & ((bits_[1] & key.bits_[1]) == key.bits_[1]) &
           ((bits_[2] & key.bits_[2]) == key.bits_[2]) & ((bits_[3] & key.bits_[3]) == key.bits_[3]);
  }

 private:
  static constexpr unsigned bucket(char a, char b) {
    const std::uint32_t pair = static_cast<unsigned>(static_cast<unsigned char>(a)) << 8 |
                               static_cast<unsigned char>(b);
    return (pair * 0x9e3779b1u) >> 24;
  }
  std::uint64_t bits_[4] = {};
};

// last_occurrence(word, key), npos at once for a key whose pairs `pairs`
// (of the word) lack.
inline std::size_t last_occurrence_in(const BytePairs& pairs, std::string_view word,
                                      std::string_view key) {
  return pairs.may_contain(key) ? last_occurrence(word, key) : std::string_view::npos;
}
// The same with the key's own pairs given.
inline std::size_t last_occurrence_in(const BytePairs& pairs, std::string_view word,
                                      std::string_view key, const BytePairs& key_pairs) {
  return pairs.may_contain(key_pairs) ? last_occurrence(word, key) : std::string_view::npos;
}

// (front, last): `word` without its last n characters, and those n.
inline std::optional<std::pair<std::string_view, std::string_view>> split_tail(
    std::size_t n, std::string_view word) {
  if (n > word.size()) return std::nullopt;
  return std::pair{word.substr(0, word.size() - n), word.substr(word.size() - n)};
}

// `word` without its final `suffix`; fails unless `word` ends with it.
inline std::optional<std::string_view> minus(std::string_view word, std::string_view suffix) {
  if (!ends_with(word, suffix)) return std::nullopt;
  return word.substr(0, word.size() - suffix.size());
}

// `word` without its last n characters; fails when it is shorter than n.
inline std::optional<std::string_view> drop_last(std::string_view word, std::size_t n) {
  if (n > word.size()) return std::nullopt;
  return word.substr(0, word.size() - n);
}

inline bool member(std::string_view s, std::span<const std::string_view> list) {
  for (std::string_view e : list)
    if (e == s) return true;
  return false;
}
inline bool member(std::string_view s, std::initializer_list<std::string_view> list) {
  return member(s, std::span<const std::string_view>(list.begin(), list.size()));
}

// The value of the FIRST pair whose key equals `key`.
inline std::optional<std::string_view> pair_lookup(std::string_view key,
                                                   std::span<const Pair> list) {
  for (const Pair& p : list)
    if (p.key == key) return p.value;
  return std::nullopt;
}
inline std::optional<std::string_view> pair_lookup(std::string_view key,
                                                   std::initializer_list<Pair> list) {
  return pair_lookup(key, std::span<const Pair>(list.begin(), list.size()));
}

// word.find(key): the position of the leftmost occurrence of `key`, or
// npos. Compared in place: the words are short, and a call of memchr and
// memcmp for each key costs more than the bytes it looks at.
inline std::size_t find_key(std::string_view word, std::string_view key) {
  if (key.empty()) return 0;
  if (key.size() > word.size()) return std::string_view::npos;
  const char first = key[0];
  const std::size_t last = word.size() - key.size();
  for (std::size_t i = 0; i <= last; ++i) {
    if (word[i] != first) continue;
    if (same_bytes(word.data() + i + 1, key.data() + 1, key.size() - 1)) return i;
  }
  return std::string_view::npos;
}

// True when some element of `list` occurs anywhere in `word`.
inline bool contains_any(std::string_view word, std::span<const std::string_view> list) {
  for (std::string_view e : list)
    if (find_key(word, e) != std::string_view::npos) return true;
  return false;
}
inline bool contains_any(std::string_view word, std::initializer_list<std::string_view> list) {
  return contains_any(word, std::span<const std::string_view>(list.begin(), list.size()));
}

// contains_any over a fixed list of at most 64 non-empty keys, in one pass
// over the word: at each byte only the keys that begin with it are
// compared.
template <std::size_t N>
class KeySet {
  static_assert(N <= 64, "one bit per key");

 public:
  constexpr explicit KeySet(const std::string_view (&keys)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
      keys_[i] = keys[i];
      by_first_[static_cast<unsigned char>(keys[i].at(0))] |= std::uint64_t{1} << i;
    }
  }
  bool found_in(std::string_view word) const {
    for (std::size_t i = 0; i < word.size(); ++i) {
      for (std::uint64_t m = by_first_[static_cast<unsigned char>(word[i])]; m != 0; m &= m - 1) {
        if (at(word, i, keys_[std::countr_zero(m)])) return true;
      }
    }
    return false;
  }
  // find_key(word, key) of every key, in the same pass.
  std::array<std::size_t, N> leftmost(std::string_view word) const {
    std::array<std::size_t, N> out;
    out.fill(std::string_view::npos);
    for (std::size_t i = 0; i < word.size(); ++i) {
      for (std::uint64_t m = by_first_[static_cast<unsigned char>(word[i])]; m != 0; m &= m - 1) {
        const auto k = static_cast<std::size_t>(std::countr_zero(m));
        if (out[k] == std::string_view::npos && at(word, i, keys_[k])) out[k] = i;
      }
    }
    return out;
  }

 private:
  // True when `key`, whose first byte is word[i], stands at i.
  static bool at(std::string_view word, std::size_t i, std::string_view key) {
    if (key.size() > word.size() - i) return false;
    std::size_t j = 1;
    while (j < key.size() && word[i + j] == key[j]) ++j;
    return j == key.size();
  }

  std::array<std::string_view, N> keys_{};
  std::array<std::uint64_t, 256> by_first_{};
};

// (front, rest): rest is `word` from the leftmost occurrence of `key` to the
// end, front what precedes it (may be empty).
inline std::optional<std::pair<std::string_view, std::string_view>> split_at(
    std::string_view word, std::string_view key) {
  std::size_t at = find_key(word, key);
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair{word.substr(0, at), word.substr(at)};
}

// Removes a final sandhi consonant k, c, t, T or p; otherwise unchanged.
inline std::string_view drop_sandhi_consonant(std::string_view token) {
  if (!token.empty()) {
    char c = token.back();
    if (c == 'k' || c == 'c' || c == 't' || c == 'T' || c == 'p')
      return token.substr(0, token.size() - 1);
  }
  return token;
}

// concat into `out`, reusing its room; neither part may be a view into it.
inline void concat_into(std::string& out, std::string_view a, std::string_view b) {
  out.assign(a);
  out.append(b);
}

inline std::string concat(std::string_view a, std::string_view b) {
  std::string r;
  r.reserve(a.size() + b.size());
  r.append(a);
  r.append(b);
  return r;
}

}  // namespace tamil

#endif  // TAMIL_ANALYSER_STRINGS_H_
