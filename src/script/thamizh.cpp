// Placeholder until the code page tables are written.
#include "script/thamizh.h"

namespace tamil {

std::optional<std::string> toscript(std::string_view) { return std::nullopt; }
std::string glyphs_to_unicode(std::string_view glyphs) { return std::string(glyphs); }
std::string romanize(std::string_view utf8) { return std::string(utf8); }

}  // namespace tamil
