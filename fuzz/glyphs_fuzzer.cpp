// The display conversion and the glyph decoder on arbitrary bytes. The
// cells of a glyph string must put back its bytes and its decoded text.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "script/display.h"
#include "script/thamizh.h"

namespace {

void check_cells(std::string_view glyphs, tamil::GlyphSource source) {
  const std::string text = tamil::glyphs_to_unicode(glyphs, source);
  std::string bytes, texts;
  for (const tamil::GlyphCell& c : tamil::glyph_cells(glyphs, source)) {
    bytes.append(c.bytes);
    texts += c.text;
  }
  if (bytes != glyphs || texts != text) std::abort();
  tamil::utf8_columns(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (tamil::GlyphSource source : {tamil::GlyphSource::kEither, tamil::GlyphSource::kDisplay,
                                    tamil::GlyphSource::kScriptify})
    check_cells(bytes, source);
  // The bytes as romanized text through the display conversion.
  if (std::optional<std::string> glyphs = tamil::toscript(bytes))
    check_cells(*glyphs, tamil::GlyphSource::kDisplay);
  tamil::utf8_columns(bytes);
  return 0;
}
