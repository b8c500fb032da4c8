// Result shapes that the rule folders pass to one another (internal).
#ifndef TAMIL_ANALYSER_STAGE_TYPES_H_
#define TAMIL_ANALYSER_STAGE_TYPES_H_

#include <optional>
#include <string>
#include <string_view>

#include <vector>

namespace tamil {

// A tag with the root (or noun) it was found for.
struct TagRoot {
  std::string tag;
  std::string root;
};

// A stem with the tags that taking it apart produced.
struct StemTags {
  std::string stem;
  std::vector<std::string> tags;
};

}  // namespace tamil

#endif  // TAMIL_ANALYSER_STAGE_TYPES_H_
