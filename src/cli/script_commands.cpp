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
    "romanize", "usage: tamil romanize [FILE...]\n",
    "UTF-8 Tamil to the romanization (long vowels doubled; T N L R; nd ng nj\n"
    "zh sh ksh; ai au; sri; q for the aaytham). Everything that is not a\n"
    "Tamil letter is copied unchanged.\n",
    "", kStatusNoRefusal};

constexpr Filter kDecode = {
    "decode", "usage: tamil decode [--from either|display|scriptify] [FILE...]\n",
    "Glyph code page bytes, as scriptify or the display conversion writes\n"
    "them, to UTF-8 Tamil. ASCII is copied unchanged; a byte or sequence that\n"
    "no conversion writes becomes U+FFFD.\n",
    "  --from SOURCE  the conversion that wrote the bytes; they differ in the\n"
    "                 independent au (display 8A 92, scriptify 89 92). With\n"
    "                 \"either\" (default) both read as au.\n",
    kStatusNoRefusal};

constexpr Filter kToscript = {
    "toscript", "usage: tamil toscript [FILE...]\n",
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

// Runs `convert` over every line of `in`. Returns false when a line was
// refused or the input could not be read (both reported on stderr).
bool filter_stream(const Filter& f, std::FILE* in, const std::string& name,
                   const LineFn& convert) {
  const bool flush_lines = ::isatty(::fileno(in)) == 1;
  LineReader reader;
  bool ok = true;
  std::size_t number = 0;
  while (std::optional<std::string_view> line = reader.next(in)) {
    ++number;
    std::string_view text = *line;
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
    std::optional<std::string> out = convert(text);
    if (!out) {
      std::fprintf(stderr, "tamil %s: %s:%zu: cannot convert this line\n", f.name, name.c_str(),
                   number);
      ok = false;
      out.emplace();
    }
    out->append(end);
    std::fwrite(out->data(), 1, out->size(), stdout);
    if (flush_lines) std::fflush(stdout);
  }
  if (reader.failed) {
    std::fprintf(stderr, "tamil %s: %s: %s\n", f.name, name.c_str(), std::strerror(reader.error));
    ok = false;
  }
  return ok;
}

// The common command line of the three filters: [--help] [OPTIONS] [FILE...],
// with `option` handling the filter's own options (false: not one of them).
int run_filter(const Filter& f, const Args& args, const LineFn& convert,
               const std::function<std::optional<std::string>(const Args&, std::size_t&)>&
                   option = nullptr) {
  std::vector<std::string> files;
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options_done || a == "-" || !a.starts_with('-')) {
      files.push_back(a);
    } else if (a == "--") {
      options_done = true;
    } else if (a == "--help" || a == "-h") {
      print_help(f);
      return 0;
    } else if (option) {
      if (std::optional<std::string> err = option(args, i)) return usage_error(f, *err);
    } else {
      return usage_error(f, "unknown option '" + a + "'");
    }
  }
  if (files.empty()) files.push_back("-");
  bool ok = true;
  for (const std::string& file : files) {
    if (file == "-") {
      ok &= filter_stream(f, stdin, "standard input", convert);
      continue;
    }
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
      std::fprintf(stderr, "tamil %s: cannot open %s: %s\n", f.name, file.c_str(),
                   std::strerror(errno));
      ok = false;
      continue;
    }
    ok &= filter_stream(f, in, file, convert);
    std::fclose(in);
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "tamil %s: cannot write the output: %s\n", f.name,
                 std::strerror(errno));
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
