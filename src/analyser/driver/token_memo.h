// A bounded memo of token analyses. Set-associative (four entries a set,
// a clock bit each), so a lookup costs one hash and at most four compares
// and nothing is ever unlinked. A token is stored only when it is seen a
// second time since the admission filter was last cleared: text of
// distinct words then costs the memo almost nothing.
#ifndef TAMIL_ANALYSER_DRIVER_TOKEN_MEMO_H_
#define TAMIL_ANALYSER_DRIVER_TOKEN_MEMO_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analyser/analysis.h"

namespace tamil {

class TokenMemo {
 public:
  // Room for about `entries` tokens (rounded up to a power of two; 0: the
  // memo keeps nothing).
  explicit TokenMemo(std::size_t entries = 0);

  static std::uint64_t hash(std::string_view token);

  // The stored analysis of `token` (with its hash `h`), or nullptr.
  const Analysis* find(std::string_view token, std::uint64_t h);
  // Offers the analysis of a token that find() missed; true when it was
  // stored (then `a` has been moved into the memo, see stored()).
  bool offer(std::string_view token, std::uint64_t h, Analysis& a);
  // The analysis stored by the last successful offer().
  const Analysis& stored() const { return *last_stored_; }

  void clear();
  std::size_t capacity() const { return entries_.size(); }

 private:
  static constexpr std::size_t kWays = 4;
  struct Entry {
    std::uint64_t hash = 0;
    bool used = false;
    bool referenced = false;
    std::string token;
    Analysis analysis;
  };

  std::vector<Entry> entries_;           // sets of kWays entries
  std::size_t set_mask_ = 0;
  std::vector<std::uint64_t> seen_;      // admission filter, one bit a hash
  std::size_t seen_mask_ = 0;
  std::size_t seen_count_ = 0;
  std::vector<std::uint8_t> hands_;      // clock hand of each set
  const Analysis* last_stored_ = nullptr;
};

}  // namespace tamil

#endif  // TAMIL_ANALYSER_DRIVER_TOKEN_MEMO_H_
