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

std::uint64_t VerbStemIndex::hash(VerbStem kind, std::string_view stem) {
  std::uint64_t h = 14695981039346656037ull ^ static_cast<std::uint64_t>(kind);
  for (char c : stem) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h ^ (h >> 29);
}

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

bool VerbStemIndex::add_last(VerbStem kind, std::size_t at, const std::string_view& root) {
  if (2 * (items_.size() + 1) > slots_.size()) grow();
  const std::string_view stem = std::string_view(bytes_).substr(at);
  const std::uint64_t h = hash(kind, stem);
  const std::size_t i = slot_of(h, stem);
  if (slots_[i] != 0) return false;  // an earlier verb of the lexicon builds it
  items_.push_back({h, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(stem.size()),
                    &root});
  slots_[i] = static_cast<std::uint32_t>(items_.size());
  const std::size_t a = (h >> 40) & filter_mask_, b = (h >> 20) & filter_mask_;
  filter_[a / 64] |= std::uint64_t{1} << (a % 64);
  filter_[b / 64] |= std::uint64_t{1} << (b % 64);
  return true;
}

void VerbStemIndex::update(const Lexicon& lex) {
  if (built_for_.load(std::memory_order_acquire) == lex.size()) return;
  std::lock_guard lock(building_);
  if (built_for_.load(std::memory_order_relaxed) == lex.size()) return;
  bytes_.clear();
  items_.clear();
  slots_.clear();
  filter_.clear();
  // Room for the stems of every verb at once (about six each), so that
  // the table is not built again and again as it grows.
  std::size_t verbs = 0;
  lex.lexicon_by_categories("tr", "intr", [&](const Entry&) { return ++verbs, false; });
  std::size_t size = 1024;
  while (size < 2 * 6 * verbs) size *= 2;
  grow_to(size);
  items_.reserve(6 * verbs);
  bytes_.reserve(6 * 12 * verbs);
  // Each stem is built at the end of bytes_, where it stays if it is new.
  auto add_joined = [&](VerbStem kind, std::string_view a, std::string_view b,
                        std::string_view c, const std::string_view& root) {
    const std::size_t at = bytes_.size();
    bytes_.append(a);
    bytes_.append(b);
    bytes_.append(c);
    if (!add_last(kind, at, root)) bytes_.resize(at);
  };
  lex.lexicon_by_categories("tr", "intr", [&](const Entry& e) {  // the verbs
    for_each_class_row(e.root, e.cls, [&](const ClassPieces& p) {
      add_joined(VerbStem::kPast, p.base, p.past, {}, e.root);
      add_joined(VerbStem::kInfinitive, p.base, p.infinitive, {}, e.root);
      add_joined(VerbStem::kParticiple, p.base, p.participle, {}, e.root);
      for (const PresentFromFuture& row : kPresentMarkers)
        if (p.future == row.future_marker)
          for (std::string_view m : row.present_markers)
            add_joined(VerbStem::kPresent, p.base, p.future_link, m, e.root);
      add_joined(VerbStem::kFuture, p.base, p.future_link, p.future, e.root);
      return false;  // every row that applies
    });
    return false;
  });
  if (slots_.empty()) grow();
  built_for_.store(lex.size(), std::memory_order_release);
}

const std::string_view* VerbStemIndex::find(VerbStem kind, std::string_view stem) const {
  if (slots_.empty()) return nullptr;
  const std::uint64_t h = hash(kind, stem);
  if (!filter_has(h)) return nullptr;
  const std::uint32_t n = slots_[slot_of(h, stem)];
  return n == 0 ? nullptr : items_[n - 1].root;
}

}  // namespace tamil
