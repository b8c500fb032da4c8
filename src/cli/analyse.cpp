// `tamil analyse`: runs the analyser over lines of text, on one thread or
// several, writing each line's analyses in input order.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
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
#include "cli/commands.h"
#include "cli/writers.h"
#include "pipeline/ordered_lines.h"
#include "pipeline/output.h"
#include "script/scheme.h"
#include "script/thamizh.h"
#include "ud/conllu.h"
#include "ud/ud.h"

namespace tamil::cli {
namespace {

enum OptionId {
  kDict = 300, kFormat, kScript, kJobs, kLineBuffered, kMemo, kRules, kInput, kSentIdPrefix
};

constexpr base::Option kOptions[] = {
    {kDict, "dict", "FILE", "root dictionary (default: ./words.dat, else the shipped one)"},
    {kFormat, "format", "FORMAT", "record (default), tsv, jsonl or conllu (see below)"},
    {kScript, "script", "SCRIPT", "roman (default) or tamil: tokens and roots in Tamil"},
    {kJobs, "jobs", "N", "analyse on N threads (0: one per core; default 1)"},
    {kLineBuffered, "line-buffered", "", "write each output line as soon as it is done"},
    {kMemo, "memo", "ENTRIES", "analyses of frequent tokens remembered (default 65536)"},
    {kRules, "rules", "SET", "extended (default) or original (see below)"},
    {kInput, "input", "INPUT", "text (default) or conllu (see below)"},
    {kSentIdPrefix, "sent-id-prefix", "P", "CoNLL-U sentence ids P-1, P-2 ..."},
    base::kHelpOption,
    base::kVersionOption,
};

constexpr base::Usage kUsage = {
    "tamil analyse",
    "usage: tamil analyse [--dict FILE] [--format record|tsv|jsonl|conllu]\n"
    "                     [--script roman|tamil] [--jobs N] [--line-buffered]\n"
    "                     [--memo ENTRIES] [--rules original|extended]\n"
    "                     [--input text|conllu] [--sent-id-prefix P] [FILE...]\n",
    "Analyses each line of the FILEs (standard input when none is given, or\n"
    "for \"-\") and writes one analysis per token: primary tag, root, further tags.\n"
    "Lines may be romanized Tamil or UTF-8 Tamil (romanized before analysis).\n"
    "A UTF-16 file is refused.\n",
    "formats:\n"
    "  record  the analysis list in the record text form, one line per input\n"
    "          line (default)\n"
    "  tsv     token, primary tag, root, further tags joined by \"|\", UPOS,\n"
    "          FEATS, LEMMA; an empty row after each input line\n"
    "  jsonl   one JSON object per input line\n"
    "  conllu  one CoNLL-U sentence per input line\n"
    "tsv, jsonl and conllu give the UD view too: UPOS, FEATS, LEMMA (a word the\n"
    "rules leave \"nul\" is guessed). --input conllu reads tokenised CoNLL-U and\n"
    "fills its LEMMA, UPOS, XPOS and FEATS, keeping all else.\n"
    "\n"
    "--jobs gives the same output, in input order. The memo is shared by the\n"
    "threads; 0 keeps none. Rule sets: extended, the original rules, then\n"
    "the extension rules for the words they leave \"nul\"; original, the\n"
    "original rules alone.\n"
    "\n"
    "exit status: 0 success, 1 bad dictionary, unreadable or UTF-16 file or a\n"
    "line that could not be analysed for lack of memory, 2 usage error\n"};

enum class Format { kRecord, kTsv, kJsonl, kConllu };
using ud::Script;

// The formats written a token at a time, so that a line of any length
// needs bounded memory: record, and tsv (its context rules then see the
// line in pieces cut at blanks).
bool writes_by_token(Format f) { return f == Format::kRecord || f == Format::kTsv; }

struct Options {
  std::optional<std::string> dict;
  Format format = Format::kRecord;
  Script script = Script::kRoman;
  unsigned jobs = 1;
  bool line_buffered = false;
  std::size_t memo = Analyser::kDefaultMemo;
  RuleSet rules = RuleSet::kExtended;
  bool conllu_input = false;
  std::optional<std::string> sent_id_prefix;
  std::vector<std::string> files;
};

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

// Analyses lines for one thread: its own analyser over the shared lexicon.
class AnalyseWork : public pipeline::LineWork {
 public:
  // `memo`: shared by the threads, or null for one thread (which then has
  // a memo of o.memo entries of its own); `verbs`: shared by all.
  AnalyseWork(const Options& o, const Lexicon& lex, const ud::WordClasses& classes,
              std::shared_ptr<TokenMemo> memo, const std::shared_ptr<VerbStemIndex>& verbs)
      : options_(o), analyser_(make_analyser(lex, o.rules, verbs)), view_(lex, classes, o.script) {
    if (memo) analyser_.share_memo(std::move(memo));
    else analyser_.set_memo_capacity(o.memo);
    view_.set_remember(o.memo != 0);
    view_.set_line_text(o.format == Format::kConllu);  // tsv and jsonl read no text
    view_.set_left_at_exit(true);  // the run ends with _exit
    // Records are written from the text the memo keeps for each token.
    if (o.format == Format::kRecord)
      analyser_.set_written_form(
          o.script == Script::kTamil ? write_record_tamil : write_record_roman,
          o.script == Script::kTamil ? write_record_tamil_pair : write_record_roman_pair);
  }

  // A line's analyses depend on the line alone; the memo and the hint
  // (the first line that draws it) come out the same for a line run twice.
  bool repeatable() const override { return true; }

  void line(std::size_t number, std::string_view line, std::string& out) override {
    const bool tamil = options_.script == Script::kTamil;
    if (options_.format == Format::kRecord && !has_tamil(line)) {
      // The hint counts the analyses as they are written: no second pass.
      const bool hinting = hint_wanted(number);
      std::size_t words = 0, nul = 0;
      start_line();
      line_start(out);
      analyser_.for_each_written(line, [&](std::string_view token, std::string_view text) {
        write_item(out, text);
        // A record whose primary tag is "nul" starts so.
        if (hinting) count_for_hint(token, text.starts_with("[\"nul\""), words, nul);
      });
      line_end(out);
      if (hinting) hint(number, line, words, nul);
      return;
    }
    if (options_.format == Format::kRecord) {
      hint_other_scheme(number, line);
      start_line();
      line_start(out);
      tokens(line, out);
      line_end(out);
      return;
    }
    ud::Line& s = line_;
    view_.analyse_line(analyser_, line, s);
    hint_from_view(number, line, s);
    if (options_.format == Format::kTsv) {
      write_tsv_rows(out, s, tamil);
      out.push_back('\n');
      return;
    }
    if (options_.format == Format::kJsonl) {
      write_jsonl(out, line, s, tamil);
      return;
    }
    std::string id = std::to_string(number);
    if (options_.sent_id_prefix) id = *options_.sent_id_prefix + "-" + id;
    ud::write_sentence(out, id, s, options_.script);
  }

  // Writes the analyses of the tokens of `text` as read (record and tsv
  // only), continuing the line.
  void tokens(std::string_view text, std::string& out) {
    const bool tamil = options_.script == Script::kTamil;
    if (options_.format == Format::kTsv) {
      view_.analyse_line(analyser_, text, line_);
      write_tsv_rows(out, line_, tamil);
      return;
    }
    if (has_tamil(text)) {
      romanized_ = romanize(text);
      text = romanized_;
    }  // romanized input is analysed exactly as it came
    analyser_.for_each_written(text, [&](std::string_view, std::string_view item) {
      write_item(out, item);
    });
  }
  // Once a run, when a romanized line is mostly "nul" and looks typed in
  // another romanization, says on standard error which one is expected.
  void hint_other_scheme(std::size_t number, std::string_view line) {
    if (!hint_wanted(number) || has_tamil(line) || !other_romanization(line, 1.0))
      return;  // only lines that look so are analysed for their share of "nul"
    std::size_t words = 0, nul = 0;
    analyser_.for_each_token(line, [&](std::string_view token, const Analysis& an) {
      count_for_hint(token, an, words, nul);
    });
    hint(number, line, words, nul);
  }
  // The same hint counted from the view's words, which are analysed anyway.
  void hint_from_view(std::size_t number, std::string_view line, const ud::Line& s) {
    if (!hint_wanted(number) || has_tamil(line)) return;
    hint(number, line, s.letter_words(), s.nul_letter_words());
  }
  // The hint names the first line in input order that draws it, whichever
  // thread gets there first: one thread says it at once, several when the
  // run ends (say_hint), so that it is the same line as with one thread.
  struct HintState {
    std::atomic<std::size_t> first{SIZE_MAX};  // line of the message, if any
    std::mutex mu;
    std::string message;
    bool at_once = true;
  };
  static HintState& hint_state() {
    static HintState state;
    return state;
  }
  static bool hint_wanted(std::size_t number) {
    return number < hint_state().first.load(std::memory_order_relaxed);
  }
  static void count_for_hint(std::string_view token, const Analysis& an, std::size_t& words,
                             std::size_t& nul) {
    count_for_hint(token, primary_tag(an) == "nul", words, nul);
  }
  static void count_for_hint(std::string_view token, bool is_nul, std::size_t& words,
                             std::size_t& nul) {
    if (token.empty() || !std::isalpha(static_cast<unsigned char>(token[0]))) return;
    ++words;
    nul += is_nul;
  }
  static void hint(std::size_t number, std::string_view line, std::size_t words,
                   std::size_t nul) {
    const auto scheme = other_romanization(line, words ? double(nul) / double(words) : 0.0);
    if (!scheme) return;
    HintState& h = hint_state();
    std::lock_guard lock(h.mu);
    if (number >= h.first.load(std::memory_order_relaxed)) return;
    char head[64];
    std::snprintf(head, sizeof head, "tamil analyse: line %zu: ", number);
    h.message = std::string(head) +
                "most words were not recognised; the line looks typed with " +
                std::string(describe(*scheme)) +
                " (see the table \"Romanization\" in README.md)\n";
    h.first.store(number, std::memory_order_relaxed);
    if (h.at_once) std::fputs(h.message.c_str(), stderr);
  }
  // Says the hint kept for the end of a run on several threads.
  static void say_hint() {
    HintState& h = hint_state();
    std::lock_guard lock(h.mu);
    if (!h.at_once && !h.message.empty()) std::fputs(h.message.c_str(), stderr);
    h.message.clear();
  }
  void start_line() { count_ = 0; }
  // One written record of the line, a comma before all but the first.
  void write_item(std::string& out, std::string_view text) {
    if (count_++) out.push_back(',');
    out.append(text);
  }
  void line_start(std::string& out) const {
    if (options_.format == Format::kRecord) out.push_back('[');
  }
  void line_end(std::string& out) const {
    if (options_.format == Format::kRecord) out.push_back(']');
    out.push_back('\n');
  }

  Analyser& analyser() { return analyser_; }
  const ud::View& view() const { return view_; }

 private:
  const Options& options_;
  Analyser analyser_;
  ud::View view_;
  ud::Line line_;  // reused from line to line
  std::string romanized_;
  std::size_t count_ = 0;
};

// The inputs in turn, and where each begins in the count of lines.
class Runner {
 public:
  Runner(const Options& o, const Lexicon& lex, const ud::WordClasses& classes)
      : options_(o),
        out_(STDOUT_FILENO,
             o.line_buffered || pipeline::interactive(STDIN_FILENO, STDOUT_FILENO)),
        jobs_(pipeline::resolve_jobs(o.jobs)) {
    // The analyses are several times the text: a pipe that holds many
    // blocks lets the threads go on while the next program reads.
    out_.widen_pipe();
    AnalyseWork::hint_state().at_once = jobs_ == 1;
    // One memo for all threads: a word analysed by one is known to all.
    auto memo = o.memo == 0 || jobs_ == 1 ? nullptr : std::make_shared<TokenMemo>(o.memo);
    // One verb index too: it is the largest part of an analyser.
    const std::shared_ptr<VerbStemIndex> verbs = make_verb_index();
    lines_ = std::make_unique<pipeline::OrderedLines>(
        jobs_, [&] { return std::make_unique<AnalyseWork>(o, lex, classes, memo, verbs); }, out_);
    long_line_work_ = std::make_unique<AnalyseWork>(o, lex, classes, memo, verbs);
    conllu_ = std::make_unique<ud::ConlluTagger>(long_line_work_->view(),
                                                 long_line_work_->analyser());
  }

  // Analyses every line of `fd`; false on a failure (reported).
  bool run(int fd, const std::string& name) {
    inputs_.push_back({lines_read_, name});
    base::LineReader reader(fd, name, {.carriage_returns = base::CarriageReturns::kDropAll});
    if (options_.conllu_input) return conllu(reader, name);
    std::string_view part;
    std::size_t block_first = 0;  // of the lines being queued, for a failure
    try {
      // Whole lines a buffer at a time; a line longer than the buffer in parts.
      for (;;) {
        const bool queued = lines_->read_lines(reader, inputs_.back().first, block_first);
        lines_read_ = inputs_.back().first + reader.line_number();
        if (!queued) return stopped();
        if (!reader.next_part(part)) break;
        const std::size_t number = ++lines_read_;
        const bool ok = reader.part_ends_line() ? lines_->push(number, part)
                                                : long_line(reader, part, number);
        if (!ok) return stopped();
      }
    } catch (const std::bad_alloc&) {
      if (lines_->drain()) return out_of_memory(block_first != 0 ? block_first : lines_read_);
      return stopped();
    }
    if (!reader.status().ok()) {
      if (!lines_->drain()) return stopped();
      out_.flush();
      base::report(kUsage.program, reader.status());
      return false;
    }
    return true;
  }

  // Tokenised CoNLL-U, in order on this thread: a sentence spans lines.
  bool conllu(base::LineReader& reader, const std::string& name) {
    std::string line, error;
    std::string_view part;
    while (reader.next_part(part)) {
      line.append(part);
      if (!reader.part_ends_line()) continue;
      ++lines_read_;
      if (!conllu_->line(line, out_.buffer(), error)) {
        conllu_->finish(out_.buffer());
        out_.flush();
        std::fprintf(stderr, "tamil analyse: %s: %s\n", name.c_str(), error.c_str());
        failed_ = true;
        return false;
      }
      line.clear();
      out_.line_done();
      if (out_.failed()) return false;
    }
    conllu_->finish(out_.buffer());
    out_.line_done();
    if (!reader.status().ok()) {
      out_.flush();
      base::report(kUsage.program, reader.status());
      return false;
    }
    return true;
  }

  // Writes what is left; false when the output or a line failed.
  bool finish() {
    bool ok = lines_->drain();
    lines_.reset();
    AnalyseWork::say_hint();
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
    work.line_start(out);
    // Text is analysed up to its last blank: no token, and no Tamil letter
    // with its marks, reaches across a blank.
    // What is carried holds no blank (it is the text after the last one), so
    // only the new part is searched: a long token costs linear time.
    std::string carry;
    for (;;) {
      const bool last = reader.part_ends_line();
      const std::size_t blank = part.find_last_of(" \t\n\v\f");
      const std::size_t before = carry.size();
      carry.append(part);
      const std::size_t cut = last                             ? carry.size()
                              : blank == std::string_view::npos ? 0  // no blank yet
                                                                : before + blank + 1;
      if (cut != 0) {
        work.tokens(std::string_view(carry).substr(0, cut), out);
        carry.erase(0, cut);
        out_.line_done();
        if (out_.failed()) return false;
      }
      if (last) break;
      if (!reader.next_part(part)) break;
    }
    work.line_end(out);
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
  std::unique_ptr<ud::ConlluTagger> conllu_;
  std::size_t lines_read_ = 0;  // over all inputs
  // Each input's name, with the count of lines read before it.
  std::vector<std::pair<std::size_t, std::string>> inputs_;
  bool failed_ = false;
};

}  // namespace

namespace {

int analyse(const Args& args) {
  Options o;
  auto option = [&o](int id, const std::string& value) -> std::optional<std::string> {
    switch (id) {
      case kDict:
        if (value.empty()) return "option '--dict' needs a file name";
        o.dict = value;
        break;
      case kFormat:
        if (value == "record") o.format = Format::kRecord;
        else if (value == "tsv") o.format = Format::kTsv;
        else if (value == "jsonl") o.format = Format::kJsonl;
        else if (value == "conllu") o.format = Format::kConllu;
        else return "unknown format '" + value + "' (record, tsv, jsonl or conllu)";
        break;
      case kScript:
        if (value == "roman") o.script = Script::kRoman;
        else if (value == "tamil") o.script = Script::kTamil;
        else return "unknown script '" + value + "' (roman or tamil)";
        break;
      case kJobs: {
        std::optional<unsigned> n = pipeline::parse_jobs(value);
        if (!n) return "option '--jobs' needs a number of threads from 0 to 1024";
        o.jobs = *n;
        break;
      }
      case kLineBuffered:
        o.line_buffered = true;
        break;
      case kInput:
        if (value == "text") o.conllu_input = false;
        else if (value == "conllu") o.conllu_input = true;
        else return "unknown input '" + value + "' (text or conllu)";
        break;
      case kSentIdPrefix:
        o.sent_id_prefix = value;
        break;
      case kMemo: {
        std::optional<std::size_t> n = parse_count(value, std::size_t{1} << 26);
        if (!n) return "option '--memo' needs a number of entries";
        o.memo = *n;
        break;
      }
      case kRules: {
        std::optional<RuleSet> rules = parse_rule_set(value);
        if (!rules) return "unknown rule set '" + value + "' (original or extended)";
        o.rules = *rules;
        break;
      }
    }
    return std::nullopt;
  };
  if (auto stop = base::parse_command_line(kUsage, kOptions, args, o.files, option))
    return *stop;

  std::optional<std::string> dict = find_dictionary(o);
  if (!dict) {
    std::fputs("tamil analyse: no dictionary found: give --dict FILE or put words.dat in the "
               "working directory\n", stderr);
    return 1;
  }
  RecordStore store(kAnalysisRecordKinds);
  std::string warning;
  Status loaded;
  try {
    loaded = load_dictionary(*dict, store, &warning);
  } catch (const std::bad_alloc&) {
    loaded = Status::FromErrno(*dict, "cannot load", ENOMEM);
  }
  if (!loaded.ok()) {
    base::report(kUsage.program, loaded);
    return 1;
  }
  if (!warning.empty()) std::fprintf(stderr, "tamil analyse: %s\n", warning.c_str());

  // The word classes of the UD view stand beside the dictionary.
  std::optional<ud::WordClasses> classes;
  if (o.format != Format::kRecord || o.conllu_input) {
    std::string path = "wordclass.dat", error;
    if (std::size_t slash = dict->rfind('/'); slash != std::string::npos)
      path = dict->substr(0, slash + 1) + path;
    classes = ud::WordClasses::load(path, error);
    if (!classes) {
      std::fprintf(stderr, "tamil analyse: %s\n", error.c_str());
      return 1;
    }
  } else {
    classes.emplace();
  }
  Runner runner(o, store.lexicon, *classes);
  int status = 0;
  if (o.files.empty()) o.files.push_back("-");
  for (const std::string& f : o.files) {
    if (f == "-") {
      if (!runner.run(STDIN_FILENO, "standard input")) status = 1;
    } else if (int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC); fd < 0) {
      base::report(kUsage.program, Status::FromErrno(f, "cannot open", errno));
      status = 1;
    } else {
      if (!runner.run(fd, f)) status = 1;
      ::close(fd);
    }
    if (runner.stop()) break;
  }
  if (!runner.finish()) return 1;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  // Everything is written and the threads are joined: end here rather than
  // free the dictionary, the memos and the threads' heaps piece by piece,
  // which takes a few milliseconds of every run; the kernel takes them back
  // at once. A sanitizer build frees as usual, so its leak check still sees
  // every allocation.
  std::fflush(nullptr);
  ::_exit(status);
#endif
  return status;
}

}  // namespace

int analyse_command(const Args& args) {
  // What runs short of memory while reading or analysing a line is
  // reported with its line; anything else (the dictionary, the memo) here.
  try {
    return analyse(args);
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    std::fprintf(stderr, "tamil analyse: cannot analyse: %s\n", std::strerror(ENOMEM));
    return 1;
  }
}

}  // namespace tamil::cli
