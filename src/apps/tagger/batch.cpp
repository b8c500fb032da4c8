// The "f" command: tagging a word list file, one line at a time, into a
// tagged output file and a problem-words file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "analyser/lexicon/records.h"
#include "apps/common/keyboard.h"
#include "apps/common/text_files.h"
#include "base/files.h"
#include "base/lines.h"
#include "apps/tagger/attributes.h"
#include "apps/tagger/tagger.h"

namespace tamil {
namespace {

using tagger::kPopupFrameAttribute;
using tagger::kScreenAttribute;

const WindowSpec kDialogue{4, kScreenAttribute, kPopupFrameAttribute, "File processing.", 8, 0, 17, 80};

// Writes a message in window 3 (current) at its cursor and waits for a key.
void tell(Screen& screen, const std::string& message) {
  screen.write(message);
  wait_key(screen);
}


std::string reason() { return std::strerror(errno); }


}  // namespace

void Tagger::batch() {
  screen_.create_window(kDialogue);
  screen_.write(
      "This option allows you to process words from an ascii file. Make sure\n"
      "that the words in your input file are arranged as one word per line.\n"
      "\n"
      "Enter the name of your input file now. q will return to main window.\n");
  const std::string input_name = read_line(screen_);
  screen_.remove_window();
  if (input_name == "q") return;
  screen_.create_window(kDialogue);

  if (!base::exists(input_name)) {
    screen_.remove_window();
    tell(screen_, "Your file doesn't exist.  Press any key.");
    return;
  }
  // Lines drop every CR; a UTF-16 list (or a folder) is refused before any
  // output file is made.
  const int input_fd = ::open(input_name.c_str(), O_RDONLY | O_CLOEXEC);
  if (input_fd < 0) {
    const base::Status s = base::Status::FromErrno(input_name, "cannot open", errno);
    screen_.remove_window();
    tell(screen_, s.message() + ".  Press any key.");
    return;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{input_fd};
  base::LineReader input(input_fd, input_name,
                         {.carriage_returns = base::CarriageReturns::kDropAll,
                          .skip_utf8_bom = false});
  if (const base::Status& s = input.start(); !s.ok()) {
    screen_.remove_window();
    tell(screen_, s.message() + ".  Press any key.");
    return;
  }

  screen_.write("Enter the name of output file to store words with tags.\n");
  const std::string tagged_name = read_line(screen_);
  screen_.write("Enter another filename to store problematic words.\n");
  const std::string problems_name = read_line(screen_);

  // Truncating the input would destroy the word list before it is read.
  for (const std::string* name : {&tagged_name, &problems_name}) {
    if (base::same_file(*name, input_name)) {
      screen_.remove_window();
      tell(screen_, *name + ": cannot write: it is your input file.  Press any key.");
      return;
    }
  }
  auto tagged = std::make_unique<std::ofstream>(tagged_name, std::ios::binary | std::ios::trunc);
  if (!tagged->is_open()) {
    const std::string why = reason();
    screen_.remove_window();
    tell(screen_, base::failure(tagged_name, "cannot create", why) + ".  Press any key.");
    return;
  }
  // The same name twice: both kinds of line go to that one file, in order,
  // rather than two streams overwriting each other.
  std::unique_ptr<std::ofstream> own_problems;
  std::ofstream* problems = tagged.get();
  if (problems_name != tagged_name && !base::same_file(problems_name, tagged_name)) {
    own_problems = std::make_unique<std::ofstream>(problems_name, std::ios::binary | std::ios::trunc);
    if (!own_problems->is_open()) {
      const std::string why = reason();
      screen_.remove_window();
      tell(screen_, base::failure(problems_name, "cannot create", why) + ".  Press any key.");
      return;
    }
    problems = own_problems.get();
  }
  screen_.remove_window();

  std::string_view word;
  while (input.next(word)) {
    ++batch_count_;
    // Both files keep the line as the user wrote it; the analyses of a
    // Unicode line carry romanized roots, as every analysis does.
    const AnalysisList list = analyser_.analyse_sentence(analysable_line(word));
    if (is_unaccountable(list)) {
      *problems << word << "\r\n";
    } else {
      *tagged << wd_record(word, list) << "\r\n";
    }
    screen_.set_cursor(4, 0);
    screen_.write("Number of words processed --> " + std::to_string(batch_count_));
  }
  screen_.write("done");

  // The run's files are complete once "done" shows.
  std::string failure;
  if (!input.status().ok()) failure = input.status().message() + ".";
  tagged->close();
  if (tagged->fail()) failure = tagged_name + ": cannot write.";
  if (own_problems) {
    own_problems->close();
    if (own_problems->fail()) failure = problems_name + ": cannot write.";
  }
  if (!failure.empty()) tell(screen_, "  " + failure + "  Press any key.");
}

}  // namespace tamil
