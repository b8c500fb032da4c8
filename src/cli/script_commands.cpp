// `tamil romanize`, `tamil decode`, `tamil toscript`: line filters between
// the romanization, the glyph code page and UTF-8 Tamil.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "pipeline/ordered_lines.h"
#include "pipeline/output.h"
#include "script/thamizh.h"

namespace tamil::cli {
namespace {

// Converts one line (without its line end). nullopt refuses the line.
using LineFn = std::function<std::optional<std::string>(std::string_view)>;

struct Filter {
  const char* name;     // "romanize"
  const char* usage;    // first line of the help
  const char* help;     // what the filter does
  const char* options;  // its own options, for the help
  const char* status;   // the exit status line of the help
};

constexpr const char kFilesHelp[] =
    "Reads the FILEs (standard input when none is given, or for \"-\") line by\n"
    "line and writes the converted lines to standard output.\n";

// romanize and decode convert every line; only toscript refuses one.
constexpr const char kStatusNoRefusal[] =
    "exit status: 0 success, 1 unreadable file or failed output, 2 usage error\n";

constexpr Filter kRomanize = {
    "romanize", "usage: tamil romanize [--jobs N] [--line-buffered] [FILE...]\n",
    "UTF-8 Tamil to the romanization (long vowels doubled; T N L R; nd ng nj\n"
    "zh sh ksh; ai au; sri; q for the aaytham). Everything that is not a\n"
    "Tamil letter is copied unchanged.\n",
    "  --jobs N         convert on N threads (0: one per core; default 1); the\n"
    "                   output is the same, in input order\n",
    kStatusNoRefusal};

constexpr Filter kDecode = {
    "decode",
    "usage: tamil decode [--from either|display|scriptify] [--line-buffered] [FILE...]\n",
    "Glyph code page bytes, as scriptify or the display conversion writes\n"
    "them, to UTF-8 Tamil. ASCII is copied unchanged; a byte or sequence that\n"
    "no conversion writes becomes U+FFFD.\n",
    "  --from SOURCE  the conversion that wrote the bytes; they differ in the\n"
    "                 independent au (display 8A 92, scriptify 89 92). With\n"
    "                 \"either\" (default) both read as au.\n",
    kStatusNoRefusal};

constexpr Filter kToscript = {
    "toscript", "usage: tamil toscript [--line-buffered] [FILE...]\n",
    "Romanized lines to the glyph code page bytes of the display conversion,\n"
    "as the tagger shows them in its Tamil window. A line that cannot be\n"
    "converted is reported on standard error with its line number and an\n"
    "empty line is written in its place; the exit status is then 1.\n",
    "", "exit status: 0 success, 1 unreadable file, refused line or failed output,\n"
        "2 usage error\n"};

void print_help(const Filter& f) {
  std::fputs(f.usage, stdout);
  std::fputs(f.help, stdout);
  std::fputs(kFilesHelp, stdout);
  std::fputs("\noptions:\n", stdout);
  std::fputs(f.options, stdout);
  std::fputs("  --line-buffered  write each line as soon as it is converted\n", stdout);
  std::fputs("  --help         show this help\n\n", stdout);
  std::fputs(f.status, stdout);
}

int usage_error(const Filter& f, const std::string& what) {
  std::fprintf(stderr, "tamil %s: %s\n%sTry 'tamil %s --help'.\n", f.name, what.c_str(), f.usage,
               f.name);
  return 2;
}

class LineReader {
 public:
  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader() { std::free(buf_); }

  // The next line, with its line feed if it had one; nullopt at the end of
  // the input or on a read error (then `failed` is true).
  std::optional<std::string_view> next(std::FILE* in) {
    errno = 0;
    ssize_t n = ::getline(&buf_, &cap_, in);
    if (n < 0) {
      failed = std::ferror(in) != 0;
      error = errno;
      return std::nullopt;
    }
    return std::string_view(buf_, static_cast<std::size_t>(n));
  }

  bool failed = false;
  int error = 0;

 private:
  char* buf_ = nullptr;
  std::size_t cap_ = 0;
};

// Converts lines with their line ends. A refused line is reported (only
// one thread runs a filter that can refuse one, so reports keep order).
class FilterWork : public pipeline::LineWork {
 public:
  FilterWork(const Filter& f, const LineFn& convert, const std::string& input, bool& ok)
      : f_(f), convert_(convert), input_(input), ok_(ok) {}

  void line(std::size_t number, std::string_view text, std::string& out) override {
    std::string_view end;
    if (text.ends_with('\n')) {
      text.remove_suffix(1);
      end = "\n";
      if (text.ends_with('\r')) {  // keep CR LF line ends as they are
        text.remove_suffix(1);
        end = "\r\n";
      }
    } else if (text.ends_with('\r')) {  // a CR LF file cut after its CR
      text.remove_suffix(1);
      end = "\r";
    }
    std::optional<std::string> converted = convert_(text);
    if (converted) {
      out.append(*converted);
    } else {
      std::fprintf(stderr, "tamil %s: %s:%zu: cannot convert this line\n", f_.name,
                   input_.c_str(), number);
      ok_ = false;
    }
    out.append(end);
  }

 private:
  const Filter& f_;
  const LineFn& convert_;
  const std::string& input_;  // name of the input being read
  bool& ok_;
};

// Runs the lines of `in` through `lines`. Returns false when the input
// could not be read (reported on stderr) or the output failed.
bool filter_stream(const Filter& f, std::FILE* in, const std::string& name,
                   pipeline::OrderedLines& lines) {
  LineReader reader;
  std::size_t number = 0;
  while (std::optional<std::string_view> line = reader.next(in)) {
    if (!lines.push(++number, *line)) return false;
  }
  if (reader.failed) {
    lines.drain();
    std::fprintf(stderr, "tamil %s: %s: %s\n", f.name, name.c_str(), std::strerror(reader.error));
    return false;
  }
  return lines.drain();
}

// The common command line of the three filters: [--help] [OPTIONS] [FILE...],
// with `option` handling the filter's own options (false: not one of them).
// --line-buffered writes each line at once; --jobs N (when `parallel`)
// converts on N threads.
int run_filter(const Filter& f, const Args& args, const LineFn& convert,
               const std::function<std::optional<std::string>(const Args&, std::size_t&)>&
                   option = nullptr,
               bool parallel = false) {
  std::vector<std::string> files;
  bool options_done = false;
  bool line_buffered = false;
  unsigned jobs = 1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options_done || a == "-" || !a.starts_with('-')) {
      files.push_back(a);
    } else if (a == "--") {
      options_done = true;
    } else if (a == "--help" || a == "-h") {
      print_help(f);
      return 0;
    } else if (a == "--line-buffered") {
      line_buffered = true;
    } else if (parallel && (a == "--jobs" || a.starts_with("--jobs="))) {
      std::string value = a.size() > 6 ? a.substr(7) : (i + 1 < args.size() ? args[++i] : "");
      std::optional<unsigned> n = pipeline::parse_jobs(value);
      if (!n) return usage_error(f, "option '--jobs' needs a number of threads from 0 to 1024");
      jobs = *n;
    } else if (option) {
      if (std::optional<std::string> err = option(args, i)) return usage_error(f, *err);
    } else {
      return usage_error(f, "unknown option '" + a + "'");
    }
  }
  if (files.empty()) files.push_back("-");
  bool ok = true;
  std::string input;
  pipeline::LineOutput out(STDOUT_FILENO, line_buffered);
  {
    pipeline::OrderedLines lines(
        pipeline::resolve_jobs(jobs),
        [&] { return std::make_unique<FilterWork>(f, convert, input, ok); }, out);
    for (const std::string& file : files) {
      if (file == "-") {
        input = "standard input";
        out.set_line_buffered(line_buffered || ::isatty(STDIN_FILENO) == 1);
        if (!filter_stream(f, stdin, input, lines)) ok = false;
        continue;
      }
      std::FILE* in = std::fopen(file.c_str(), "rb");
      if (!in) {
        lines.drain();
        out.flush();
        std::fprintf(stderr, "tamil %s: cannot open %s: %s\n", f.name, file.c_str(),
                     std::strerror(errno));
        ok = false;
        continue;
      }
      input = file;
      out.set_line_buffered(line_buffered || ::isatty(::fileno(in)) == 1);
      if (!filter_stream(f, in, file, lines)) ok = false;
      std::fclose(in);
      if (out.failed()) break;
    }
  }
  if (!out.flush()) {
    std::fprintf(stderr, "tamil %s: cannot write the output: %s\n", f.name,
                 std::strerror(out.error()));
    return 1;
  }
  return ok ? 0 : 1;
}

}  // namespace

int romanize_command(const Args& args) {
  return run_filter(
      kRomanize, args,
      [](std::string_view line) { return std::optional<std::string>(romanize(line)); },
      nullptr, /*parallel=*/true);
}

int decode_command(const Args& args) {
  GlyphSource source = GlyphSource::kEither;
  auto option = [&source](const Args& a, std::size_t& i) -> std::optional<std::string> {
    std::string value;
    if (a[i] == "--from") {
      if (i + 1 >= a.size()) return "option '--from' needs a value";
      value = a[++i];
    } else if (a[i].starts_with("--from=")) {
      value = a[i].substr(7);
    } else {
      return "unknown option '" + a[i] + "'";
    }
    if (value == "either") {
      source = GlyphSource::kEither;
    } else if (value == "display") {
      source = GlyphSource::kDisplay;
    } else if (value == "scriptify") {
      source = GlyphSource::kScriptify;
    } else {
      return "unknown source '" + value + "' (either, display or scriptify)";
    }
    return std::nullopt;
  };
  return run_filter(
      kDecode, args,
      [&source](std::string_view line) {
        return std::optional<std::string>(glyphs_to_unicode(line, source));
      },
      option);
}

int toscript_command(const Args& args) {
  return run_filter(kToscript, args, [](std::string_view line) { return toscript(line); });
}

}  // namespace tamil::cli
