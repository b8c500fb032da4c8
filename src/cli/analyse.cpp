// `tamil analyse`: runs the analyser over lines of text.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "analyser/lexicon/dictionary.h"
#include "analyser/analyser.h"
#include "base/data_files.h"
#include "base/files.h"
#include "cli/analyse_output.h"
#include "cli/commands.h"
#include "script/thamizh.h"

namespace tamil::cli {
namespace {

constexpr const char kUsage[] =
    "usage: tamil analyse [--dict FILE] [--format record|tsv|jsonl|conllu]\n"
    "                     [--script roman|tamil] [FILE...]\n";

constexpr const char kHelp[] =
    "Analyses each line of the FILEs (standard input when none is given, or\n"
    "for \"-\") and writes one analysis per token: primary tag, root, further tags.\n"
    "Lines may be romanized Tamil or UTF-8 Tamil (romanized before analysis).\n"
    "\n"
    "options:\n"
    "  --dict FILE      root dictionary (default: ./words.dat if present, else\n"
    "                   the dictionary shipped with the program)\n"
    "  --format FORMAT  record  the analysis list in the record text form, one\n"
    "                           line per input line (default)\n"
    "                   tsv     token, primary tag, root, further tags joined by\n"
    "                           \"|\"; an empty row after each input line\n"
    "                   jsonl   one JSON object per input line\n"
    "                   conllu  one CoNLL-U sentence per input line\n"
    "  --script SCRIPT  roman (default) or tamil: tokens and roots in Unicode Tamil\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "exit status: 0 success, 1 bad dictionary or unreadable file, 2 usage error\n";

struct Options {
  std::optional<std::string> dict;
  Format format = Format::kRecord;
  Script script = Script::kRoman;
  std::vector<std::string> files;
};

int usage_error(const std::string& what) {
  std::fprintf(stderr, "tamil analyse: %s\n%sTry 'tamil analyse --help'.\n", what.c_str(),
               kUsage);
  return 2;
}

// --dict, else words.dat of the working directory, else the shipped one.
std::optional<std::string> find_dictionary(const Options& o) {
  if (o.dict) return o.dict;
  std::string path = base::find_data_file("words.dat");
  if (base::is_regular_file(path)) return path;
  return std::nullopt;
}

// Romanized text in Unicode Tamil; the text itself when the display
// conversion refuses it.
std::string to_tamil(std::string_view roman) {
  if (std::optional<std::string> glyphs = toscript(roman)) return glyphs_to_unicode(*glyphs, GlyphSource::kDisplay);
  return std::string(roman);
}

class Runner {
 public:
  Runner(const Options& o, const Lexicon& lex) : options_(o), analyser_(lex) {
    interactive_ = ::isatty(STDIN_FILENO) == 1 || ::isatty(STDOUT_FILENO) == 1;
  }
  ~Runner() { std::free(buf_); }

  // Analyses every line of `in`; false on a read error (reported).
  bool run(std::FILE* in, const std::string& name) {
    errno = 0;
    for (bool first = true;; first = false) {
      ssize_t n = ::getline(&buf_, &cap_, in);
      if (n < 0) break;
      std::string_view raw(buf_, static_cast<std::size_t>(n));
      if (!raw.empty() && raw.back() == '\n') raw.remove_suffix(1);
      // A UTF-8 byte order mark that some editors put first is not text.
      if (first && raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3);
      analyse_line(++lines_, raw);
      if (out_.size() >= (1u << 16) || interactive_) flush();
    }
    if (std::ferror(in)) {
      std::fprintf(stderr, "tamil analyse: %s: cannot read: %s\n", name.c_str(),
                   std::strerror(errno ? errno : EIO));
      return false;
    }
    return true;
  }

  // Writes what is buffered; false when standard output failed.
  bool flush() {
    if (!out_.empty() && std::fwrite(out_.data(), 1, out_.size(), stdout) != out_.size())
      write_failed_ = true;
    out_.clear();
    if (interactive_ && std::fflush(stdout) != 0) write_failed_ = true;
    return !write_failed_;
  }
  bool finish() {
    flush();
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) write_failed_ = true;
    return !write_failed_;
  }

 private:
  void analyse_line(std::size_t number, std::string_view raw) {
    // Text-file lines drop every carriage return.
    if (raw.find('\r') != std::string_view::npos) {
      line_.clear();
      for (char c : raw)
        if (c != '\r') line_.push_back(c);
    } else {
      line_.assign(raw);
    }
    AnalysedLine a;
    a.number = number;
    a.line = line_;
    if (has_tamil(line_)) {
      romanized_ = romanize(line_);
      a.text = romanized_;
    } else {
      a.text = line_;  // romanized input is analysed exactly as it came
    }
    a.analyses = analyser_.analyse_sentence(a.text, &a.tokens);
    write_analysed_line(out_, options_.format, a, to_tamil,
                        options_.script == Script::kTamil);
  }

  const Options& options_;
  Analyser analyser_;
  bool interactive_ = false;
  bool write_failed_ = false;
  std::size_t lines_ = 0;  // input lines so far, over all inputs
  char* buf_ = nullptr;
  std::size_t cap_ = 0;
  std::string line_;
  std::string romanized_;
  std::string out_;
};

}  // namespace

int analyse_command(const Args& args) {
  Options o;
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options_done || a == "-" || a.empty() || a[0] != '-') {
      o.files.push_back(a);
      continue;
    }
    if (a == "--") {
      options_done = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (a == "--version") {
      std::puts("tamil " TAMIL_VERSION);
      return 0;
    }
    // --name VALUE or --name=VALUE
    std::string name = a, value;
    bool has_value = false;
    if (std::size_t eq = a.find('='); eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      has_value = true;
    }
    if (name != "--dict" && name != "--format" && name != "--script")
      return usage_error("unknown option '" + a + "'");
    if (!has_value) {
      if (i + 1 == args.size()) return usage_error("option '" + name + "' needs a value");
      value = args[++i];
    }
    if (name == "--dict") {
      if (value.empty()) return usage_error("option '--dict' needs a file name");
      o.dict = value;
    } else if (name == "--format") {
      if (value == "record") o.format = Format::kRecord;
      else if (value == "tsv") o.format = Format::kTsv;
      else if (value == "jsonl") o.format = Format::kJsonl;
      else if (value == "conllu") o.format = Format::kConllu;
      else return usage_error("unknown format '" + value + "' (record, tsv, jsonl or conllu)");
    } else {
      if (value == "roman") o.script = Script::kRoman;
      else if (value == "tamil") o.script = Script::kTamil;
      else return usage_error("unknown script '" + value + "' (roman or tamil)");
    }
  }

  std::optional<std::string> dict = find_dictionary(o);
  if (!dict) {
    std::fputs("tamil analyse: no dictionary found: give --dict FILE or put words.dat in the "
               "working directory\n", stderr);
    return 1;
  }
  RecordStore store(kAnalysisRecordKinds);
  std::string warning;
  if (Status s = load_dictionary(*dict, store, &warning); !s.ok()) {
    std::fprintf(stderr, "tamil analyse: %s\n", s.message().c_str());
    return 1;
  }
  if (!warning.empty()) std::fprintf(stderr, "tamil analyse: %s\n", warning.c_str());

  Runner runner(o, store.lexicon);
  int status = 0;
  if (o.files.empty()) o.files.push_back("-");
  for (const std::string& f : o.files) {
    if (f == "-") {
      if (!runner.run(stdin, "standard input")) status = 1;
      continue;
    }
    std::FILE* in = std::fopen(f.c_str(), "rb");
    if (in == nullptr) {
      std::fprintf(stderr, "tamil analyse: %s: cannot open: %s\n", f.c_str(),
                   std::strerror(errno));
      status = 1;
      continue;
    }
    if (!runner.run(in, f)) status = 1;
    std::fclose(in);
  }
  if (!runner.finish()) {
    std::fprintf(stderr, "tamil analyse: cannot write the output: %s\n",
                 std::strerror(errno ? errno : EIO));
    return 1;
  }
  return status;
}

}  // namespace tamil::cli
