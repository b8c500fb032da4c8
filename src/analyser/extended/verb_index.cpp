// The verb stem index: the class table run forwards over every verb.
#include "analyser/extended/verb_index.h"

#include <algorithm>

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

// The longest present marker, for the room a row's stems are built in.
constexpr std::size_t longest_present_marker() {
  std::size_t n = 0;
  for (const PresentFromFuture& row : kPresentMarkers)
    for (std::string_view m : row.present_markers) n = std::max(n, m.size());
  return n;
}

}  // namespace

std::size_t VerbStemIndex::slot_of(std::uint64_t h, std::string_view stem) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const std::uint32_t n = slots_[i];
    if (n == 0) return i;
    const Item& item = items_[n - 1];
    if (item.hash == h && item.size == stem.size() &&
        std::string_view(bytes_).substr(item.offset, item.size) == stem)
      return i;
  }
}

void VerbStemIndex::grow() { grow_to(slots_.empty() ? 1024 : 2 * slots_.size()); }

void VerbStemIndex::grow_to(std::size_t size) {
  slots_.assign(size, 0);
  filter_.assign(size / 8, 0);
  filter_mask_ = size * 8 - 1;
  const std::size_t mask = size - 1;
  for (std::size_t n = 0; n < items_.size(); ++n) {
    const std::uint64_t h = items_[n].hash;
    std::size_t i = h & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(n + 1);
    const std::size_t a = (h >> 40) & filter_mask_, b = (h >> 20) & filter_mask_;
    filter_[a / 64] |= std::uint64_t{1} << (a % 64);
    filter_[b / 64] |= std::uint64_t{1} << (b % 64);
  }
}

void VerbStemIndex::add(std::uint64_t h, std::string_view stem, const std::string_view& root) {
  if (2 * (items_.size() + 1) > slots_.size()) grow();
  const std::size_t i = slot_of(h, stem);
  if (slots_[i] != 0) return;
  items_.push_back({h, static_cast<std::uint32_t>(bytes_.size()),
                    static_cast<std::uint32_t>(stem.size()), &root});
  bytes_.append(stem);
  slots_[i] = static_cast<std::uint32_t>(items_.size());
  const std::size_t a = (h >> 40) & filter_mask_, b = (h >> 20) & filter_mask_;
  filter_[a / 64] |= std::uint64_t{1} << (a % 64);
  filter_[b / 64] |= std::uint64_t{1} << (b % 64);
}

void VerbStemIndex::update(const Lexicon& lex) {
  if (built_for_.load(std::memory_order_acquire) == lex.size()) return;
  std::lock_guard lock(building_);
  if (built_for_.load(std::memory_order_relaxed) == lex.size()) return;
  bytes_.clear();
  items_.clear();
  slots_.clear();
  filter_.clear();
  // The verbs, in lexicon order, gathered in one pass over the entries.
  std::vector<const Entry*> verbs;
  lex.lexicon_by_categories("tr", "intr", [&](const Entry& e) { return verbs.push_back(&e), false; });
  // Room for the stems of every verb at once (about six each), so that
  // the table is not built again and again as it grows.
  std::size_t size = 1024;
  while (size < 2 * 6 * verbs.size()) size *= 2;
  grow_to(size);
  items_.reserve(6 * verbs.size());
  bytes_.reserve(6 * 12 * verbs.size());
  // A row's stems are built in `stem` after its base, which is written
  // once, their hash extended from the base's (and the future and present
  // stems' from the link's) as their bytes are written; only a new stem is
  // copied into the index.
  std::string stem;
  auto write = [&](std::size_t at, std::string_view piece, std::uint64_t h) {
    char* out = stem.data() + at;
    for (char ch : piece) {
      *out++ = ch;
      h = Lexicon::root_hash({&ch, 1}, h);
    }
    return h;
  };
  for (const Entry* verb : verbs) {
    const Entry& e = *verb;
    for_each_class_row(e.root, e.cls, [&](const ClassPieces& p) {
      const std::size_t longest =
          std::max({p.past.size(), p.infinitive.size(), p.participle.size(),
                    p.future_link.size() + std::max(p.future.size(), longest_present_marker())});
      if (stem.size() < p.base.size() + longest) stem.resize(p.base.size() + longest);
      const std::uint64_t base = write(0, p.base, Lexicon::root_hash({}));
      auto add_stem = [&](VerbStem kind, std::size_t at, std::uint64_t front, std::string_view end) {
        const std::uint64_t h = write(at, end, front);
        add(key(kind, h), std::string_view(stem).substr(0, at + end.size()), e.root);
      };
      const std::size_t b = p.base.size();
      add_stem(VerbStem::kPast, b, base, p.past);
      add_stem(VerbStem::kInfinitive, b, base, p.infinitive);
      add_stem(VerbStem::kParticiple, b, base, p.participle);
      const std::uint64_t linked = write(b, p.future_link, base);
      const std::size_t l = b + p.future_link.size();
      for (const PresentFromFuture& row : kPresentMarkers)
        if (p.future == row.future_marker)
          for (std::string_view m : row.present_markers) add_stem(VerbStem::kPresent, l, linked, m);
      add_stem(VerbStem::kFuture, l, linked, p.future);
      return false;  // every row that applies
    });
  }
  if (slots_.empty()) grow();
  built_for_.store(lex.size(), std::memory_order_release);
}

}  // namespace tamil
