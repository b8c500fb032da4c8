#include "spell/suggest.h"

#include <algorithm>
#include <charconv>

#include "base/lines.h"

namespace tamil::spell {
namespace {

// Costs: a slip of the common kinds, a less common slip, any other edit of
// one letter. Two edits cost their sum.
constexpr int kCommon = 1;
constexpr int kRarer = 2;
constexpr int kEdit = 3;

// Letters in the longest word suggestions are made for.
constexpr std::size_t kLongestWord = 40;

struct ConsonantSlip {
  Consonant from, to;
  int cost;
};
// Letters that sound alike or look alike, written for one another.
constexpr ConsonantSlip kConsonantSlips[] = {
    {kL, kLL, kCommon},  {kL, kZh, kCommon},  {kLL, kL, kCommon}, {kLL, kZh, kCommon},
    {kZh, kL, kCommon},  {kZh, kLL, kCommon}, {kN, kNN, kCommon}, {kN, kNd, kCommon},
    {kNN, kN, kCommon},  {kNN, kNd, kCommon}, {kNd, kN, kCommon}, {kNd, kNN, kCommon},
    {kR, kRR, kCommon},  {kRR, kR, kCommon},  {kC, kS, kRarer},   {kS, kC, kRarer},
    {kJ, kC, kRarer},    {kC, kJ, kRarer},    {kSh, kS, kRarer},  {kS, kSh, kRarer},
    {kT, kTT, kRarer},   {kTT, kT, kRarer},   {kK, kH, kRarer},   {kH, kK, kRarer},
};

struct VowelSlip {
  Vowel from, to;
  int cost;
};
// Short and long vowels (and their signs), and signs of one shape.
constexpr VowelSlip kVowelSlips[] = {
    {kA, kAa, kCommon},  {kAa, kA, kCommon},  {kI, kIi, kCommon},  {kIi, kI, kCommon},
    {kU, kUu, kCommon},  {kUu, kU, kCommon},  {kE, kEe, kCommon},  {kEe, kE, kCommon},
    {kO, kOo, kCommon},  {kOo, kO, kCommon},  {kE, kAi, kRarer},   {kAi, kE, kRarer},
    {kEe, kAi, kRarer},  {kAi, kEe, kRarer},  {kA, kAi, kRarer},   {kAi, kA, kRarer},
    {kO, kAu, kRarer},   {kAu, kO, kRarer},   {kI, kU, kRarer},    {kU, kI, kRarer},
    {kE, kO, kRarer},    {kO, kE, kRarer},    {kEe, kOo, kRarer},  {kOo, kEe, kRarer},
};

// A word may end in the hard consonant that doubles before the next word
// (vandtaak kaNTaan); as a suggestion such a form is rarely what was meant
// unless the word typed ended so too.
bool ends_in_sandhi(const Letters& w) {
  if (w.empty() || !w.back().pure()) return false;
  const std::uint8_t c = w.back().consonant;
  return c == kK || c == kC || c == kT || c == kP || c == kTT || c == kRR;
}

bool doubles(std::uint8_t c) {
  return c != kNoConsonant && c != kAaytham && c != kNg && c != kZh && c != kR && c != kH;
}

// Ranking order of two suggestions.
struct Ranked {
  Suggestion s;
  std::uint32_t word_count, root_count;
};
bool better(const Ranked& a, const Ranked& b) {
  if (a.s.cost != b.s.cost) return a.s.cost < b.s.cost;
  if (a.word_count != b.word_count) return a.word_count > b.word_count;
  if (a.root_count != b.root_count) return a.root_count > b.root_count;
  return a.s.word < b.s.word;
}

// Every letter of the romanization.
std::vector<Letter> all_letters() {
  std::vector<Letter> out;
  for (std::uint8_t v = 1; v < kVowelCount; ++v) out.push_back({kNoConsonant, v});
  for (std::uint8_t c = 1; c < kAaytham; ++c)
    for (std::uint8_t v = 0; v < kVowelCount; ++v) out.push_back({c, v});
  out.push_back({kAaytham, kNoVowel});
  return out;
}

// A substitution is light when it keeps the consonant or the vowel of the
// letter it replaces (one key of a Tamil keyboard, one sign written
// wrong); an insertion is light when it adds a consonant with pulli or a
// letter of a neighbour's consonant.
bool light_substitution(Letter from, Letter to) {
  return from.consonant == to.consonant || from.vowel == to.vowel;
}
bool light_insertion(const Letters& w, std::size_t i, Letter l) {
  if (l.pure()) return true;
  return (i > 0 && w[i - 1].consonant == l.consonant) ||
         (i < w.size() && w[i].consonant == l.consonant);
}

enum class Edits { kLight, kHeavy };

// Every word one letter edit away from `w` (substitution, insertion,
// deletion, swap of neighbours): the light ones, or all the others.
template <class F>
void for_each_edit(const Letters& w, const std::vector<Letter>& alphabet, Edits which, F&& emit) {
  const bool light = which == Edits::kLight;
  Letters v;
  if (light) {
    for (std::size_t i = 0; i < w.size(); ++i) {  // deletion
      v = w;
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
      emit(v);
    }
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {  // swap
      if (w[i] == w[i + 1]) continue;
      v = w;
      std::swap(v[i], v[i + 1]);
      emit(v);
    }
  }
  for (std::size_t i = 0; i < w.size(); ++i) {  // substitution
    v = w;
    for (Letter l : alphabet) {
      if (l == w[i] || light_substitution(w[i], l) != light) continue;
      v[i] = l;
      emit(v);
    }
  }
  for (std::size_t i = 0; i <= w.size(); ++i) {  // insertion
    v = w;
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(i), Letter{});
    for (Letter l : alphabet) {
      if (light_insertion(w, i, l) != light) continue;
      v[i] = l;
      emit(v);
    }
  }
}

}  // namespace

std::vector<Variant> slips(const Letters& w) {
  std::vector<Variant> out;
  auto with = [&](std::size_t i, Letter l, int cost) {
    Letters v = w;
    v[i] = l;
    out.push_back({std::move(v), cost});
  };
  for (std::size_t i = 0; i < w.size(); ++i) {
    const Letter l = w[i];
    for (const ConsonantSlip& s : kConsonantSlips)
      if (l.consonant == s.from) with(i, {s.to, l.vowel}, s.cost);
    for (const VowelSlip& s : kVowelSlips)
      if (l.vowel == s.from) with(i, {l.consonant, s.to}, s.cost);
    // A pulli missing or written where none belongs.
    if (l.pure()) with(i, {l.consonant, kA}, kCommon);
    if (l.vowel == kA && !l.independent_vowel()) with(i, {l.consonant, kNoVowel}, kCommon);
    // A doubled consonant written once, or a single one doubled.
    if (l.pure() && i + 1 < w.size() && w[i + 1].consonant == l.consonant) {
      Letters v = w;
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
      out.push_back({std::move(v), kCommon});
    }
    if (i > 0 && doubles(l.consonant) && !(w[i - 1].pure() && w[i - 1].consonant == l.consonant) &&
        !(l.pure())) {
      Letters v = w;
      v.insert(v.begin() + static_cast<std::ptrdiff_t>(i), Letter{l.consonant, kNoVowel});
      out.push_back({std::move(v), kCommon});
    }
  }
  return out;
}

std::string Frequencies::read(std::string_view text, Checker& checker) {
  std::string problems;
  base::TextLines lines(text, "", {.refuse_utf16 = false});
  std::string_view line;
  while (lines.next(line)) {
    const std::size_t number = lines.line_number();
    if (line.empty() || line[0] == '#') continue;
    std::size_t tab = line.find('\t');
    std::uint32_t count = 0;
    const char* first = tab == std::string_view::npos ? nullptr : line.data() + tab + 1;
    auto [ptr, ec] = first ? std::from_chars(first, line.data() + line.size(), count)
                           : std::from_chars_result{nullptr, std::errc::invalid_argument};
    if (tab == 0 || first == nullptr || ec != std::errc() || ptr != line.data() + line.size()) {
      if (!problems.empty()) problems += ", ";
      problems += std::to_string(number);
      continue;
    }
    std::string_view word = line.substr(0, tab);
    words_[std::string(word)] += count;
    if (const std::string* root = checker.root(word)) roots_[*root] += count;
  }
  return problems;
}

std::uint32_t Frequencies::word(std::string_view w) const {
  auto it = words_.find(w);
  return it == words_.end() ? 0 : it->second;
}

std::uint32_t Frequencies::root(std::string_view r) const {
  auto it = roots_.find(r);
  return it == roots_.end() ? 0 : it->second;
}

std::vector<Suggestion> Suggester::suggest(std::string_view romanized, std::size_t max) {
  std::vector<Suggestion> result;
  std::optional<Letters> parsed = parse_letters(romanized);
  // A run of letters longer than any word (an editor may send one) gets
  // none: the candidates grow with the square of its length.
  if (!parsed || parsed->empty() || parsed->size() > kLongestWord || max == 0) return result;
  const Letters& word = *parsed;
  const std::string original(romanized);

  // Every candidate seen, with its lowest cost; those the analyser accounts
  // for are kept in `found`.
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> seen;
  std::vector<Ranked> found;
  std::size_t analyses = 0;
  std::string text;
  const bool typed_sandhi = ends_in_sandhi(word);
  auto consider = [&](const Letters& v, int cost) {
    if (!plausible_word(v)) return false;
    if (!typed_sandhi && ends_in_sandhi(v)) ++cost;
    text.clear();
    append_letters(v, text);
    if (text == original) return false;
    auto [it, inserted] = seen.try_emplace(text, cost);
    if (!inserted) {
      if (it->second <= cost) return false;
      it->second = cost;
      for (Ranked& r : found)
        if (r.s.word == text) r.s.cost = std::min(r.s.cost, cost);
      return true;
    }
    ++analyses;
    if (std::optional<std::string> root = checker_.root_once(text)) {
      Ranked r{{text, cost}, 0, 0};
      if (frequencies_) {
        r.word_count = frequencies_->word(text);
        r.root_count = frequencies_->root(*root);
      }
      found.push_back(std::move(r));
    }
    return true;
  };
  auto enough = [&](int cost) {
    std::size_t n = 0;
    for (const Ranked& r : found) n += r.s.cost <= cost;
    return n >= max;
  };

  // One slip, then two.
  std::vector<Variant> first = slips(word);
  for (const Variant& v : first) consider(v.letters, v.cost);
  for (const Variant& v : first)
    for (const Variant& second : slips(v.letters)) consider(second.letters, v.cost + second.cost);

  // Edits of one letter: the light ones, the others only when nothing is
  // found; then two light edits while the budget lasts.
  static const std::vector<Letter> alphabet = all_letters();
  if (!enough(kEdit)) {
    std::vector<Letters> once;
    for_each_edit(word, alphabet, Edits::kLight, [&](const Letters& v) {
      if (consider(v, kEdit) || plausible_word(v)) once.push_back(v);
    });
    if (found.empty())
      for_each_edit(word, alphabet, Edits::kHeavy, [&](const Letters& v) { consider(v, kEdit); });
    // Two edits change most of a short word: only for four letters or more.
    if (found.empty() && word.size() >= 4) {
      const std::size_t limit = analyses + budget_;
      for (const Letters& v : once) {
        if (analyses >= limit) break;
        for_each_edit(v, alphabet, Edits::kLight, [&](const Letters& v2) {
          if (analyses < limit) consider(v2, 2 * kEdit);
        });
      }
    }
  }

  std::sort(found.begin(), found.end(), better);
  for (std::size_t i = 0; i < found.size() && result.size() < max; ++i)
    result.push_back(std::move(found[i].s));
  return result;
}

}  // namespace tamil::spell
