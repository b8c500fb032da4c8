// The interactive tagger: three fixed windows, a help window, a prompt loop
// of typed lines and one-line commands, three text viewers and batch
// tagging of word lists. Runs on any Screen.
#ifndef TAMIL_APPS_TAGGER_TAGGER_H_
#define TAMIL_APPS_TAGGER_TAGGER_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "analyser/analysis.h"
#include "analyser/analyser.h"
#include "apps/common/keyboard.h"
#include "apps/common/screen.h"

namespace tamil {

// Names of the data files the tagger reads from the working directory.
struct TaggerFiles {
  std::string tags = "tag.dat";
  std::string table = "tagtable.tam";
  std::string examples = "examples.dat";
  // The folder that relative batch file names are read in (the folder the
  // user started from); empty: the working directory.
  std::string batch_dir;
  std::string words = "words.dat";  // the dictionary loaded at start-up
};

// The analysis list in the record text form, with a line break before each
// analysis that would otherwise cross the right edge of a window `columns`
// wide, so that no analysis is broken between two rows (one longer than a
// row still wraps).
std::string wrapped_analysis_list(const AnalysisList& list, int columns);

class Tagger {
 public:
  // `analyser` must have its lexicon loaded; both must outlive the tagger.
  Tagger(Screen& screen, Analyser& analyser, TaggerFiles files = {});

  // Creates windows 1-3, shows the help window, then runs the prompt loop
  // until the line "q" is typed. EndOfInput from the screen passes through.
  void run();

  // Creates windows 1, 2 and 3 (window 3 is current afterwards).
  void create_windows();

  // One pass of the prompt loop: redraws window 3, reads a line and acts on
  // it. Returns false when the line was "q".
  bool prompt_once();

  // The help window: shown until a key is pressed, then removed.
  void show_help();

  // Shows the analyses of `line` in window 2 (Tamil script), then window 1.
  void display(std::string_view line);

  // The "f" dialogue and run.
  void batch();

  // Lines read by all batch runs so far.
  std::uint64_t batch_count() const { return batch_count_; }

 private:
  void view(int number, const char* title, int top, int height, const std::string& path);

  Screen& screen_;
  Analyser& analyser_;
  TaggerFiles files_;
  LineHistory history_;  // sentences typed at the prompt, for Up and Down
  std::uint64_t batch_count_ = 0;
};

// Window 2: the typed line and its analysis list in glyph bytes. A text
// that toscript refuses (the whole line, or a root) is shown romanized.
void show_tamil_output(Screen& screen, std::string_view line, const AnalysisList& list);

}  // namespace tamil

#endif  // TAMIL_APPS_TAGGER_TAGGER_H_
