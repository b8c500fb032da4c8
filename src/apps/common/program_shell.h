// The frame of the two screen programs (tagger, speller): the command line,
// the dictionary, the terminal, and the way out. Every way out restores the
// terminal before anything is printed: the end of the program's run, the
// end of keyboard input (the keys are gone, or a signal asked the program
// to stop), and an error thrown from inside the run.
#ifndef TAMIL_APPS_COMMON_PROGRAM_SHELL_H_
#define TAMIL_APPS_COMMON_PROGRAM_SHELL_H_

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "analyser/analyser.h"
#include "apps/common/screen.h"
#include "base/options.h"
#include "base/status.h"

namespace tamil {

struct ScreenProgram {
  const base::Usage& usage;               // its program name names the messages
  std::span<const base::Option> options;  // must hold --rules, --help, --version
  // The program's options other than --rules, --help and --version.
  base::OptionHandler on_option = nullptr;
  std::span<const RecordKind> record_kinds;  // what words.dat may hold
  // Runs before the dictionary is loaded (the speller copies the shipped one
  // into a folder that has none); an error ends the program with status 1.
  std::function<base::Status()> prepare = nullptr;
  // The path of words.dat, asked for after `prepare`.
  std::function<std::string()> dictionary;
};

// What the program's run is given.
struct ScreenSession {
  Screen& screen;
  RecordStore& store;
  RuleSet rules;
};

// Reads the command line (a usage error is status 2; --help and --version
// status 0), loads the dictionary (a failure is "PROGRAM: message" and
// status 1; a warning is printed and the program goes on), opens the
// terminal and calls `run`. When the keyboard input ends inside `run`
// (EndOfInput) the run is over as its quit command would end it. Once the
// terminal is restored, `after` is called (it may print on the normal
// screen); then the status: 128 + the signal that stopped the program, or
// `run`'s status. An exception from `run` gives "PROGRAM: what" and status 1.
int run_screen_program(const ScreenProgram& program, int argc, const char* const* argv,
                       const std::function<int(ScreenSession&)>& run,
                       const std::function<void()>& after = nullptr);

}  // namespace tamil

#endif  // TAMIL_APPS_COMMON_PROGRAM_SHELL_H_
