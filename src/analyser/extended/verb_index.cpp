// The verb stem index: the class table run forwards over every verb.
#include "analyser/extended/verb_index.h"

#include "analyser/strings.h"
#include "analyser/verbs/verb_classes.h"

namespace tamil {
namespace {

// The present stem follows the future stem: its marker "pp" is "kkiR"
// (paarpp, paarkkiR), "p" or "v" is "kiR" (kaaNp, kaaNkiR; ceyv, ceykiR).
struct PresentFromFuture {
  std::string_view future_marker;
  std::string_view present_markers[2];
};
constexpr PresentFromFuture kPresentMarkers[] = {
    {"pp", {"kkiR", "kkinR"}},
    {"p",  {"kiR",  "kinR"}},
    {"v",  {"kiR",  "kinR"}},
};

}  // namespace

void VerbStemIndex::update(const Lexicon& lex) {
  if (built_for_.load(std::memory_order_acquire) == lex.size()) return;
  std::lock_guard lock(building_);
  if (built_for_.load(std::memory_order_relaxed) == lex.size()) return;
  for (Map& m : maps_) m.clear();
  filter_.assign(kFilterBits / 64, 0);
  auto add = [&](VerbStem kind, std::string stem, const std::string& root) {
    const std::size_t bit = filter_bit(kind, Hash{}(stem));
    filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    maps_[static_cast<int>(kind)].emplace(std::move(stem), root);
  };
  lex.for_each([&](const Entry& e) {
    if (!is_verb_entry(e)) return false;
    for_each_class_row(e.root, e.cls, [&](const ClassPieces& p) {
      std::string base(p.base);
      add(VerbStem::kPast, concat(base, p.past), e.root);
      add(VerbStem::kInfinitive, concat(base, p.infinitive), e.root);
      add(VerbStem::kParticiple, concat(base, p.participle), e.root);
      std::string future = concat(base, p.future_link);
      for (const PresentFromFuture& row : kPresentMarkers)
        if (p.future == row.future_marker)
          for (std::string_view m : row.present_markers) add(VerbStem::kPresent, concat(future, m), e.root);
      future.append(p.future);
      add(VerbStem::kFuture, std::move(future), e.root);
      return false;  // every row that applies
    });
    return false;
  });
  built_for_.store(lex.size(), std::memory_order_release);
}

const std::string* VerbStemIndex::find(VerbStem kind, std::string_view stem) const {
  const std::size_t h = Hash{}(stem);
  if (filter_.empty()) return nullptr;
  const std::size_t bit = filter_bit(kind, h);
  if ((filter_[bit / 64] >> (bit % 64) & 1) == 0) return nullptr;
  const Map& m = maps_[static_cast<int>(kind)];
  auto it = m.find(stem);
  return it == m.end() ? nullptr : &it->second;
}

}  // namespace tamil
