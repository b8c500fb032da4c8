/*
 * Drives the interactive session: three fixed windows are drawn, then each typed line is taken
 * either as a one-letter command or as text to analyse. Lines are read in window 3, and one
 * analysis list is shown in window 2 and then in window 1. Help, the viewers and the batch
 * dialogue open further windows and remove them again. create_windows() has to run before the
 * first prompt_once(), which selects window 3 by number.
 */
#include "apps/tagger/tagger.h"

#include "analyser/lexicon/records.h"
#include "apps/common/keyboard.h"
#include "apps/tagger/attributes.h"
#include "apps/common/viewer.h"
#include "script/codepage.h"

namespace tamil {
using tagger::kFrameAttribute;
using tagger::kPopupFrameAttribute;
using tagger::kScreenAttribute;

Tagger::Tagger(Screen& screen, Analyser& analyser, TaggerFiles files)
    : screen_(screen), analyser_(analyser), files_(std::move(files)) {}

// The loop body is empty because prompt_once() does the work, and its false for "q" is the way
// out.
void Tagger::run() {
  create_windows();
  show_help();
  while (prompt_once()) {
  }
}

// The windows stack without gaps: tops 0, 8 and 16 with heights 8, 8 and 9 fill 25 rows of 80
// columns.
void Tagger::create_windows() {
  screen_.create_window({1, kScreenAttribute, kFrameAttribute,
                         "TAMIL PART-OF-SPEECH TAGGER: ROMAN OUTPUT", 0, 0, 8, 80});
  screen_.create_window({2, kScreenAttribute, kFrameAttribute, "TAMIL OUTPUT", 8, 0, 8, 80});
  screen_.create_window({3, kScreenAttribute, kFrameAttribute,
                         std::string(codepage::kTaggerLegend), 16, 0, 9, 80});
}

void Tagger::show_help() {
  screen_.create_window({4, kScreenAttribute, kPopupFrameAttribute, "Help Menu", 5, 10, 15, 60});
  screen_.write(
      "\n"
      "            TAMIL PART-OF-SPEECH TAGGER.\n"
      "\n"
      "             Some useful keys.\n"
      "  Press a <RETURN> to see abbreviation table.\n"
      "  Press t <RETURN> to see transliteration table.\n"
      "  Press e <RETURN> to see example inputs and outputs.\n"
      "  Press h <RETURN> to see this window.\n"
      "  Press f <RETURN> to process words from file.\n"
      "  Press q <RETURN> to quit.\n"
      "\n"
      "You must have run GLYPHS.COM first for Tamil letters.\n"
      "Press any key to continue.");
  wait_key(screen_);
  screen_.remove_window();
}

bool Tagger::prompt_once() {
  // display() leaves window 1 current, so the prompt window is selected afresh on every pass.
  screen_.select_window(3);
  screen_.clear();
  screen_.set_cursor(1, 0);
  screen_.write(
      "Enter a Tamil word or sentence: Ex. vandta, colliviTTeen, paTittup paarungkaL\n"
      "keeTTuk koNTirukkiRaarkaLaa, ndiingkaLaavatu paaraaTTuvataavatu etc.\n"
      "Type h and <RETURN> to see help window and q <RETURN> to quit.\n");
  // Tamil may be typed in Unicode; it is analysed romanized. Commands are
  // what was typed, so a Tamil letter that romanizes to "a" or "q" is a word.
  const TypedLine typed = edit_tamil_line(screen_, history_);
  // A command must be the whole line: "t" opens the table, while "ta" goes on to be analysed.
  const std::string& line = typed.typed;
  if (line == "q") return false;
  if (line == "a") {
    view(4, "Tags. Press ESC to return.", 8, 17, files_.tags);
  } else if (line == "f") {
    batch();
  } else if (line == "t") {
    view(4, "Transliteration Table. Press ESC to return.", 0, 25, files_.table);
  } else if (line == "h") {
    show_help();
  } else if (line == "e") {
    view(5, "Example inputs and outputs.  Press ESC to return.", 0, 25, files_.examples);
  } else {
    display(typed.line);
  }
  return true;
}

// Fills rows greedily. Each analysis carries its own comma or closing bracket, so neither starts a
// row. With columns at 20 and pieces of 10 and 9 characters, column goes from 1 to 11; 11 + 9 = 20
// exceeds 19, so the second piece starts a new row and leaves column at 9.
std::string wrapped_analysis_list(const AnalysisList& list, int columns) {
  std::string out = "[";
  int column = 1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string piece;
    write_analysis(piece, list[i]);
    piece += i + 1 < list.size() ? "," : "]";
    // The last column stays free: text that reaches the edge wraps there.
    if (column > 0 && column + static_cast<int>(piece.size()) > columns - 1) {
      // The test for column > 0 prevents a second break on a row that is still empty, even for a
      // piece longer than the row.
      out += "\n";
      column = 0;
    }
    out += piece;
    column += static_cast<int>(piece.size());
  }
  // The loop adds the bracket with the last analysis; an empty list never enters it and gets its
  // bracket here, giving "[]".
  if (list.empty()) out += "]";
  return out;
}

// Callers choose only the rows, since the width is fixed at 80: top 8 with height 17, or top 0
// with height 25, both reach the bottom of the 25-row layout.
void Tagger::view(int number, const char* title, int top, int height, const std::string& path) {
  screen_.create_window({number, kScreenAttribute, kPopupFrameAttribute, title, top, 0, height, 80});
  view_file(screen_, path);
  screen_.remove_window();
}

// The line is analysed once and the same list serves both windows, so the two outputs cannot
// disagree about the analyses.
void Tagger::display(std::string_view line) {
  const AnalysisList list = analyser_.analyse_sentence(line);
  show_tamil_output(screen_, line, list);
  screen_.select_window(1);
  screen_.clear();
  screen_.set_cursor(1, 0);
  std::string text(line);
  text += "\n\n";
  text += wrapped_analysis_list(list, screen_.columns());
  text += "\n";
  screen_.write(text);
}

}  // namespace tamil
