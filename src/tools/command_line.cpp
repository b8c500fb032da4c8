#include "tools/command_line.h"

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

// Reports a failure on standard error; on a terminal first ends the line
// of the wait message.
void complain(bool terminal, std::string_view name, std::string_view what,
              const char* file, const std::string& reason) {
  std::fflush(stdout);
  std::string line = terminal ? "\n" : "";
  line.append(name).append(": ").append(what).append(" ").append(file);
  line.append(": ").append(reason).append("\n");
  std::fwrite(line.data(), 1, line.size(), stderr);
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
  // Creating file2 empties it: when it is file1 itself the text would be
  // lost before it is read. Devices such as /dev/null are not emptied.
  struct stat in_st, out_st;
  if (::fstat(in_fd, &in_st) == 0 && S_ISREG(in_st.st_mode) && ::stat(out_name, &out_st) == 0 &&
      in_st.st_dev == out_st.st_dev && in_st.st_ino == out_st.st_ino) {
    complain(terminal, texts.name, "cannot write", out_name, "it is the input file");
    ::close(in_fd);
    return 1;
  }
  int out_fd = ::open(out_name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (out_fd < 0) {
    complain(terminal, texts.name, "cannot create", out_name, std::strerror(errno));
    ::close(in_fd);
    return 1;
  }

  int status = 0;
  {
    Input in(in_fd);
    Output out(out_fd);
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
      complain(terminal, texts.name, "cannot read", in_name, in.error());
      status = 1;
    }
    if (!out.flush()) {
      complain(terminal, texts.name, "cannot write", out_name, out.error());
      status = 1;
    }
  }
  ::close(in_fd);
  if (::close(out_fd) != 0 && status == 0) {
    complain(terminal, texts.name, "cannot write", out_name, std::strerror(errno));
    status = 1;
  }
  return status;
}

}  // namespace tamil::tools
