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

#include "base/files.h"
#include "base/lines.h"
#include "base/options.h"
#include "cli/commands.h"
#include "pipeline/ordered_lines.h"
#include "pipeline/output.h"
#include "tools/convert_file.h"
#include "tools/engine.h"
#include "tools/stream.h"
#include "tools/unicode_writer.h"

namespace tamil::cli {
namespace {

constexpr int kJobs = 'j', kLineBuffered = 256 + 1, kStrict = 256 + 2;
constexpr base::Option kOptions[] = {
    {kJobs, "jobs", "N",
     "convert on N threads (0: one per core; default 1); the same output, in order"},
    {kLineBuffered, "line-buffered", "", "write each line as soon as it is converted"},
    {kStrict, "strict", "", "a letter without a Tamil form makes the exit status 1"},
    base::kHelpOption,
    base::kVersionOption,
};
constexpr base::Usage kUsage = {
    "tamil unicode", "usage: tamil unicode [--jobs N] [--line-buffered] [--strict] [FILE...]\n",
    "Converts romanized Tamil text in the FILEs (standard input when none is\n"
    "given, or for \"-\") to UTF-8 Tamil on standard output, reading the\n"
    "romanization as scriptify and typeset do. Letters without a Tamil form\n"
    "become U+FFFD and are counted on standard error, with the line and\n"
    "column of the first few; every other byte is copied unchanged. A UTF-16\n"
    "file is refused.\n",
    "exit status: 0 success, 1 unreadable or UTF-16 file, failed output or\n"
    "(with --strict) a letter not converted, 2 usage error\n"};

// Reports the letters of one input that could not be converted; true when
// there were any.
bool report_misses(const std::string& name, const tools::Misses& misses) {
  if (misses.count() == 0) return false;
  const std::string where = name == "-" ? "" : name + ": ";
  std::fprintf(stderr, "tamil unicode: %s%s\n", where.c_str(), misses.summary().c_str());
  return true;
}

// Opens a file for reading; a folder counts as unreadable.
int open_input(const std::string& name, base::Status& error) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = base::Status::FromErrno(name, "cannot open", errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    error = base::Status::FromErrno(name, "cannot read", EISDIR);
    return -1;
  }
  return fd;
}

// A regular file read as a whole (not typed, not asked to answer line by
// line): its start is looked at in place, then it is converted in pieces
// on several threads when it is large.
bool whole_file(int fd, bool line_buffered) {
  struct stat st;
  return !line_buffered && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

base::Status convert_whole_file(int fd, const std::string& shown, tools::Output& out,
                                tools::Misses& misses) {
  char start[4096];
  const ssize_t n = ::pread(fd, start, sizeof start, 0);
  if (n > 0 && base::looks_like_utf16(std::string_view(start, static_cast<std::size_t>(n))))
    return base::utf16_refusal(shown);
  if (std::string e = tools::convert_file<tools::UnicodeWriter>(fd, out, &misses); !e.empty())
    return base::Status::IoError(base::failure(shown, "cannot read", e));
  return base::Status::Ok();
}

// A stream that is neither typed nor asked to answer line by line (a pipe):
// its first read is looked at, then it is converted in pieces on several
// threads as the file path does.
bool whole_stream(int fd, bool line_buffered) {
  struct stat st;
  return !line_buffered && ::isatty(fd) != 1 && ::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode);
}

base::Status convert_whole_stream(int fd, const std::string& shown, tools::Output& out,
                                  tools::Misses& misses) {
  base::widen_pipe(fd, tools::kPipeRoom);
  std::string start(64 << 10, '\0');
  ssize_t n;
  do {
    n = ::read(fd, start.data(), start.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) return base::Status::IoError(base::failure(shown, "cannot read", std::strerror(errno)));
  start.resize(static_cast<std::size_t>(n));
  if (base::looks_like_utf16(start)) return base::utf16_refusal(shown);
  if (n == 0) return base::Status::Ok();
  if (std::string e = tools::convert_stream<tools::UnicodeWriter>(fd, out, &misses, start);
      !e.empty())
    return base::Status::IoError(base::failure(shown, "cannot read", e));
  return base::Status::Ok();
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
      base::Status error;
      int fd = from_stdin ? STDIN_FILENO : open_input(name, error);
      if (fd < 0) {
        lines.drain();
        out.flush();
        base::report(kUsage.program, error);
        status = 1;
        continue;
      }
      // A large file or a pipe goes in pieces on threads of its own, faster
      // than line by line and byte for byte the same.
      const bool stream = whole_stream(fd, line_buffered);
      if (struct stat st; stream || (!line_buffered && ::fstat(fd, &st) == 0 &&
                                     S_ISREG(st.st_mode) &&
                                     static_cast<std::uint64_t>(st.st_size) >= tools::kParallelFrom)) {
        lines.drain();
        out.flush();
        tools::Output whole(STDOUT_FILENO);
        const std::string shown = from_stdin ? "standard input" : name;
        error = stream ? convert_whole_stream(fd, shown, whole, misses)
                       : convert_whole_file(fd, shown, whole, misses);
        if (!from_stdin) ::close(fd);
        if (!whole.flush()) {
          base::report(kUsage.program, base::Status::IoError(base::failure(
                                           "", "cannot write the output", whole.error())));
          status = 1;
          break;
        }
        if (report_misses(name, misses) && strict) status = 1;
        if (!error.ok()) {
          base::report(kUsage.program, error);
          status = 1;
        }
        continue;
      }
      // Bytes as they are: no line end or mark is judged here; UTF-16 is
      // refused.
      base::LineReader reader(fd, from_stdin ? "standard input" : name,
                              {.carriage_returns = base::CarriageReturns::kKeep,
                               .skip_utf8_bom = false});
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
        base::report(kUsage.program, reader.status());
        status = 1;
      }
    }
  }
  if (!out.flush()) {
    base::report(kUsage.program,
                 base::Status::FromErrno("", "cannot write the output", out.error()));
    status = 1;
  }
  return status;
}

}  // namespace

int unicode_command(const Args& args) {
  std::vector<std::string> files;
  bool line_buffered = false;
  bool strict = false;
  unsigned jobs = 1;
  auto option = [&](int id, const std::string& value) -> std::optional<std::string> {
    if (id == kLineBuffered) {
      line_buffered = true;
    } else if (id == kStrict) {
      strict = true;
    } else {
      std::optional<unsigned> n = pipeline::parse_jobs(value);
      if (!n) return "option '--jobs' needs a number of threads from 0 to 1024";
      jobs = pipeline::resolve_jobs(*n);
    }
    return std::nullopt;
  };
  if (auto stop = base::parse_command_line(kUsage, kOptions, args, files, option))
    return *stop;
  if (files.empty()) files.push_back("-");
  if (jobs > 1) return convert_lines(files, jobs, line_buffered, strict);

  int status = 0;
  // The output is about 2.4 times the input: written to a pipe in large
  // pieces, it should not wait for the reader every 64 KB.
  base::widen_pipe(STDOUT_FILENO, tools::kPipeRoom);
  tools::Output out(STDOUT_FILENO);
  tools::UnicodeWriter writer(out);
  // Each file is converted on its own: no pushback crosses from one into
  // the next.
  for (const std::string& name : files) {
    const bool from_stdin = name == "-";
    const std::string shown = from_stdin ? "standard input" : name;
    base::Status error;
    int fd = from_stdin ? STDIN_FILENO : open_input(name, error);
    if (fd < 0) {
      out.flush();
      base::report(kUsage.program, error);
      status = 1;
      continue;
    }
    tools::Misses misses;
    if (whole_file(fd, line_buffered)) {
      error = convert_whole_file(fd, shown, out, misses);
    } else if (whole_stream(fd, line_buffered)) {
      error = convert_whole_stream(fd, shown, out, misses);
    } else {
      tools::Input in(fd);
      // Typed line by line, or asked to answer so: what is converted is
      // written before the engine waits for more input.
      if (line_buffered || ::isatty(fd) == 1) in.flush_before_reading(&out);
      in.peek(0);  // the first read, to look at the start of the input
      if (base::looks_like_utf16(in.buffered())) {
        error = base::utf16_refusal(shown);
      } else {
        tools::convert(in, writer, &misses);
        if (!in.error().empty())
          error = base::Status::IoError(base::failure(shown, "cannot read", in.error()));
      }
    }
    if (!from_stdin) ::close(fd);
    out.flush();
    if (report_misses(name, misses) && strict) status = 1;
    if (!error.ok()) {
      base::report(kUsage.program, error);
      status = 1;
    }
  }
  if (!out.flush()) {
    base::report(kUsage.program,
                 base::Status::IoError(base::failure("", "cannot write the output", out.error())));
    status = 1;
  }
  return status;
}

}  // namespace tamil::cli
