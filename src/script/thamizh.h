// Tamil script rendering: the glyph code page and the display conversion.
#ifndef TAMIL_SCRIPT_THAMIZH_H_
#define TAMIL_SCRIPT_THAMIZH_H_

#include <optional>
#include <string>
#include <string_view>

namespace tamil {

// Romanized text to glyph bytes in visual order, or nullopt when any part
// of the text cannot be converted (all or nothing).
std::optional<std::string> toscript(std::string_view romanized);

// Glyph code page bytes (ASCII passed through) to UTF-8 Tamil.
std::string glyphs_to_unicode(std::string_view glyphs);

// UTF-8 Tamil to the romanization; other characters pass through.
std::string romanize(std::string_view utf8);

}  // namespace tamil

#endif  // TAMIL_SCRIPT_THAMIZH_H_
