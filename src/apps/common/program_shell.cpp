/*
 * Runs a screen program through fixed stages: options, preparation, dictionary, terminal, run,
 * cleanup. Failures before the terminal opens are printed at once, while one inside the run is
 * held until the screen has been given back.
 */
#include "apps/common/program_shell.h"

#include <cstdio>
#include <exception>
#include <new>
#include <vector>

#include "apps/common/rules_option.h"
#include "apps/common/terminal_screen.h"

namespace tamil {

int run_screen_program(const ScreenProgram& program, int argc, const char* const* argv,
                       const std::function<int(ScreenSession&)>& run,
                       const std::function<void()>& after) {
  const std::string name(program.usage.program);
  auto say = [&name](const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), message.c_str());
  };
  RuleSet rules = RuleSet::kOriginal;
  std::vector<std::string> operands;
  const base::OptionHandler handler = [&](int id, const std::string& value) {
    // The shared option is handled here first; other ids go to the program. A returned string is
    // an error, nullopt means accepted.
    if (id == kRulesOption.id) return set_rules(value, rules);
    return program.on_option ? program.on_option(id, value) : std::nullopt;
  };
  if (auto stop = base::parse_command_line(program.usage, program.options, argc, argv, operands,
                                           handler))
    return *stop;
  if (program.prepare) {
    if (base::Status s = program.prepare(); !s.ok()) {
      say(s.message());
      return 1;
    }
  }
  RecordStore store(program.record_kinds);
  std::string warning;
  if (Status s = load_dictionary(program.dictionary(), store, &warning); !s.ok()) {
    say(s.message());
    return 1;
  }
  if (!warning.empty()) say(warning);
  TerminalOpen terminal = open_terminal_screen();
  // From here on `after` is called even though the run never started; the earlier returns skip it.
  if (!terminal.screen) {
    if (after) after();
    say(terminal.message);
    return 1;
  }
  int status = 0;
  std::string failure;
  // EndOfInput and bad_alloc both derive from std::exception, so their handlers must precede the
  // general one.
  try {
    ScreenSession session{*terminal.screen, store, rules};
    status = run(session);
  } catch (const EndOfInput&) {
    status = 0;  // the keys are gone: the run ends as its quit command ends it
  } catch (const std::bad_alloc&) {
    failure = "out of memory";
  } catch (const std::exception& e) {
    // Unwound this far, the run's files are closed.
    failure = e.what();
  }
  terminal.screen.reset();  // restores the terminal
  if (after) after();
  if (!failure.empty()) {
    say(failure);
    return 1;
  }
  // A caught signal replaces the run's status, for example 130 for SIGINT (2), but a failure above
  // wins with 1.
  if (int sig = caught_signal(); sig != 0) return 128 + sig;
  return status;
}

}  // namespace tamil
