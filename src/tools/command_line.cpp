/*
 * Runs a converter from its command line to its exit status, with the conversion itself passed in
 * as a function. The options are settled first, then the wait message is printed, file1 is opened
 * and the second name is asked for, in that order, which decides the error a user sees. The
 * converted text goes through an Output into an AtomicWriter, and only the commit at the end puts
 * it in place of file2. Messages on standard error are written after a flush of standard output,
 * so the two keep their order.
 */
#include "tools/command_line.h"

#include "base/files.h"
#include "base/options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tamil::tools {

namespace {

// This sequence clears the screen but leaves the cursor where it was, so the wait place has to be
// set after it.
constexpr std::string_view kClearScreen = "\x1b[2J";
constexpr std::string_view kCursorToWaitPlace = "\x1b[15;20H";  // row 15, column 20

void print(std::string_view s) { std::fwrite(s.data(), 1, s.size(), stdout); }

// Reports "NAME: MESSAGE" on standard error; on a terminal first ends the
// line of the wait message.
void complain(bool terminal, std::string_view name, std::string_view message) {
  // Standard output is buffered and standard error is not: without the flush the error could
  // appear before the wait message.
  std::fflush(stdout);
  std::string line = terminal ? "\n" : "";
  line.append(name).append(": ").append(message).append("\n");
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// Opens file1 for reading; a folder counts as a file that cannot be read.
int open_input(const std::string& name, std::string& reason) {
  // Opening a folder read-only succeeds and only reading it would fail, so the descriptor is
  // checked for one before it is handed out.
  int fd = ::open(name.c_str(), O_RDONLY);
  if (fd < 0) {
    reason = std::strerror(errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    reason = std::strerror(S_ISDIR(st.st_mode) ? EISDIR : errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int run_converter(int argc, const char* const* argv, const ConverterTexts& texts,
                  Conversion conversion) {
  // The options are answered before anything of the conversion.
  constexpr int kStrict = 257;
  // 257 is above any one-byte character code, so kStrict cannot equal the id of an option named by
  // a letter.
  constexpr base::Option kOptions[] = {
      {kStrict, "strict", "", "exit status 1 when a letter could not be converted"},
      base::kHelpOption,
      base::kVersionOption,
  };
  const std::string synopsis = "usage: " + std::string(texts.name) + " [--strict] file1 file2\n";
  const base::Usage usage = {texts.name, synopsis,
                             "Reads file1, romanized Tamil, and writes the converted text to\n"
                             "file2, which is created or replaced.\n"};
  bool strict = false;
  std::vector<std::string> files;
  if (auto stop = base::parse_command_line(usage, kOptions, argc, argv, files,
                                           [&strict](int, const std::string&) {
                                             strict = true;  // the only option of our own
                                             return std::optional<std::string>();
                                           }))
    return *stop;

  const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  if (terminal) {
    print(kClearScreen);
    print(kCursorToWaitPlace);
    print(texts.wait_on_terminal);
  } else {
    print(texts.wait);
  }

  // Used twice: at once when no name was given, and after file1 has been opened when only the
  // second is missing. A single name that cannot be opened therefore ends with status 1, not 2.
  auto missing_names = [&] {
    print(texts.usage);
    std::fflush(stdout);
    if (terminal) std::fputs("\n", stderr);
    return base::usage_error(texts.name,
                             files.empty() ? "file1 and file2 missing" : "file2 missing");
  };
  if (files.empty()) return missing_names();
  const std::string& in_name = files[0];
  std::string reason;
  int in_fd = open_input(in_name, reason);
  if (in_fd < 0) {
    std::printf("Sorry! I don't find the file  %s\n\n\n", in_name.c_str());
    print(texts.after_not_found);
    complain(terminal, texts.name, base::failure(in_name, "cannot open", reason));
    return 1;
  }
  if (files.size() < 2) {
    ::close(in_fd);
    return missing_names();
  }
  // Shows the wait message now; left in the buffer, it might appear only after a long conversion.
  std::fflush(stdout);

  const std::string& out_name = files[1];
  // Must come before the output is opened, as the commit would replace the input with its own
  // conversion.
  if (base::same_file(in_name, out_name)) {
    complain(terminal, texts.name, base::failure(out_name, "cannot write", "it is the input file"));
    ::close(in_fd);
    return 1;
  }
  // The output goes to a temporary file beside file2 that replaces it only
  // when the whole input has been read and written: a failure leaves an
  // existing file2 as it was.
  base::remove_temporaries_on_signal();  // Ctrl-C leaves no stray file beside file2
  base::AtomicWriter file2;
  if (base::Status st = file2.open(out_name); !st.ok()) {
    complain(terminal, texts.name, st.message());
    ::close(in_fd);
    return 1;
  }

  int status = 0;
  {
    // The inner block ends the life of out before that of file2, which it writes to.
    Output out(file2);
    Misses misses;
    const std::string read_error = conversion(in_fd, out, &misses);
    // Misses are reported even when the read then turns out to have failed, for the part that was
    // converted.
    if (misses.count() > 0) {
      std::fflush(stdout);
      std::string line = terminal ? "\n" : "";
      line.append(texts.name).append(": ").append(misses.summary()).append("\n");
      std::fwrite(line.data(), 1, line.size(), stderr);
      // Only the status changes: with --strict and one such letter, file2 is still committed below
      // and the program returns 1.
      if (strict) status = 1;
    }
    // After a failed read the flush is skipped, since the output will not be committed anyway.
    // Otherwise the flush must come before the commit, or the last buffered bytes would be missing
    // from file2.
    if (!read_error.empty()) {
      complain(terminal, texts.name, base::failure(in_name, "cannot read", read_error));
      status = 1;
    } else if (!out.flush()) {
      complain(terminal, texts.name, base::failure(out_name, "cannot write", out.error()));
      status = 1;
    }
    // status is not the test here, because --strict may have set it to 1 for a complete
    // conversion.
    if (read_error.empty() && out.error().empty()) {
      if (base::Status st = file2.commit(); !st.ok()) {
        complain(terminal, texts.name, st.message());
        status = 1;
      }
    }
  }
  ::close(in_fd);
  return status;
}

}  // namespace tamil::tools
