#include "ud/tag_columns.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "analyser/strings.h"
#include "analyser/tags.h"

namespace tamil::ud {

namespace {

// primary_columns worked out from the tag inventory.
std::optional<TagColumns> columns_of(std::string_view tag, std::string_view* aux_feats) {
  // Auxiliaries come off the end one by one (pr_pass_perf); the passive is
  // the one with features.
  for (std::string_view base = tag;;) {
    if (const Tag* t = find_primary_tag(base); t && !t->upos.empty())
      return TagColumns{t->upos, t->feats};
    const Tag* aux = nullptr;
    for (const Tag& a : kTags)
      if (a.kind == TagKind::kAuxiliary && ends_with(base, a.name) && base.size() > a.name.size())
        aux = &a;
    if (aux == nullptr) return std::nullopt;
    if (aux_feats && !aux->feats.empty()) *aux_feats = aux->feats;
    base.remove_suffix(aux->name.size());
  }
}

struct Columns {
  std::optional<TagColumns> columns;
  std::string_view aux_feats;
};

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

std::optional<TagColumns> primary_columns(std::string_view tag, std::string_view* aux_feats) {
  // Every new word asks for the columns of its tag, one of a few hundred
  // tags: each thread remembers those it has worked out (the columns are
  // views of the inventory). Bounded against a stream of made-up tags.
  thread_local std::unordered_map<std::string, Columns, TextHash, std::equal_to<>> known;
  auto it = known.find(tag);
  if (it == known.end()) {
    if (known.size() >= 4096) known.clear();
    Columns c;
    c.columns = columns_of(tag, &c.aux_feats);
    it = known.emplace(std::string(tag), c).first;
  }
  if (aux_feats) *aux_feats = it->second.aux_feats;
  return it->second.columns;
}

std::optional<std::string_view> further_feats(std::string_view tag) {
  const Tag* t = find_further_tag(tag);
  if (t == nullptr || t->feats.empty()) return std::nullopt;
  return t->feats;
}

}  // namespace tamil::ud
