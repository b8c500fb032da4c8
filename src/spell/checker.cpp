/*
 * Judges a word by reducing it to a romanized form and looking that form up, first among the
 * accepted words and then through the analyser. Analyses are cached by form, so repeated words
 * cost one lookup, while one-off questions read the same cache without filling it.
 */
#include "spell/checker.h"

#include "script/thamizh.h"

namespace tamil::spell {

namespace {
// The cache is dropped when it grows past this many forms, which bounds
// the memory of a long session.
constexpr std::size_t kCacheLimit = 1u << 20;
}  // namespace

Checker::Checker(const Lexicon& lexicon, RuleSet rules) : analyser_(make_analyser(lexicon, rules)) {}

const std::string* Checker::root(std::string_view romanized) {
  if (auto it = cache_.find(romanized); it != cache_.end())
    return it->second.ok ? &it->second.root : nullptr;
  // Returned roots point into the cache, so one stays good only until a later call clears it here;
  // plain insertions leave it in place.
  if (cache_.size() >= kCacheLimit) cache_.clear();
  ++analysed_;
  AnalysisList list = analyser_.analyse_sentence(romanized);
  Answer a{false, {}};
  // Only a single analysis with at least two items and no leading "nul" counts; its second item is
  // the root.
  if (list.size() == 1 && list[0].size() >= 2 && list[0][0] != "nul") {
    a.ok = true;
    a.root = std::move(list[0][1]);
  }
  auto [it, inserted] = cache_.emplace(std::string(romanized), std::move(a));
  return it->second.ok ? &it->second.root : nullptr;
}

std::optional<std::string> Checker::root_once(std::string_view romanized) {
  if (auto it = cache_.find(romanized); it != cache_.end())
    return it->second.ok ? std::optional<std::string>(it->second.root) : std::nullopt;
  ++analysed_;
  AnalysisList list = analyser_.analyse_sentence(romanized);
  if (list.size() == 1 && list[0].size() >= 2 && list[0][0] != "nul") return std::move(list[0][1]);
  return std::nullopt;
}

bool Checker::correct(std::string_view text, WordKind kind) {
  if (kind == WordKind::kOther) return true;
  // accept() stores words through the same conversion; if the two differed, accepted words would
  // stop matching.
  const std::string form = analyser_form(text, kind);
  if (accepted_.find(form) != accepted_.end()) return true;
  return accounted(form);
}

bool Checker::correct(const Word& word) { return correct(word.text, word.kind); }

void Checker::accept(std::string_view text) { accepted_.insert(accepted_form(text)); }

std::string accepted_form(std::string_view text) {
  return analyser_form(text, has_tamil(text) ? WordKind::kTamil : WordKind::kRoman);
}

}  // namespace tamil::spell
