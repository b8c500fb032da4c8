#include "apps/speller/speller.h"

#include <optional>
#include <string_view>
#include <vector>

#include "analyser/analyser.h"
#include "apps/common/keyboard.h"
#include "apps/common/text_files.h"
#include "base/files.h"
#include "apps/common/viewer.h"
#include "apps/speller/dictionary_builder.h"
#include "apps/speller/screen_text.h"
#include "apps/speller/word_list.h"
#include "base/data_files.h"
#include "script/codepage.h"
#include "script/thamizh.h"
#include "spell/suggest.h"

namespace tamil::speller {

namespace {

// clang-format off
// number, screen attribute, frame attribute, title, top, left, height, width
const WindowSpec kWordWindow{1, 0x1B, 0x70, "TAMIL SPELL CHECKER", 0, 0, 8, 80};
const WindowSpec kTamilWindow{2, 0x1B, 0x70, "TAMIL OUTPUT", 8, 0, 8, 80};
const WindowSpec kQuestionWindow{3, 0x1B, 0x70,
    "ENTER THE CORRECT WORD OR PRESS ENTER TO IGNORE. Press q to quit.", 16, 0, 9, 80};
const WindowSpec kHelpWindow{4, 0x1B, 0x80, "Help Menu", 5, 10, 15, 60};
const WindowSpec kListWindow{4, 0x1B, 0x70, "INPUT FILE.  Press q to quit.", 0, 0, 24, 80};
const WindowSpec kTableWindow{4, 0x1B, 0x70,
    "Transliteration Table. Press ESC to return.", 0, 0, 25, 80};
const WindowSpec kClosingWindow{4, 0x1B, 0x80, "Help Menu", 0, 0, 25, 80};
// clang-format on

constexpr TextLine kHelp[] = {
    {"            TAMIL SPELL CHECKER.", 2},
    {"             Some useful keys.", 1},
    {"  Press t <RETURN> to see transliteration table.", 1},
    {"  Press d <RETURN> to build dictionary.", 1},
    {"  Press h <RETURN> to see this window.", 1},
    {"  Press q <RETURN> to quit.", 2},
    {"You must have run GLYPHS.COM first for Tamil letters.", 1},
};

constexpr TextLine kListPrompt[] = {
    {"Enter the name of your input file that contains the list of words.", 2},
    {"Example: myfile.dat (cf. File name and extensions can be anything).", 2},
    {"If you haven't prepared the data file using the command", 1},
    {"C:> harvest myfile.txt > myfile.dat, press q now and get", 1},
    {"this file ready. Try using the sample data file sample.dat", 1},
    {"and finally correct the source text sample.txt using the command", 1},
    {"C:>correct sample.txt>sample.doc.", 3},
    {"Input file:> ", 0},
};

constexpr TextLine kQuestion[] = {
    {"The above word is either misspelled or it is unaccountable by this", 1},
    {"program, which may be either due to non-availability of the root form", 1},
    {"of this word in words.dat or the morphological rule concerned is yet", 1},
    {"to be coded. ENTER THE CORRECT WORD OR PRESS <ENTER> TO IGNORE IT.", 1},
};

constexpr std::string_view kClosing[] = {
    "Done checking words.  Now you can enter the following commands:",
    "C:>correct yourfile.txt > yourfile.doc.",
    "This may take some time if your file is big.",
    "yourfile.doc is the corrected version.",
    "C:>scriptify yourfile.doc yourfile.tam (NB: There is no >)",
    "You can read yourfile.tam in any text editor in Tamil script.",
    "C:>typeset yourfile.doc yourfile.tex",
    "You need to process yourfile.tex using LaTeX to get .ps file.",
    "You can also get help by running the program guide.exe",
};

constexpr std::string_view kPressAnyKey = ".  Press any key to continue.";

class Session {
 public:
  Session(Screen& screen, RecordStore& store, RuleSet rules)
      : screen_(screen), store_(store), rules_(rules), analyser_(make_analyser(store.lexicon, rules)) {
    load_frequencies();
  }

  RunResult run() {
    screen_.create_window(kWordWindow);
    screen_.create_window(kTamilWindow);
    screen_.create_window(kQuestionWindow);
    show_help();

    std::vector<std::string> lines;
    if (!open_files(&lines)) return {Ending::kQuit, ""};
    if (!check(lines)) return {Ending::kQuit, ""};
    errors_.close();
    const std::string backup = errors_.backup();

    screen_.clear();
    screen_.remove_window();  // window 3
    screen_.create_window(kClosingWindow);
    std::string text = "\n";
    for (std::size_t i = 0; i < std::size(kClosing); ++i) {
      text.append(kClosing[i]);
      if (i + 1 < std::size(kClosing)) text.append("\n\n");
    }
    if (!backup.empty()) text += "\n\nThe answers of the run before are kept in " + backup + ".";
    screen_.write(text);
    return {Ending::kDone, text};
  }

 private:
  void show_help() {
    screen_.create_window(kHelpWindow);
    screen_.write("\n");
    write_lines(screen_, kHelp);
    screen_.write("Press any key to continue.");
    wait_key(screen_);
    screen_.remove_window();
  }

  // Shows a problem with the named file after the typed name, waits for a
  // key and removes the dialogue window.
  void refuse(std::string_view message) {
    screen_.write(message);
    wait_key(screen_);
    screen_.remove_window();
  }

  // As refuse, for a message of this program's own, on a line of its own.
  void refuse_on_new_line(const Status& status) {
    if (screen_.cursor_column() != 0) screen_.write("\n");
    refuse(status.message() + std::string(kPressAnyKey));
  }

  // The word list dialogue. Returns false on "q"; otherwise the list is in
  // `lines` and the error file is open.
  bool open_files(std::vector<std::string>* lines) {
    for (;;) {
      screen_.create_window(kListWindow);
      write_lines(screen_, kListPrompt);
      std::string name = read_line(screen_);
      if (name == "q") return false;
      if (!file_exists(name)) {
        refuse("Your file doesn't exist.  Press any key to continue.");
        continue;
      }
      // Creating the error file would wipe the list, and the answers of the
      // run before, before anything is checked.
      if (base::same_file(name, kErrorFile)) {
        refuse_on_new_line(Status::Invalid(name + ": cannot check: the answers go there"));
        continue;
      }
      if (Status s = read_word_list(name, lines); !s.ok()) {
        refuse_on_new_line(s);
        continue;
      }
      if (Status s = errors_.create(kErrorFile); !s.ok()) {
        refuse_on_new_line(s);
        continue;
      }
      screen_.clear();
      screen_.remove_window();
      return true;
    }
  }

  // The checking loop. Returns false on "q". A line in Unicode Tamil is
  // analysed and shown romanized (window 1) and in glyphs (window 2); the
  // error file and the asked-word records keep it as it stands in the list,
  // which is how `correct` finds it in the text.
  bool check(const std::vector<std::string>& lines) {
    for (const std::string& word : lines) {
      const std::string text = analysable_line(word);
      if (!is_unaccountable(analyser_.analyse_sentence(text))) continue;
      std::optional<std::string> tamil = toscript(text);
      if (!tamil) continue;

      screen_.select_window(kTamilWindow.number);
      screen_.clear();
      screen_.write(codepage::kSpellerLegend);
      screen_.set_cursor(3, 10);
      screen_.write(*tamil);
      screen_.select_window(kWordWindow.number);
      screen_.clear();
      screen_.set_cursor(3, 10);
      screen_.write(text);

      std::optional<std::string> answer = ask(word, text, suggestions_line(text));
      if (!answer) return false;
      store_.misspel.push_back({word, *answer});
      if (Status s = errors_.write_line(word, *answer); !s.ok()) {
        // Window 3 is empty here; the user sees what did not reach the file.
        screen_.write(s.message() + ".\nNot saved: " + text + "," + analysable_line(*answer) +
                      "\nPress any key to continue.");
        wait_key(screen_);
        screen_.clear();
      }
    }
    return true;
  }

  // The question about `word` (shown and given to the dictionary builder
  // as `text`); nullopt on "q". The answer is in the writing of the word it
  // replaces: Enter gives the word itself; Tamil typed in Unicode stays
  // Unicode for a word listed in Unicode and is romanized for a romanized
  // word, so the corrected text keeps one writing throughout.
  std::optional<std::string> ask(const std::string& word, const std::string& text,
                                 const std::string& suggestions) {
    screen_.select_window(kQuestionWindow.number);
    const bool unicode_word = has_tamil(word);
    for (;;) {
      write_lines(screen_, kQuestion);
      if (!suggestions.empty()) {
        // On the free row below the answer; the answer is typed where it was.
        const int row = screen_.cursor_row(), column = screen_.cursor_column();
        screen_.set_cursor(kSuggestionRow, 0);
        screen_.write(suggestions);
        screen_.set_cursor(row, column);
      }
      // The commands are what was typed.
      const TypedLine typed = read_tamil_line(screen_);
      const std::string& line = typed.typed;
      if (line == "t") {
        screen_.create_window(kTableWindow);
        view_file(screen_, base::find_data_file(kTableFile));
        screen_.remove_window();
      } else if (line == "d") {
        build_dictionary_entry(screen_, store_, text, kWordsFile);
      } else if (line == "h") {
        show_help();
      } else if (line == "q") {
        return std::nullopt;
      } else {
        screen_.clear();
        if (line.empty()) return word;
        return unicode_word ? typed.typed : typed.line;
      }
      screen_.clear();
    }
  }

  // "Suggestions: a, b, c" for a romanized word (at most five, as many as
  // fit on the row), or empty when there are none.
  std::string suggestions_line(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // A fresh checker: entries made with "d" are seen.
    spell::Checker checker(store_.lexicon, rules_);
    spell::Suggester suggester(checker, &frequencies_);
    std::string line;
    for (const spell::Suggestion& s : suggester.suggest(text, 5)) {
      std::string next = (line.empty() ? "Suggestions: " : ", ") + s.word;
      if (line.size() + next.size() > static_cast<std::size_t>(kQuestionWindow.width - 2)) break;
      line += next;
    }
    return line;
  }

  // Word frequencies order the suggestions, when the list is there.
  void load_frequencies() {
    const std::string path = base::find_data_file(kFrequencyFile);
    std::string bytes;
    if (!base::exists(path) || !base::read_file(path, bytes).ok()) return;
    spell::Checker checker(store_.lexicon, rules_);
    frequencies_.read(bytes, checker);
  }

  static constexpr int kSuggestionRow = 6;
  static constexpr char kFrequencyFile[] = "word_frequencies.tsv";

  Screen& screen_;
  RecordStore& store_;
  RuleSet rules_;
  Analyser analyser_;
  ErrorFile errors_;
  spell::Frequencies frequencies_;
};

}  // namespace

RunResult run_speller(Screen& screen, RecordStore& store, RuleSet rules) {
  Session session(screen, store, rules);
  try {
    return session.run();
  } catch (const EndOfInput&) {
    return {Ending::kEndOfInput, ""};
  }
}

}  // namespace tamil::speller
