// `tamil analyse`: runs the analyser over lines of text, on one thread or
// several, writing each line's analyses in input order.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "analyser/analyser.h"
#include "analyser/lexicon/dictionary.h"
#include "base/data_files.h"
#include "base/files.h"
#include "base/lines.h"
#include "base/options.h"
#include "cli/analyse_output.h"
#include "cli/commands.h"
#include "pipeline/ordered_lines.h"
#include "pipeline/output.h"
#include "script/thamizh.h"

namespace tamil::cli {
namespace {

constexpr const char kUsage[] =
    "usage: tamil analyse [--dict FILE] [--format record|tsv|jsonl|conllu]\n"
    "                     [--script roman|tamil] [--jobs N] [--line-buffered]\n"
    "                     [--memo ENTRIES] [--rules original|extended] [FILE...]\n";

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
    "  --jobs N         analyse on N threads (0: one per core; default 1); the\n"
    "                   output is the same, in input order\n"
    "  --line-buffered  write each output line as soon as it is done\n"
    "  --memo ENTRIES   remember the analyses of up to ENTRIES frequent tokens\n"
    "                   (default 65536, shared out over the threads; 0: none)\n"
    "  --rules SET      extended (default): the original rules, then the extension\n"
    "                   rules for the words they leave \"nul\"; original: the\n"
    "                   original rules alone\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "exit status: 0 success, 1 bad dictionary, unreadable file or a line that\n"
    "could not be analysed for lack of memory, 2 usage error\n";

enum OptionId { kDict = 300, kFormat, kScript, kJobs, kLineBuffered, kMemo, kRules };

constexpr base::Option kOptions[] = {
    {kDict, "dict", "FILE", "root dictionary"},
    {kFormat, "format", "FORMAT", "record, tsv, jsonl or conllu"},
    {kScript, "script", "SCRIPT", "roman or tamil"},
    {kJobs, "jobs", "N", "threads (0: one per core)"},
    {kLineBuffered, "line-buffered", "", "write each line as soon as it is done"},
    {kMemo, "memo", "ENTRIES", "tokens remembered"},
    {kRules, "rules", "SET", "original or extended"},
    base::kHelpOption,
    base::kVersionOption,
};

// A memo smaller than this per thread would miss too often to pay.
constexpr std::size_t kMinMemoPerThread = 4096;

struct Options {
  std::optional<std::string> dict;
  Format format = Format::kRecord;
  Script script = Script::kRoman;
  unsigned jobs = 1;
  bool line_buffered = false;
  std::size_t memo = Analyser::kDefaultMemo;
  RuleSet rules = RuleSet::kExtended;
  std::vector<std::string> files;
};

int usage_error(const std::string& what) {
  std::fprintf(stderr, "tamil analyse: %s\n%sTry 'tamil analyse --help'.\n", what.c_str(),
               kUsage);
  return 2;
}

std::optional<std::size_t> parse_count(const std::string& s, std::size_t max) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  std::size_t n = std::stoul(s);
  if (n > max) return std::nullopt;
  return n;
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
  if (std::optional<std::string> glyphs = toscript(roman))
    return glyphs_to_unicode(*glyphs, GlyphSource::kDisplay);
  return std::string(roman);
}

// Analyses lines for one thread: its own analyser over the shared lexicon.
class AnalyseWork : public pipeline::LineWork {
 public:
  AnalyseWork(const Options& o, const Lexicon& lex, std::size_t memo)
      : options_(o), analyser_(make_analyser(lex, o.rules)) {
    analyser_.set_memo_capacity(memo);
  }

  void line(std::size_t number, std::string_view line, std::string& out) override {
    std::string_view text = line;
    if (has_tamil(line)) {
      romanized_ = romanize(line);
      text = romanized_;
    }  // romanized input is analysed exactly as it came
    const bool tamil = options_.script == Script::kTamil;
    if (writes_by_token(options_.format)) {
      start_line();
      write_line_start(out, options_.format);
      tokens(text, out);
      write_line_end(out, options_.format);
      return;
    }
    AnalysedLine a;
    a.number = number;
    a.line = line;
    a.text = text;
    analyser_.for_each_token(text, [&](std::string_view token, const Analysis& an) {
      a.tokens.push_back(token);
      a.analyses.push_back(an);
    });
    write_analysed_line(out, options_.format, a, to_tamil, tamil);
  }

  // Writes the analyses of the tokens of `text` (record and tsv only),
  // continuing the line's count of tokens.
  void tokens(std::string_view text, std::string& out) {
    const bool tamil = options_.script == Script::kTamil;
    analyser_.for_each_token(text, [&](std::string_view token, const Analysis& an) {
      write_token(out, options_.format, count_++, token, an, to_tamil, tamil);
    });
  }
  void start_line() { count_ = 0; }

 private:
  const Options& options_;
  Analyser analyser_;
  std::string romanized_;
  std::size_t count_ = 0;
};

// The inputs in turn, and where each begins in the count of lines.
class Runner {
 public:
  Runner(const Options& o, const Lexicon& lex)
      : options_(o),
        out_(STDOUT_FILENO,
             o.line_buffered || pipeline::interactive(STDIN_FILENO, STDOUT_FILENO)),
        jobs_(pipeline::resolve_jobs(o.jobs)) {
    std::size_t memo = o.memo;
    if (memo != 0 && jobs_ > 1) memo = std::max(kMinMemoPerThread, memo / jobs_);
    lines_ = std::make_unique<pipeline::OrderedLines>(
        jobs_, [&] { return std::make_unique<AnalyseWork>(o, lex, memo); }, out_);
    long_line_work_ = std::make_unique<AnalyseWork>(o, lex, 0);
  }

  // Analyses every line of `fd`; false on a failure (reported).
  bool run(int fd, const std::string& name) {
    inputs_.push_back({lines_read_, name});
    base::LineReader reader(fd, name, {.carriage_returns = base::CarriageReturns::kDropAll});
    std::string_view part;
    try {
      while (reader.next_part(part)) {
        const std::size_t number = ++lines_read_;
        const bool ok = reader.part_ends_line() ? lines_->push(number, part)
                                                : long_line(reader, part, number);
        if (!ok) return stopped();
      }
    } catch (const std::bad_alloc&) {
      if (lines_->drain()) return out_of_memory(lines_read_);
      return stopped();
    }
    if (!reader.status().ok()) {
      if (!lines_->drain()) return stopped();
      out_.flush();
      base::report("tamil analyse", reader.status());
      return false;
    }
    return true;
  }

  // Writes what is left; false when the output or a line failed.
  bool finish() {
    bool ok = lines_->drain();
    lines_.reset();
    if (!out_.flush() || !ok) {
      if (out_.failed()) {
        std::fprintf(stderr, "tamil analyse: cannot write the output: %s\n",
                     std::strerror(out_.error()));
      }
      return false;
    }
    return true;
  }

 private:
  // A line longer than the reader's buffer, whose first part is `part`.
  // The record and tsv forms are written a token at a time as the parts
  // arrive, so memory grows with the longest token, not with the line;
  // the other forms repeat the line before its analyses and need it whole.
  bool long_line(base::LineReader& reader, std::string_view part, std::size_t number) {
    if (!writes_by_token(options_.format)) {
      std::string whole(part);
      while (!reader.part_ends_line() && reader.next_part(part)) whole.append(part);
      if (!reader.status().ok()) return true;  // reported by run()
      return lines_->push(number, whole);
    }
    if (!lines_->drain()) return false;
    AnalyseWork& work = *long_line_work_;
    std::string& out = out_.buffer();
    work.start_line();
    write_line_start(out, options_.format);
    // Text is analysed up to its last blank: no token, and no Tamil letter
    // with its marks, reaches across a blank.
    std::string carry;
    for (;;) {
      const bool last = reader.part_ends_line();
      carry.append(part);
      // npos + 1 is 0: no blank yet
      const std::size_t cut = last ? carry.size() : carry.find_last_of(" \t\n\v\f") + 1;
      if (cut != 0) {
        std::string_view done = std::string_view(carry).substr(0, cut);
        if (has_tamil(done)) work.tokens(romanize(done), out);
        else work.tokens(done, out);
        carry.erase(0, cut);
        out_.line_done();
        if (out_.failed()) return false;
      }
      if (last) break;
      if (!reader.next_part(part)) break;
    }
    write_line_end(out, options_.format);
    out_.line_done();
    return !out_.failed();
  }

  // Reports a line that failed; a failed output is reported by finish().
  bool stopped() {
    if (lines_->failed_line() != 0) return out_of_memory(lines_->failed_line());
    failed_ = true;
    return false;
  }

  // Reports line `number` (counted over all inputs) as too big to analyse.
  bool out_of_memory(std::size_t number) {
    out_.flush();
    auto input = inputs_.end();
    while (input != inputs_.begin() && (input - 1)->first >= number) --input;
    --input;
    std::fprintf(stderr, "tamil analyse: %s:%zu: cannot analyse: %s\n", input->second.c_str(),
                 number - input->first, std::strerror(ENOMEM));
    failed_ = true;
    return false;
  }

 public:
  bool stop() const { return failed_ || out_.failed(); }

 private:
  const Options& options_;
  pipeline::LineOutput out_;
  unsigned jobs_;
  std::unique_ptr<pipeline::OrderedLines> lines_;
  std::unique_ptr<AnalyseWork> long_line_work_;
  std::size_t lines_read_ = 0;  // over all inputs
  // Each input's name, with the count of lines read before it.
  std::vector<std::pair<std::size_t, std::string>> inputs_;
  bool failed_ = false;
};

}  // namespace

int analyse_command(const Args& args) {
  Options o;
  base::OptionParser parser(kOptions, args);
  while (std::optional<base::Parsed> a = parser.next()) {
    if (a->kind == base::Parsed::Kind::kError) return usage_error(a->value);
    if (a->kind == base::Parsed::Kind::kOperand) {
      o.files.push_back(a->value);
      continue;
    }
    const std::string& value = a->value;
    switch (a->id) {
      case 'h':
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
      case base::kVersionId:
        std::puts("tamil " TAMIL_VERSION);
        return 0;
      case kDict:
        if (value.empty()) return usage_error("option '--dict' needs a file name");
        o.dict = value;
        break;
      case kFormat:
        if (value == "record") o.format = Format::kRecord;
        else if (value == "tsv") o.format = Format::kTsv;
        else if (value == "jsonl") o.format = Format::kJsonl;
        else if (value == "conllu") o.format = Format::kConllu;
        else return usage_error("unknown format '" + value + "' (record, tsv, jsonl or conllu)");
        break;
      case kScript:
        if (value == "roman") o.script = Script::kRoman;
        else if (value == "tamil") o.script = Script::kTamil;
        else return usage_error("unknown script '" + value + "' (roman or tamil)");
        break;
      case kJobs: {
        std::optional<unsigned> n = pipeline::parse_jobs(value);
        if (!n) return usage_error("option '--jobs' needs a number of threads from 0 to 1024");
        o.jobs = *n;
        break;
      }
      case kLineBuffered:
        o.line_buffered = true;
        break;
      case kMemo: {
        std::optional<std::size_t> n = parse_count(value, std::size_t{1} << 26);
        if (!n) return usage_error("option '--memo' needs a number of entries");
        o.memo = *n;
        break;
      }
      case kRules: {
        std::optional<RuleSet> rules = parse_rule_set(value);
        if (!rules) return usage_error("unknown rule set '" + value + "' (original or extended)");
        o.rules = *rules;
        break;
      }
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
      if (!runner.run(STDIN_FILENO, "standard input")) status = 1;
    } else if (int fd = ::open(f.c_str(), O_RDONLY); fd < 0) {
      std::fprintf(stderr, "tamil analyse: %s: cannot open: %s\n", f.c_str(),
                   std::strerror(errno));
      status = 1;
    } else {
      if (!runner.run(fd, f)) status = 1;
      ::close(fd);
    }
    if (runner.stop()) break;
  }
  if (!runner.finish()) return 1;
  return status;
}

}  // namespace tamil::cli
