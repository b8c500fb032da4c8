#include "ud/tag_columns.h"

#include "analyser/strings.h"
#include "analyser/tags.h"

namespace tamil::ud {

std::optional<TagColumns> primary_columns(std::string_view tag, std::string_view* aux_feats) {
  if (aux_feats) *aux_feats = {};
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

std::optional<std::string_view> further_feats(std::string_view tag) {
  const Tag* t = find_further_tag(tag);
  if (t == nullptr || t->feats.empty()) return std::nullopt;
  return t->feats;
}

}  // namespace tamil::ud
