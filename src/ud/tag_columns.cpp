#include "ud/tag_columns.h"

#include "analyser/strings.h"
#include "analyser/tags.h"

namespace tamil::ud {

std::optional<TagColumns> primary_columns(std::string_view tag, std::string_view* aux_feats) {
  if (aux_feats) *aux_feats = {};
  if (const Tag* t = find_primary_tag(tag); t && !t->upos.empty()) return TagColumns{t->upos, t->feats};
  for (const Tag& aux : kTags) {
    if (aux.kind != TagKind::kAuxiliary || !ends_with(tag, aux.name) || tag.size() == aux.name.size())
      continue;
    const Tag* t = find_primary_tag(tag.substr(0, tag.size() - aux.name.size()));
    if (!t || t->upos.empty()) continue;
    if (aux_feats) *aux_feats = aux.feats;
    return TagColumns{t->upos, t->feats};
  }
  return std::nullopt;
}

std::optional<std::string_view> further_feats(std::string_view tag) {
  const Tag* t = find_further_tag(tag);
  if (t == nullptr || t->feats.empty()) return std::nullopt;
  return t->feats;
}

}  // namespace tamil::ud
