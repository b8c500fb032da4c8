// Every stem that the class table builds for the verbs of the lexicon,
// looked up by the stem (internal to the extension stage). The original
// recognisers propose one root per stem (the first verb root of the
// lexicon that begins it) and give up when its stem differs; the index
// answers for every verb, so a compound (kuRippiTu) is found behind a
// shorter root (kuRi), and aaku behind aa.
#ifndef TAMIL_ANALYSER_EXTENDED_VERB_INDEX_H_
#define TAMIL_ANALYSER_EXTENDED_VERB_INDEX_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analyser/lexicon/lexicon.h"

namespace tamil {

enum class VerbStem { kPast, kPresent, kFuture, kInfinitive, kParticiple, kCount };

class VerbStemIndex {
 public:
  // Builds the index for the lexicon as it is now, unless it was built for
  // the same number of entries already (the lexicon only grows). Analysers
  // on several threads may share one index over a lexicon that no longer
  // grows: the first to ask builds it while the others wait.
  void update(const Lexicon& lex);

  // The root whose stem of `kind` is `stem` (the first verb of the lexicon
  // that builds it), or nullptr.
  const std::string* find(VerbStem kind, std::string_view stem) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;
  Map maps_[static_cast<int>(VerbStem::kCount)];
  // One bit per hash of every stem of a kind: most stems asked for are not
  // there, and the filter, small enough to stay in cache, says so.
  static std::size_t filter_bit(VerbStem kind, std::size_t h) {
    return (h ^ (static_cast<std::size_t>(kind) * 0x9E3779B97F4A7C15ull)) & (kFilterBits - 1);
  }
  static constexpr std::size_t kFilterBits = std::size_t{1} << 20;
  std::vector<std::uint64_t> filter_;
  std::atomic<std::size_t> built_for_{static_cast<std::size_t>(-1)};
  std::mutex building_;
};

}  // namespace tamil

#endif  // TAMIL_ANALYSER_EXTENDED_VERB_INDEX_H_
