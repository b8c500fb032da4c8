#include "apps/tagger/viewer_data.h"

#include <algorithm>

#include "analyser/lexicon/records.h"
#include "analyser/tags.h"
#include "script/display.h"
#include "script/thamizh.h"

namespace tamil {
namespace {

// Lines end with CR LF, as every text file the system writes.
constexpr std::string_view kEol = "\r\n";

// Terminal columns of glyph bytes as a Unicode terminal shows them (one
// column a byte where the decoded text has none it can measure).
std::size_t glyph_columns(std::string_view glyphs) {
  const int columns = utf8_columns(glyphs_to_unicode(glyphs, GlyphSource::kDisplay));
  return columns < 0 ? glyphs.size() : static_cast<std::size_t>(columns);
}

// "spelling glyphs" cells, padded by terminal columns so that the spellings
// line up on a Unicode terminal; a spelling toscript cannot convert (no
// such letter) is left out.
std::string cells(const std::vector<std::string>& spellings) {
  std::string line = " ";
  for (const std::string& s : spellings) {
    std::optional<std::string> g = toscript(s);
    if (!g) continue;
    std::string cell = " " + s;
    cell.append(cell.size() < 6 ? 6 - cell.size() : 1, ' ');
    const std::size_t width = cell.size() + glyph_columns(*g);
    cell += *g;
    line += cell;
    line.append(width < 11 ? 11 - width : 1, ' ');
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

void consonant_rows(std::string& out, const std::vector<std::string_view>& consonants) {
  static const char* const kFirst[] = {"", "a", "aa", "i", "ii", "u", "uu"};
  static const char* const kSecond[] = {"e", "ee", "ai", "o", "oo", "au"};
  for (std::string_view c : consonants) {
    std::vector<std::string> first, second;
    for (const char* v : kFirst) first.push_back(std::string(c) + v);
    for (const char* v : kSecond) second.push_back(std::string(c) + v);
    out += cells(first);
    out += kEol;
    out += cells(second);
    out += kEol;
  }
}

}  // namespace

const std::vector<std::string_view>& example_inputs() {
  static const std::vector<std::string_view> inputs = {
      "vandta",
      "colliviTTeen",
      "paTittup paarungkaL",
      "keeTTuk koNTirukkiRaarkaLaa",
      "ndiingkaLaavatu paaraaTTuvataavatu",
  };
  return inputs;
}

std::string tagtable_text() {
  std::string out;
  auto line = [&out](std::string_view text) {
    out += text;
    out += kEol;
  };
  line("TRANSLITERATION TABLE. Each spelling is followed by its Tamil letter.");
  line("Long vowels are doubled; capitals T N L R and the digraphs nd ng nj zh sh");
  line("are single letters. A consonant alone is written with the dot (pure form).");
  line("");
  line("VOWELS");
  out += cells({"a", "aa", "i", "ii", "u", "uu"});
  out += kEol;
  out += cells({"e", "ee", "ai", "o", "oo", "au"});
  out += kEol;
  line("");
  line("CONSONANTS");
  consonant_rows(out, {"k", "ng", "c", "nj", "T", "N", "t", "nd", "p", "m", "y", "r", "l", "v",
                       "zh", "L", "R", "n"});
  line("");
  line("GRANTHA LETTERS");
  consonant_rows(out, {"j", "sh", "s", "h"});
  out += cells({"ksha", "srii"});
  out += kEol;
  line("");
  line("S is the same letter as s. Digits, hyphens and a z without h cannot be");
  line("shown in Tamil script; the TAMIL OUTPUT window then shows them as typed.");
  line("");
  line("Tamil typed in Unicode (on a Tamil keyboard) is read in this romanization:");
  line("at the tagger's prompt, and in the speller's answers and roots.");
  return out;
}

std::string examples_text(Analyser& analyser) {
  std::string out;
  out += "EXAMPLE INPUTS AND OUTPUTS. Each input is shown as typed, in Tamil";
  out += kEol;
  out += "script (window 2), and with its analyses (window 1): one analysis per";
  out += kEol;
  out += "word, [primary tag, root, further tags]. See the tag list (a) for tags.";
  out += kEol;
  for (std::string_view input : example_inputs()) {
    const AnalysisList list = analyser.analyse_sentence(input);
    out += kEol;
    out += input;
    out += kEol;
    std::optional<std::string> tamil = toscript(input);
    out += tamil ? *tamil : std::string(input);
    out += kEol;
    // The record text form of the list, broken after each analysis.
    for (std::size_t i = 0; i < list.size(); ++i) {
      out += i == 0 ? "[" : " ";
      write_analysis(out, list[i]);
      out += i + 1 < list.size() ? "," : "]";
      out += kEol;
    }
    if (list.empty()) {
      out += "[]";
      out += kEol;
    }
  }
  return out;
}

namespace {

// Labels up to this width pad to the gloss column; a run of longer labels
// in a group shares a column of its own, two blanks after the longest.
constexpr std::size_t kLabelWidth = 12;

std::string_view label_of(const Tag& t) { return t.label.empty() ? t.name : t.label; }

}  // namespace

std::string tag_list_text() {
  // Shown as it is, with LF line ends.
  std::string out =
      "TAGS OF THE TAGGER. An analysis is [primary tag, root, further tags...].\n"
      "The primary tag comes first; tags of the stem, then of the clitics, follow\n"
      "the root. Cursor and page keys scroll; ESC returns.\n";
  for (const TagGroup& group : kTagGroups) {
    out += "\n";
    out += group.title;
    out += "\n";
    std::vector<const Tag*> rows;
    for (const Tag& t : kTags)
      if (t.kind == group.kind) rows.push_back(&t);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::size_t column = kLabelWidth + 2;
      if (label_of(*rows[i]).size() > kLabelWidth) {
        std::size_t longest = 0;
        for (std::size_t j = i; j > 0 && label_of(*rows[j - 1]).size() > kLabelWidth; --j)
          longest = std::max(longest, label_of(*rows[j - 1]).size());
        for (std::size_t j = i; j < rows.size() && label_of(*rows[j]).size() > kLabelWidth; ++j)
          longest = std::max(longest, label_of(*rows[j]).size());
        column = longest + 2;
      }
      std::string_view label = label_of(*rows[i]);
      out += "  ";
      out += label;
      out.append(column - label.size(), ' ');
      out += rows[i]->gloss;
      out += "\n";
    }
  }
  return out;
}

}  // namespace tamil
