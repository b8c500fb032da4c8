#include "analyser/lexicon/records.h"
#include "apps/tagger/tagger.h"
#include "script/thamizh.h"

namespace tamil {
namespace {

// The glyph bytes of a romanized text, or the text itself when toscript
// refuses it (the conversion is all or nothing), so that something shows.
std::string tamil_or_romanized(std::string_view text) {
  std::optional<std::string> glyphs = toscript(text);
  return glyphs ? *std::move(glyphs) : std::string(text);
}

}  // namespace

void show_tamil_output(Screen& screen, std::string_view line, const AnalysisList& list) {
  AnalysisList shown = list;
  for (Analysis& a : shown) {
    if (std::string* root = mutable_root(a)) *root = tamil_or_romanized(*root);
  }
  screen.select_window(2);
  screen.clear();
  screen.set_cursor(1, 0);
  std::string text = tamil_or_romanized(line);
  text += "\n\n";
  text += wrapped_analysis_list(shown, screen.columns());
  text += "\n";
  screen.write(text);
}

}  // namespace tamil
