#include "tools/command_line.h"

#include "base/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tamil::tools {

namespace {

constexpr std::string_view kClearScreen = "\x1b[2J";
constexpr std::string_view kCursorToWaitPlace = "\x1b[15;20H";  // row 15, column 20

void print(std::string_view s) { std::fwrite(s.data(), 1, s.size(), stdout); }

// Reports "NAME: MESSAGE" on standard error; on a terminal first ends the
// line of the wait message.
void complain(bool terminal, std::string_view name, std::string_view message) {
  std::fflush(stdout);
  std::string line = terminal ? "\n" : "";
  line.append(name).append(": ").append(message).append("\n");
  std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string failure(std::string_view file, std::string_view what, std::string_view reason) {
  std::string s(file);
  s.append(": ").append(what).append(": ").append(reason);
  return s;
}

// Opens file1 for reading; a folder counts as a file that cannot be read.
int open_input(const char* name) {
  int fd = ::open(name, O_RDONLY);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int run_converter(int argc_in, const char* const* argv_in, const ConverterTexts& texts,
                  Conversion conversion) {
  // --strict is taken out; the file names keep their places.
  bool strict = false;
  std::vector<const char*> args;
  for (int i = 0; i < argc_in; ++i) {
    if (i > 0 && std::string_view(argv_in[i]) == "--strict" && args.size() < 3) {
      strict = true;
    } else {
      args.push_back(argv_in[i]);
    }
  }
  const int argc = static_cast<int>(args.size());
  const char* const* argv = args.data();
  const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  if (terminal) {
    print(kClearScreen);
    print(kCursorToWaitPlace);
    print(texts.wait_on_terminal);
  } else {
    print(texts.wait);
  }

  if (argc < 2) {
    print(texts.usage);
    return 2;
  }
  const char* in_name = argv[1];
  int in_fd = open_input(in_name);
  if (in_fd < 0) {
    std::printf("Sorry! I don't find the file  %s\n\n\n", in_name);
    print(texts.after_not_found);
    return 1;
  }
  if (argc < 3) {
    ::close(in_fd);
    print(texts.usage);
    return 2;
  }
  std::fflush(stdout);

  const char* out_name = argv[2];
  if (base::same_file(in_name, out_name)) {
    complain(terminal, texts.name, failure(out_name, "cannot write", "it is the input file"));
    ::close(in_fd);
    return 1;
  }
  // The output goes to a temporary file beside file2 that replaces it only
  // when the whole input has been read and written: a failure leaves an
  // existing file2 as it was.
  base::AtomicWriter file2;
  if (base::Status st = file2.open(out_name); !st.ok()) {
    complain(terminal, texts.name, st.message());
    ::close(in_fd);
    return 1;
  }

  int status = 0;
  {
    Input in(in_fd);
    Output out(file2.fd());
    Misses misses;
    conversion(in, out, &misses);
    if (misses.count() > 0) {
      std::fflush(stdout);
      std::string line = terminal ? "\n" : "";
      line.append(texts.name).append(": ").append(misses.summary()).append("\n");
      std::fwrite(line.data(), 1, line.size(), stderr);
      if (strict) status = 1;
    }
    if (!in.error().empty()) {
      complain(terminal, texts.name, failure(in_name, "cannot read", in.error()));
      status = 1;
    } else if (!out.flush()) {
      complain(terminal, texts.name, failure(out_name, "cannot write", out.error()));
      status = 1;
    }
    if (in.error().empty() && out.error().empty()) {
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
