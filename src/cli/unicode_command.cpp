// `tamil unicode`: romanized Tamil to UTF-8 Tamil, through the converter
// engine of `scriptify` and `typeset` with the Unicode writer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "tools/engine.h"
#include "tools/stream.h"
#include "tools/unicode_writer.h"

namespace tamil::cli {
namespace {

constexpr const char kUsage[] = "usage: tamil unicode [FILE...]\n";

constexpr const char kHelp[] =
    "Converts romanized Tamil text in the FILEs (standard input when none is\n"
    "given, or for \"-\") to UTF-8 Tamil on standard output, reading the\n"
    "romanization as scriptify and typeset do. Letters without a Tamil form\n"
    "become U+FFFD; every other byte is copied unchanged.\n"
    "\n"
    "options:\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "\n"
    "exit status: 0 success, 1 unreadable file or failed output, 2 usage error\n";

int usage_error(const std::string& what) {
  std::fprintf(stderr, "tamil unicode: %s\n%sTry 'tamil unicode --help'.\n", what.c_str(),
               kUsage);
  return 2;
}

// Opens a file for reading; a folder counts as unreadable.
int open_input(const std::string& name, std::string* error) {
  int fd = ::open(name.c_str(), O_RDONLY);
  if (fd < 0) {
    *error = std::strerror(errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    *error = std::strerror(EISDIR);
    return -1;
  }
  return fd;
}

}  // namespace

int unicode_command(const Args& args) {
  std::vector<std::string> files;
  bool options_done = false;
  for (const std::string& a : args) {
    if (options_done || a == "-" || a.empty() || a[0] != '-') {
      files.push_back(a);
    } else if (a == "--") {
      options_done = true;
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    } else if (a == "--version") {
      std::puts("tamil " TAMIL_VERSION);
      return 0;
    } else {
      return usage_error("unknown option '" + a + "'");
    }
  }
  if (files.empty()) files.push_back("-");

  int status = 0;
  tools::Output out(STDOUT_FILENO);
  tools::UnicodeWriter writer(out);
  // Each file is converted on its own: no pushback crosses from one into
  // the next.
  for (const std::string& name : files) {
    const bool from_stdin = name == "-";
    std::string error;
    int fd = from_stdin ? STDIN_FILENO : open_input(name, &error);
    if (fd < 0) {
      out.flush();
      std::fprintf(stderr, "tamil unicode: cannot open %s: %s\n", name.c_str(), error.c_str());
      status = 1;
      continue;
    }
    tools::Input in(fd);
    if (::isatty(fd) == 1) in.flush_before_reading(&out);  // typed line by line
    tools::convert(in, writer);
    if (!from_stdin) ::close(fd);
    if (!in.error().empty()) {
      out.flush();
      std::fprintf(stderr, "tamil unicode: cannot read %s: %s\n",
                   from_stdin ? "standard input" : name.c_str(), in.error().c_str());
      status = 1;
    }
  }
  if (!out.flush()) {
    std::fprintf(stderr, "tamil unicode: cannot write standard output: %s\n",
                 out.error().c_str());
    status = 1;
  }
  return status;
}

}  // namespace tamil::cli
