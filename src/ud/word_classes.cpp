#include <fstream>
#include <sstream>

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
  std::string key = key_of(root, category);
  by_root_.try_emplace(std::string(root), key);
  by_key_.insert_or_assign(std::move(key), std::move(c));
}

const WordClass* WordClasses::find(std::string_view root, std::string_view category) const {
  auto it = by_key_.find(key_of(root, category));
  return it == by_key_.end() ? nullptr : &it->second;
}

const WordClass* WordClasses::find(std::string_view root) const {
  auto it = by_root_.find(std::string(root));
  if (it == by_root_.end()) return nullptr;
  return &by_key_.at(it->second);
}

std::optional<WordClasses> WordClasses::parse(std::string_view text, const std::string& name,
                                              std::string& error) {
  WordClasses out;
  int number = 0;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    std::string_view f[5];
    std::size_t n = 0;
    while (n < 5) {
      std::size_t tab = line.find('\t');
      f[n++] = line.substr(0, tab);
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    if (n < 3 || f[0].empty() || f[2].empty()) {
      error = name + ":" + std::to_string(number) + ": expected root, category and UPOS";
      return std::nullopt;
    }
    out.add(f[0], f[1], {std::string(f[2]), std::string(f[3]), std::string(f[4])});
  }
  return out;
}

std::optional<WordClasses> WordClasses::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return WordClasses();
  std::stringstream s;
  s << in.rdbuf();
  if (in.bad()) {
    error = path + ": cannot read";
    return std::nullopt;
  }
  return parse(s.str(), path, error);
}

}  // namespace tamil::ud
