#include <algorithm>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/lines.h"
#include "base/tsv.h"
#include "ud/ud.h"

namespace tamil::ud {
namespace {

std::string key_of(std::string_view root, std::string_view category) {
  std::string k(root);
  k.push_back('\t');
  k.append(category);
  return k;
}

}  // namespace

void WordClasses::add(std::string_view root, std::string_view category, WordClass c) {
  auto [at, added] = by_key_.insert_or_assign(key_of(root, category), std::move(c));
  by_root_.try_emplace(std::string(root), &at->second);
}

const WordClass* WordClasses::find(std::string_view root, std::string_view category) const {
  // The key put together on the stack: this runs for every new word.
  char room[64];
  const std::size_t n = root.size() + 1 + category.size();
  if (n > sizeof room) {
    auto it = by_key_.find(key_of(root, category));
    return it == by_key_.end() ? nullptr : &it->second;
  }
  std::copy(root.begin(), root.end(), room);
  room[root.size()] = '\t';
  std::copy(category.begin(), category.end(), room + root.size() + 1);
  auto it = by_key_.find(std::string_view(room, n));
  return it == by_key_.end() ? nullptr : &it->second;
}

const WordClass* WordClasses::find(std::string_view root) const {
  auto it = by_root_.find(root);
  return it == by_root_.end() ? nullptr : it->second;
}

std::optional<WordClasses> WordClasses::parse(std::string_view text, const std::string& name,
                                              std::string& error) {
  WordClasses out;
  // Room for a class a line: the maps are filled without rehashing.
  const auto rows = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  out.by_key_.reserve(rows);
  out.by_root_.reserve(rows);
  base::TextLines lines(text, name);
  std::string_view line;
  while (lines.next(line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string_view> f = base::split_tabs(line);  // fields after the fifth ignored
    const std::size_t n = f.size();
    f.resize(5);
    if (n < 3 || f[0].empty() || f[2].empty()) {
      error = name + ":" + std::to_string(lines.line_number()) +
              ": expected root, category and UPOS";
      return std::nullopt;
    }
    out.add(f[0], f[1], {std::string(f[2]), std::string(f[3]), std::string(f[4])});
  }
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
