/*
 * Runs the spelling program from its arguments to an exit status. Options are parsed into one
 * struct, the dictionary is loaded, and both go to a session that owns the checker, suggester and
 * personal dictionary and runs one of three loops over the input lines. The session must be loaded
 * before a loop starts, because loading accepts the personal words and fills the frequencies.
 * Failures travel as status values until they are reported under the program name and become exit
 * code 1 or 2.
 */
#include "spell/command.h"

#include <unistd.h>

#include <cstdio>
#include <optional>

#include "analyser/analyser.h"
#include "base/data_files.h"
#include "base/files.h"
#include "base/lines.h"
#include "base/options.h"
#include "base/status.h"
#include "spell/checker.h"
#include "spell/personal.h"
#include "spell/pipe.h"
#include "spell/suggest.h"
#include "spell/words.h"

namespace tamil::spell {
namespace {

// Long-only options are numbered from 300, above any character code, so they cannot collide with
// the short letters used as ids in the same table and switch.
enum : int { kByteOffsets = 300, kFormat, kRules, kDict, kFrequencies };

constexpr base::Option kOptions[] = {
    {'a', "", "", "ispell pipe mode: a reply for every word of every line read"},
    {'l', "", "", "list the misspelled words of standard input, one a line"},
    {kFormat, "format", "gnu", "FILE:LINE:COL: unknown word 'W'; suggestions: ..."},
    {kByteOffsets, "byte-offsets", "", "offsets of -a in bytes, not code points"},
    {'p', "", "FILE", "personal dictionary (default $XDG_DATA_HOME/tamil/personal.dic)"},
    {kRules, "rules", "SET", "extended (default) or original"},
    {kDict, "dict", "FILE", "root dictionary (default ./words.dat, else the shipped one)"},
    {kFrequencies, "frequencies", "FILE", "word frequencies that order the suggestions"},
    {'v', "", "", "print the version line and exit (also -vv)"},
    {'d', "", "NAME", "ignored (editors name a dictionary)"},
    {'i', "", "ENC", "ignored (the text is UTF-8)"},
    {'m', "", "", "ignored"},
    {'B', "", "", "ignored"},
    {'C', "", "", "ignored"},
    base::kHelpOption,
    base::kVersionOption,
};

constexpr char kWordsFile[] = "words.dat";
constexpr char kFrequencyFile[] = "word_frequencies.tsv";

enum class Mode { kNone, kPipe, kList, kGnu };

struct Options {
  Mode mode = Mode::kNone;
  bool byte_offsets = false;
  bool version_line = false;
  std::string personal;
  std::optional<std::string> dict, frequencies;
  RuleSet rules = RuleSet::kExtended;
  std::vector<std::string> files;
};

// Flushes every time, since stdout to a pipe is otherwise block-buffered and an editor would wait
// for a reply still held here. A failed flush counts as a failed write.
bool write_out(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
         std::fflush(stdout) == 0;
}

// Members are built in declaration order, so the options are in place when the checker reads its
// rules from them, and the checker and frequencies exist before the suggester receives them. The
// program name is a view, so the caller's text must outlive the session.
class Session {
 public:
  Session(std::string_view program, Options o, const Lexicon& lexicon)
      : program_(program),
        options_(std::move(o)),
        checker_(lexicon, options_.rules),
        suggester_(checker_, &frequencies_),
        personal_(options_.personal) {}

  base::Status load(const std::optional<std::string>& frequency_file) {
    if (base::Status s = personal_.load(); !s.ok()) return s;
    for (const std::string& w : personal_.words()) checker_.accept(w);
    // Having no frequency file is not an error; the table is then left as constructed.
    if (!frequency_file) return {};
    std::string bytes;
    if (base::Status s = base::read_file(*frequency_file, bytes); !s.ok()) return s;
    // A non-empty result describes malformed lines and fails the whole load, which ends the
    // program with 1.
    if (std::string bad = frequencies_.read(bytes, checker_); !bad.empty())
      return base::Status::Invalid(*frequency_file + ": lines not WORD<TAB>COUNT: " + bad);
    return {};
  }

  int pipe() {
    if (!write_out(ispell_banner() + "\n")) return write_failed();
    IspellPipe pipe(checker_, suggester_, personal_,
                    {options_.byte_offsets, /*suggestions=*/10});
    base::LineReader in(STDIN_FILENO, "standard input");
    std::string_view line;
    std::string out;
    while (in.next(line)) {
      out.clear();
      // A failing line is reported and the loop goes on, still sending whatever was put in out, so
      // one bad request does not end an editor's session.
      if (base::Status s = pipe.line(line, out); !s.ok()) base::report(program_, s);
      if (!out.empty() && !write_out(out)) return write_failed();
    }
    return finish(in.status(), 0);
  }

  // Output is gathered and written once it reaches 16384 bytes, with the remainder after the loop.
  // Misspelled words do not change the exit status, which is 0 unless reading or writing fails.
  int list() {
    base::LineReader in(STDIN_FILENO, "standard input");
    std::string_view line;
    std::string out;
    while (in.next(line)) {
      for (const Word& w : find_words(line))
        if (!checker_.correct(w)) out.append(w.text).push_back('\n');
      if (out.size() >= (1u << 14)) {
        if (!write_out(out)) return write_failed();
        out.clear();
      }
    }
    if (!write_out(out)) return write_failed();
    return finish(in.status(), 0);
  }

  // Returns 2 at the first file that cannot be opened or read, leaving later files unread even if
  // words were already flagged; otherwise 1 when a word was flagged or output failed, and 0 when
  // nothing was flagged.
  int gnu() {
    if (options_.files.empty()) options_.files.push_back("-");
    bool flagged = false;
    for (const std::string& name : options_.files) {
      const bool is_stdin = name == "-";
      std::FILE* f = is_stdin ? nullptr : std::fopen(name.c_str(), "rb");
      if (!is_stdin && f == nullptr) {
        base::report(program_, base::Status::FromErrno(name, "cannot open", errno));
        return 2;
      }
      base::LineReader in(is_stdin ? STDIN_FILENO : ::fileno(f), is_stdin ? "standard input" : name);
      std::string_view line;
      std::string out;
      while (in.next(line)) {
        for (const Word& w : find_words(line)) {
          if (checker_.correct(w)) continue;
          flagged = true;
          // Columns are printed one higher than stored, so column 4 appears as 5, and standard
          // input appears under the name "-".
          out += name + ':' + std::to_string(in.line_number()) + ':' +
                 std::to_string(w.column + 1) + ": unknown word '";
          out.append(w.text);
          out += '\'';
          std::vector<std::string> s = suggestions_for(suggester_, w, 5);
          // Two suggestions a and b give "; suggestions: a, b"; with none, the message ends after
          // the quoted word.
          for (std::size_t i = 0; i < s.size(); ++i) out += (i ? ", " : "; suggestions: ") + s[i];
          out += '\n';
        }
        if (!write_out(out)) {
          if (f) std::fclose(f);
          return write_failed();
        }
        out.clear();
      }
      if (f) std::fclose(f);
      if (!in.status().ok()) {
        base::report(program_, in.status());
        return 2;
      }
    }
    return flagged ? 1 : 0;
  }

 private:
  int write_failed() {
    base::report(program_, base::Status::FromErrno("standard output", "cannot write", errno));
    return 1;
  }
  int finish(const base::Status& read, int status) {
    if (!read.ok()) {
      base::report(program_, read);
      return 1;
    }
    return status;
  }

  std::string_view program_;
  Options options_;
  Checker checker_;
  Frequencies frequencies_;
  Suggester suggester_;
  PersonalDictionary personal_;
};

std::string usage(std::string_view program) {
  std::string u = "usage: " + std::string(program) +
                  " -a | -l | --format gnu [FILE...]  [OPTIONS]\n"
                  "Checks Tamil words, in Unicode Tamil or romanized, with the analyser.\n"
                  "\noptions:\n";
  u += base::option_help(kOptions);
  u += "\nexit status: 0 success (with --format gnu: nothing flagged), 1 words\n"
       "flagged (--format gnu) or a failure, 2 usage error or an unreadable FILE\n";
  return u;
}

}  // namespace

int run_spell_command(std::string_view program, const std::vector<std::string>& args) {
  Options o;
  o.personal = default_personal_path();
  base::OptionParser parser(kOptions, args);
  while (std::optional<base::Parsed> p = parser.next()) {
    using Kind = base::Parsed::Kind;
    if (p->kind == Kind::kError) return base::usage_error(program, p->value);
    if (p->kind == Kind::kOperand) {
      if (!p->value.empty()) o.files.push_back(p->value);  // an empty argument is ignored
      continue;
    }
    switch (p->id) {
      // A later mode option replaces an earlier one, so "-l -a" runs the pipe.
      case 'a': o.mode = Mode::kPipe; break;
      case 'l': o.mode = Mode::kList; break;
      case kFormat:
        if (p->value != "gnu") return base::usage_error(program, "unknown format '" + p->value + "'");
        o.mode = Mode::kGnu;
        break;
      case kByteOffsets: o.byte_offsets = true; break;
      case 'p': o.personal = p->value; break;
      case kRules:
        if (std::optional<RuleSet> r = parse_rule_set(p->value)) o.rules = *r;
        else return base::usage_error(program, "unknown rule set '" + p->value + "'");
        break;
      case kDict: o.dict = p->value; break;
      case kFrequencies: o.frequencies = p->value; break;
      case 'v': o.version_line = true; break;
      // Help and version act at once, so arguments after them are not looked at, while -v waits
      // until all arguments have parsed.
      case 'h': {
        std::string u = usage(program);
        std::fwrite(u.data(), 1, u.size(), stdout);
        return 0;
      }
      case base::kVersionId: base::print_version(program); return 0;
      default: break;  // the flags editors pass that change nothing here
    }
  }
  // Tested before the mode check, so -v works without -a, -l or --format.
  if (o.version_line) {
    std::puts(ispell_banner().c_str());
    return 0;
  }
  if (o.mode == Mode::kNone) return base::usage_error(program, "give -a, -l or --format gnu");
  if (o.mode != Mode::kGnu && !o.files.empty())
    return base::usage_error(program, "unexpected argument '" + o.files.front() + "'");

  const std::string dict = o.dict ? *o.dict : base::find_data_file(kWordsFile);
  // The session's checker needs store.lexicon throughout, so the store is declared before the
  // session and destroyed after it.
  RecordStore store(kAnalysisRecordKinds);
  std::string warning;
  if (base::Status s = load_dictionary(dict, store, &warning); !s.ok()) {
    base::report(program, s);
    return 1;
  }
  if (!warning.empty()) base::report(program, base::Status::Invalid(warning));
  // Without the frequency list suggestions are still made, in slip order.
  std::optional<std::string> frequencies = o.frequencies;
  // Only the default list is tested for existence; a file named with --frequencies goes to load()
  // as it is, and failing to read it ends the program.
  if (!frequencies && base::exists(base::find_data_file(kFrequencyFile)))
    frequencies = base::find_data_file(kFrequencyFile);
  // Copied first because o is moved into the session on the next line.
  const Mode mode = o.mode;
  Session session(program, std::move(o), store.lexicon);
  if (base::Status s = session.load(frequencies); !s.ok()) {
    base::report(program, s);
    return 1;
  }
  switch (mode) {
    case Mode::kPipe: return session.pipe();
    case Mode::kList: return session.list();
    default: return session.gnu();
  }
}

}  // namespace tamil::spell
