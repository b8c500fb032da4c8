// `tamil romanize`, `tamil decode`, `tamil toscript`: line filters between
// the romanization, the glyph code page and UTF-8 Tamil.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/lines.h"
#include "base/options.h"
#include "cli/commands.h"
#include "pipeline/ordered_lines.h"
#include "pipeline/output.h"
#include "script/thamizh.h"

namespace tamil::cli {
namespace {

// Converts one line (without its line end). nullopt refuses the line.
using LineFn = std::function<std::optional<std::string>(std::string_view)>;

constexpr int kJobs = 'j', kFrom = 'f', kLineBuffered = 256 + 1;

struct Filter {
  base::Usage usage;
  std::span<const base::Option> options;
  bool refuse_utf16;  // input is text in the romanization or UTF-8
};

constexpr base::Option kLineBufferedOption = {kLineBuffered, "line-buffered", "",
                                               "write each line as soon as it is converted"};

constexpr base::Option kRomanizeOptions[] = {
    {kJobs, "jobs", "N",
     "convert on N threads (0: one per core; default 1); the same output, in order"},
    kLineBufferedOption,
    base::kHelpOption,
    base::kVersionOption,
};
constexpr base::Option kDecodeOptions[] = {
    {kFrom, "from", "SOURCE",
     "either (default), display or scriptify: the conversion that wrote the bytes"},
    kLineBufferedOption,
    base::kHelpOption,
    base::kVersionOption,
};
constexpr base::Option kToscriptOptions[] = {
    kLineBufferedOption,
    base::kHelpOption,
    base::kVersionOption,
};

constexpr Filter kRomanize = {
    {"tamil romanize", "usage: tamil romanize [--jobs N] [--line-buffered] [FILE...]\n",
     "Converts each line of the FILEs (standard input when none is given, or\n"
     "for \"-\") from UTF-8 Tamil to the romanization (long vowels doubled;\n"
     "T N L R; nd ng nj zh sh ksh; ai au; sri; q for the aaytham). Everything\n"
     "that is not a Tamil letter is copied unchanged. A UTF-16 file is refused.\n",
     "exit status: 0 success, 1 unreadable or UTF-16 file or failed output,\n"
     "2 usage error\n"},
    kRomanizeOptions, true};

constexpr Filter kDecode = {
    {"tamil decode",
     "usage: tamil decode [--from either|display|scriptify] [--line-buffered] [FILE...]\n",
     "Converts each line of the FILEs (standard input when none is given, or\n"
     "for \"-\") from glyph code page bytes, as scriptify or the display\n"
     "conversion writes them, to UTF-8 Tamil. ASCII is copied unchanged; a\n"
     "byte or sequence that no conversion writes becomes U+FFFD. The two\n"
     "conversions differ in the independent au (display 8A 92, scriptify\n"
     "89 92); with \"either\" both read as au.\n",
     "exit status: 0 success, 1 unreadable file or failed output, 2 usage error\n"},
    kDecodeOptions, false};

constexpr Filter kToscript = {
    {"tamil toscript", "usage: tamil toscript [--line-buffered] [FILE...]\n",
     "Converts each romanized line of the FILEs (standard input when none is\n"
     "given, or for \"-\") to the glyph code page bytes of the display\n"
     "conversion, as the tagger shows them in its Tamil window. A line that\n"
     "cannot be converted is reported on standard error with its line number\n"
     "and an empty line is written in its place; the exit status is then 1.\n",
     "exit status: 0 success, 1 unreadable file, refused line or failed output,\n"
     "2 usage error\n"},
    kToscriptOptions, true};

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
      base::report(f_.usage.program,
                   base::Status::Invalid(input_ + ":" + std::to_string(number) +
                                         ": cannot convert this line"));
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

// Runs the lines of `fd` through `lines`. Returns false when the input
// could not be read or was refused (reported on stderr) or the output failed.
bool filter_stream(const Filter& f, int fd, const std::string& name,
                   pipeline::OrderedLines& lines) {
  // Line ends go to the work as they came: LF, CR LF, or a CR that ends a
  // file cut after it.
  base::LineReader reader(fd, name,
                          {.carriage_returns = base::CarriageReturns::kKeep,
                           .skip_utf8_bom = false,
                           .refuse_utf16 = f.refuse_utf16});
  std::size_t number = 0;
  std::string line;
  std::string_view text;
  try {
    while (reader.next(text)) {
      ++number;
      line.assign(text);
      if (reader.ended_with_lf()) line.push_back('\n');
      if (!lines.push(number, line)) return false;
    }
  } catch (const std::bad_alloc&) {  // the line read, but no room for its copy
    lines.drain();
    const std::string where = name + ":" + std::to_string(number);
    base::report(f.usage.program, base::Status::FromErrno(where, "cannot read", ENOMEM));
    return false;
  }
  if (!reader.status().ok()) {
    lines.drain();
    base::report(f.usage.program, reader.status());
    return false;
  }
  return lines.drain();
}

// The common command line of the three filters: [OPTIONS] [FILE...], with
// `option` handling the filter's own options. --line-buffered writes each
// line at once; --jobs N converts on N threads.
int run_filter(const Filter& f, const Args& args, const LineFn& convert,
               const base::OptionHandler& option = nullptr) {
  std::vector<std::string> files;
  bool line_buffered = false;
  unsigned jobs = 1;
  auto common = [&](int id, const std::string& value) -> std::optional<std::string> {
    if (id == kLineBuffered) {
      line_buffered = true;
    } else if (id == kJobs) {
      std::optional<unsigned> n = pipeline::parse_jobs(value);
      if (!n) return "option '--jobs' needs a number of threads from 0 to 1024";
      jobs = *n;
    } else {
      return option(id, value);
    }
    return std::nullopt;
  };
  if (auto stop = base::parse_command_line(f.usage, f.options, args, files, common))
    return *stop;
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
        if (!filter_stream(f, STDIN_FILENO, input, lines)) ok = false;
        continue;
      }
      const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        lines.drain();
        out.flush();
        base::report(f.usage.program, base::Status::FromErrno(file, "cannot open", errno));
        ok = false;
        continue;
      }
      input = file;
      out.set_line_buffered(line_buffered || ::isatty(fd) == 1);
      if (!filter_stream(f, fd, file, lines)) ok = false;
      ::close(fd);
      if (out.failed()) break;
    }
  }
  if (!out.flush()) {
    base::report(f.usage.program,
                 base::Status::FromErrno("", "cannot write the output", out.error()));
    return 1;
  }
  return ok ? 0 : 1;
}

}  // namespace

int romanize_command(const Args& args) {
  return run_filter(kRomanize, args, [](std::string_view line) {
    return std::optional<std::string>(romanize(line));
  });
}

int decode_command(const Args& args) {
  GlyphSource source = GlyphSource::kEither;
  auto option = [&source](int, const std::string& value) -> std::optional<std::string> {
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
