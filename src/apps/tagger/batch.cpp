// The "f" command: tagging a word list file, one line at a time, into a
// tagged output file and a problem-words file.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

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

// One output file of a run: lines collected in memory and written to a
// temporary file beside the target in large pieces, renamed into place by
// commit().
class BatchOutput {
 public:
  explicit BatchOutput(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // Ok, or why the file cannot be created.
  base::Status open() {
    if (name_.empty()) return base::Status::FromErrno(name_, "cannot create", ENOENT);
    return writer_.open(name_);
  }

  // `line` and CR LF.
  void add(std::string_view line) {
    pending_.append(line);
    pending_ += "\r\n";
    if (pending_.size() >= (1u << 16)) drain();
  }

  bool commit() {
    drain();
    return ok_ && writer_.commit().ok();
  }
  void abandon() { writer_.abandon(); }

 private:
  void drain() {
    if (ok_ && !writer_.write(pending_).ok()) ok_ = false;
    pending_.clear();
  }

  std::string name_;
  base::AtomicWriter writer_;
  std::string pending_;
  bool ok_ = true;
};

// The file name without its folder.
std::string_view base_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A batch file name as typed, in `dir` when it is relative and a folder is
// given.
std::string batch_path(const std::string& dir, const std::string& name) {
  if (dir.empty() || name.empty() || name.front() == '/') return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The absolute form of `path`, for telling the user where it was looked for.
std::string absolute(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  char buf[4096];
  if (::getcwd(buf, sizeof buf) == nullptr) return path;
  return std::string(buf) + "/" + path;
}

// Redraws of the running count are at most this often: drawing it for
// every line would cost more than tagging the line.
constexpr auto kCountInterval = std::chrono::milliseconds(100);


}  // namespace

void Tagger::batch() {
  screen_.create_window(kDialogue);
  screen_.write(
      "This option allows you to process words from an ascii file. Make sure\n"
      "that the words in your input file are arranged as one word per line.\n"
      "\n"
      "Enter the name of your input file now. q will return to main window.\n");
  const std::string typed_input = read_line(screen_);
  screen_.remove_window();
  if (typed_input == "q") return;
  screen_.create_window(kDialogue);

  const std::string input_name = batch_path(files_.batch_dir, typed_input);
  if (!base::exists(input_name)) {
    screen_.remove_window();
    tell(screen_, "Your file doesn't exist.  Press any key.\n" + absolute(input_name));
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
  const std::string tagged_name = batch_path(files_.batch_dir, read_line(screen_));
  screen_.write("Enter another filename to store problematic words.\n");
  const std::string problems_name = batch_path(files_.batch_dir, read_line(screen_));

  // Truncating the input would destroy the word list before it is read,
  // and an output over a data file would replace the tagger's own data.
  const std::string* data_files[] = {&files_.words, &files_.tags, &files_.table,
                                     &files_.examples};
  for (const std::string* name : {&tagged_name, &problems_name}) {
    std::string refusal;
    if (base::same_file(*name, input_name)) refusal = "it is your input file";
    for (const std::string* data : data_files)
      if (refusal.empty() && base::same_file(*name, *data))
        refusal = "it is the tagger's data file " + std::string(base_name(*data));
    if (!refusal.empty()) {
      screen_.remove_window();
      tell(screen_, *name + ": cannot write: " + refusal + ".  Press any key.");
      return;
    }
  }
  // Both outputs are written as temporary files beside their targets and
  // renamed into place when the run is complete, so nothing existing is
  // lost when the second cannot be created or the run fails. The same name
  // twice: both kinds of line go to that one file, in order.
  BatchOutput tagged(tagged_name);
  std::unique_ptr<BatchOutput> own_problems;
  BatchOutput* problems = &tagged;
  if (problems_name != tagged_name && !base::same_file(problems_name, tagged_name)) {
    own_problems = std::make_unique<BatchOutput>(problems_name);
    problems = own_problems.get();
  }
  for (BatchOutput* out : {&tagged, own_problems.get()}) {
    if (out == nullptr) continue;
    if (const base::Status s = out->open(); !s.ok()) {
      screen_.remove_window();
      tell(screen_, s.message() + ".  Press any key.");
      return;
    }
  }
  screen_.remove_window();

  std::string_view word;
  std::uint64_t tagged_lines = 0, problem_lines = 0, shown = 0;
  auto show_count = [&] {
    screen_.set_cursor(4, 0);
    screen_.write("Number of words processed --> " + std::to_string(batch_count_));
    shown = batch_count_;
  };
  auto last_shown = std::chrono::steady_clock::now();
  bool any = false;
  while (input.next(word)) {
    ++batch_count_;
    // Both files keep the line as the user wrote it; the analyses of a
    // Unicode line carry romanized roots, as every analysis does.
    const AnalysisList list = analyser_.analyse_sentence(analysable_line(word));
    if (is_unaccountable(list)) {
      problems->add(word);
      ++problem_lines;
    } else {
      tagged.add(wd_record(word, list));
      ++tagged_lines;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!any || now - last_shown >= kCountInterval) {
      show_count();
      last_shown = now;
    }
    any = true;
  }
  if (any && shown != batch_count_) show_count();  // the final count
  screen_.write("done");

  // The run's files are complete once "done" shows; after a failure the
  // files that were there before are left as they were.
  std::string failure;
  if (!input.status().ok()) failure = input.status().message() + ".";
  for (BatchOutput* out : {&tagged, own_problems.get()}) {
    if (out == nullptr) continue;
    if (!failure.empty()) {
      out->abandon();
    } else if (!out->commit()) {
      failure = out->name() + ": cannot write.";
    }
  }
  if (!failure.empty()) {
    tell(screen_, "  " + failure + "  Press any key.");
    return;
  }
  // What the run did stays in window 1 until the next analysis, since
  // window 3 is cleared at once for the next prompt.
  screen_.select_window(1);
  screen_.clear();
  screen_.set_cursor(1, 0);
  screen_.write(std::to_string(tagged_lines + problem_lines) + " lines: " +
                std::to_string(tagged_lines) + " tagged into " + tagged_name + ", " +
                std::to_string(problem_lines) + " problem words into " + problems_name + ".");
  screen_.select_window(3);
}

}  // namespace tamil
