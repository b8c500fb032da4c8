// UPOS and FEATS of the analyser's tags in the UD view (internal).
#ifndef TAMIL_UD_TAG_COLUMNS_H_
#define TAMIL_UD_TAG_COLUMNS_H_

#include <optional>
#include <string_view>

namespace tamil::ud {

struct TagColumns {
  std::string_view upos;
  std::string_view feats;
};

// The columns of a primary tag; a verb tag with an auxiliary suffix
// ("pa_compl", "pr_pass_perf") takes its base tag's columns and the
// suffixes' features (`aux_feats`). nullopt for a tag without columns.
std::optional<TagColumns> primary_columns(std::string_view tag, std::string_view* aux_feats);

// The features of a further (person-number-gender) tag; nullopt when it has
// none.
std::optional<std::string_view> further_feats(std::string_view tag);

}  // namespace tamil::ud

#endif  // TAMIL_UD_TAG_COLUMNS_H_
