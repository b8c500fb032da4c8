// `tamil unicode`: romanized Tamil to UTF-8 Tamil, through the converter
// engine of `scriptify` and `typeset` with the Unicode writer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "base/lines.h"
#include "cli/commands.h"
#include "pipeline/ordered_lines.h"
#include "pipeline/output.h"
#include "tools/engine.h"
#include "tools/stream.h"
#include "tools/unicode_writer.h"

namespace tamil::cli {
namespace {

constexpr const char kUsage[] =
    "usage: tamil unicode [--jobs N] [--line-buffered] [--strict] [FILE...]\n";

constexpr const char kHelp[] =
    "Converts romanized Tamil text in the FILEs (standard input when none is\n"
    "given, or for \"-\") to UTF-8 Tamil on standard output, reading the\n"
    "romanization as scriptify and typeset do. Letters without a Tamil form\n"
    "become U+FFFD and are counted on standard error, with the line and\n"
    "column of the first few; every other byte is copied unchanged.\n"
    "\n"
    "options:\n"
    "  --jobs N         convert on N threads (0: one per core; default 1); the\n"
    "                   output is the same, in input order\n"
    "  --line-buffered  write each line as soon as it is converted\n"
    "  --strict         a letter without a Tamil form makes the exit status 1\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "\n"
    "exit status: 0 success, 1 unreadable file, failed output or (with\n"
    "--strict) a letter not converted, 2 usage error\n";

// Reports the letters of one input that could not be converted; true when
// there were any.
bool report_misses(const std::string& name, const tools::Misses& misses) {
  if (misses.count() == 0) return false;
  const std::string where = name == "-" ? "" : name + ": ";
  std::fprintf(stderr, "tamil unicode: %s%s\n", where.c_str(), misses.summary().c_str());
  return true;
}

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

// One line (with its line feed) at a time through its own engine run. The
// engine keeps nothing from one line to the next (a line feed ends every
// lookahead), so the lines joined give what one run over the file gives.
// Letters not converted are gathered, under a lock, into `misses`.
class UnicodeLineWork : public pipeline::LineWork {
 public:
  UnicodeLineWork(std::mutex& lock, tools::Misses& misses) : lock_(lock), misses_(misses) {}
  void line(std::size_t number, std::string_view text, std::string& out) override {
    tools::Input in(text);
    tools::Output o(&out);
    tools::UnicodeWriter writer(o);
    tools::Misses here;
    tools::convert(in, writer, &here);
    o.flush();
    if (here.count() > 0) {
      std::lock_guard<std::mutex> hold(lock_);
      misses_.merge(here, number - 1);
    }
  }

 private:
  std::mutex& lock_;
  tools::Misses& misses_;
};

// The inputs on `jobs` threads, a line at a time.
int convert_lines(const std::vector<std::string>& files, unsigned jobs, bool line_buffered,
                  bool strict) {
  int status = 0;
  pipeline::LineOutput out(STDOUT_FILENO, line_buffered);
  {
    std::mutex lock;
    tools::Misses misses;
    pipeline::OrderedLines lines(
        jobs, [&] { return std::make_unique<UnicodeLineWork>(lock, misses); }, out);
    std::string line;
    for (const std::string& name : files) {
      misses = tools::Misses();
      const bool from_stdin = name == "-";
      std::string error;
      int fd = from_stdin ? STDIN_FILENO : open_input(name, &error);
      if (fd < 0) {
        lines.drain();
        out.flush();
        std::fprintf(stderr, "tamil unicode: cannot open %s: %s\n", name.c_str(), error.c_str());
        status = 1;
        continue;
      }
      // Bytes as they are: no line end, mark or encoding is judged here.
      base::LineReader reader(fd, from_stdin ? "standard input" : name,
                              {.carriage_returns = base::CarriageReturns::kKeep,
                               .skip_utf8_bom = false,
                               .refuse_utf16 = false});
      std::string_view text;
      std::size_t number = 0;
      bool ok = true;
      while (ok && reader.next(text)) {
        line.assign(text);
        if (reader.ended_with_lf()) line.push_back('\n');
        ok = lines.push(++number, line);
      }
      if (!from_stdin) ::close(fd);
      if (!lines.drain()) break;
      out.flush();
      if (report_misses(name, misses) && strict) status = 1;
      if (!reader.status().ok()) {
        out.flush();
        std::fprintf(stderr, "tamil unicode: cannot read %s: %s\n",
                     from_stdin ? "standard input" : name.c_str(),
                     reader.status().message().c_str());
        status = 1;
      }
    }
  }
  if (!out.flush()) {
    std::fprintf(stderr, "tamil unicode: cannot write standard output: %s\n",
                 std::strerror(out.error()));
    status = 1;
  }
  return status;
}

}  // namespace

int unicode_command(const Args& args) {
  std::vector<std::string> files;
  bool options_done = false;
  bool line_buffered = false;
  bool strict = false;
  unsigned jobs = 1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
    } else if (a == "--line-buffered") {
      line_buffered = true;
    } else if (a == "--strict") {
      strict = true;
    } else if (a == "--jobs" || a.starts_with("--jobs=")) {
      std::string value = a.size() > 6 ? a.substr(7) : (i + 1 < args.size() ? args[++i] : "");
      std::optional<unsigned> n = pipeline::parse_jobs(value);
      if (!n) return usage_error("option '--jobs' needs a number of threads from 0 to 1024");
      jobs = pipeline::resolve_jobs(*n);
    } else {
      return usage_error("unknown option '" + a + "'");
    }
  }
  if (files.empty()) files.push_back("-");
  if (jobs > 1) return convert_lines(files, jobs, line_buffered, strict);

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
    // Typed line by line, or asked to answer so: what is converted is
    // written before the engine waits for more input.
    if (line_buffered || ::isatty(fd) == 1) in.flush_before_reading(&out);
    tools::Misses misses;
    tools::convert(in, writer, &misses);
    if (!from_stdin) ::close(fd);
    out.flush();
    if (report_misses(name, misses) && strict) status = 1;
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
