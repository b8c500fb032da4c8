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
  // that builds it), or nullptr. The root is the lexicon entry's own: valid
  // while the lexicon gains no entry.
  const std::string_view* find(VerbStem kind, std::string_view stem) const {
    return find_by_key(key(kind, Lexicon::root_hash(stem)), stem);
  }

  // The key of a stem of `kind` whose Lexicon::root_hash is `text_hash`: a
  // caller that has the hashes of a word's prefixes (Lexicon::PrefixHashes)
  // asks for a candidate stem without hashing it again, and tests may_hold
  // before it builds the candidate.
  static std::uint64_t key(VerbStem kind, std::uint64_t text_hash) {
    std::uint64_t h = (text_hash ^ (static_cast<std::uint64_t>(kind) + 1) * 0x9e3779b97f4a7c15ull) *
                      0xff51afd7ed558ccdull;
    return h ^ (h >> 32);
  }
  // False when no stem has key `h`; true when one may.
  bool may_hold(std::uint64_t h) const { return !slots_.empty() && filter_has(h); }
  // find() of the stem whose key is `h`.
  const std::string_view* find_by_key(std::uint64_t h, std::string_view stem) const {
    if (!may_hold(h)) return nullptr;
    const std::uint32_t n = slots_[slot_of(h, stem)];
    return n == 0 ? nullptr : items_[n - 1].root;
  }

 private:
  // One open-addressing table for the stems of every kind (the kind is
  // hashed with the stem); the stems' bytes lie end to end in one string,
  // so that building the index allocates a few blocks, not one per stem.
  struct Item {
    std::uint64_t hash;
    std::uint32_t offset;  // of the stem in bytes_
    std::uint32_t size;
    const std::string_view* root;
  };
  // The slot of (kind, stem) with hash `h`, or of the empty slot where it
  // would go.
  std::size_t slot_of(std::uint64_t h, std::string_view stem) const;
  // Adds `stem` of key `h` with its root, unless the index holds it already
  // (an earlier verb of the lexicon builds it).
  void add(std::uint64_t h, std::string_view stem, const std::string_view& root);
  void grow();
  void grow_to(std::size_t size);  // a power of two

  std::string bytes_;
  std::vector<Item> items_;
  std::vector<std::uint32_t> slots_;  // item number + 1; 0 is empty; at most half full
  // Two bits per stem from hash bits the slots do not use: most stems asked
  // for are not there, and the filter, small enough to stay in cache, says so.
  bool filter_has(std::uint64_t h) const {
    const std::size_t a = (h >> 40) & filter_mask_, b = (h >> 20) & filter_mask_;
    return (filter_[a / 64] >> (a % 64) & 1) && (filter_[b / 64] >> (b % 64) & 1);
  }
  std::vector<std::uint64_t> filter_;  // eight bits per slot
  std::size_t filter_mask_ = 0;
  std::atomic<std::size_t> built_for_{static_cast<std::size_t>(-1)};
  std::mutex building_;
};

}  // namespace tamil

#endif  // TAMIL_ANALYSER_EXTENDED_VERB_INDEX_H_
