/*
 * Keeps word classes in one vector, in the order added, with two hash indexes holding positions in
 * it: one for root and category together, one for the root alone. Adding updates both, so either
 * lookup reaches the same stored value. Loading reads a whole file and parses it row by row into a
 * new table, which one bad row discards entirely. Lookups return pointers into the vector, which a
 * later add may invalidate.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/lines.h"
#include "ud/text.h"
#include "ud/ud.h"

namespace tamil::ud {
namespace {

// The slot comes from the low bits, the check from the high ones.
std::uint64_t root_hash(std::string_view root) { return text_hash(root); }
// A root and its category hashed apart, without putting them together.
std::uint64_t key_hash(std::string_view root, std::string_view category) {
  // Multiplying only the category's hash keeps swapped pairs apart and stops equal root and
  // category from cancelling to zero.
  std::uint64_t h = text_hash(root) ^ (text_hash(category) * 0xC2B2AE3D27D4EB4Full);
  h *= 0x9E3779B97F4A7C15ull;
  // Folds the high half into the low bits, which pick the slot.
  return h ^ (h >> 32);
}

}  // namespace

void WordClasses::add(std::string_view root, std::string_view category, WordClass c) {
  const std::uint64_t h = key_hash(root, category);
  const std::uint32_t at = by_key_.find(h, [&](std::uint32_t e) {
    return entries_[e].root == root && entries_[e].category == category;
  });
  if (at != Index::kNone) {
    // The entry keeps its position, so both indexes stay valid.
    entries_[at].value = std::move(c);
    return;
  }
  const auto entry = static_cast<std::uint32_t>(entries_.size());
  entries_.push_back({std::string(root), std::string(category), std::move(c)});
  by_key_.add(h, entry);
  const std::uint64_t rh = root_hash(root);
  // Only a root's first entry is indexed: after "x" as noun, then "x" as tr, the root alone still
  // finds the noun.
  if (by_root_.find(rh, [&](std::uint32_t e) { return entries_[e].root == root; }) == Index::kNone)
    by_root_.add(rh, entry);
}

const WordClass* WordClasses::find(std::string_view root, std::string_view category) const {
  const std::uint32_t at = by_key_.find(key_hash(root, category), [&](std::uint32_t e) {
    return entries_[e].root == root && entries_[e].category == category;
  });
  return at == Index::kNone ? nullptr : &entries_[at].value;
}

const WordClass* WordClasses::find(std::string_view root) const {
  const std::uint32_t at =
      by_root_.find(root_hash(root), [&](std::uint32_t e) { return entries_[e].root == root; });
  return at == Index::kNone ? nullptr : &entries_[at].value;
}

std::optional<WordClasses> WordClasses::parse(std::string_view text, const std::string& name,
                                              std::string& error) {
  WordClasses out;
  // Room for a class a line: the maps are filled without rehashing.
  const auto rows = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  // Comments and blank lines count too, so this is an upper bound; 100 rows give each index 256
  // slots.
  out.entries_.reserve(rows);
  out.by_key_.reserve(rows);
  out.by_root_.reserve(rows);
  base::TextLines lines(text, name);
  std::string_view line;
  while (lines.next(line)) {
    if (line.empty() || line[0] == '#') continue;
    // The first five fields (the rest ignored), without a vector a line.
    std::string_view f[5];
    std::size_t n = 0;
    for (std::string_view rest = line;; ++n) {
      const std::size_t tab = rest.find('\t');
      if (n < 5) f[n] = rest.substr(0, tab);
      if (tab == std::string_view::npos) break;
      rest.remove_prefix(tab + 1);
    }
    // The loop counted tabs; two tabs mean three fields. Category may be empty, and missing FEATS
    // or LEMMA stay empty.
    ++n;
    if (n < 3 || f[0].empty() || f[2].empty()) {
      error = name + ":" + std::to_string(lines.line_number()) +
              ": expected root, category and UPOS";
      return std::nullopt;
    }
    out.add(f[0], f[1], {std::string(f[2]), std::string(f[3]), std::string(f[4])});
  }
  // The loop also ends when reading fails, so the status is checked before the table is returned.
  if (!lines.status().ok()) {
    error = lines.status().message();
    return std::nullopt;
  }
  return out;
}

std::optional<WordClasses> WordClasses::load(const std::string& path, std::string& error) {
  std::string text;
  if (base::Status s = base::read_file(path, text); !s.ok()) {
    if (s.is_not_found()) return WordClasses();  // no file: no classes
    error = s.message();
    return std::nullopt;
  }
  return parse(text, path, error);
}

}  // namespace tamil::ud
