// speller: the interactive Tamil spell checker. Works in the current
// directory: reads "words.dat" and "tagtable.tam", writes "error.dat" and
// appends new roots to "words.dat". Takes no arguments.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "analyser/lexicon/dictionary.h"
#include "apps/common/terminal_screen.h"
#include "apps/speller/speller.h"

namespace {

constexpr const char kUsage[] =
    "usage: speller (no arguments; run it in the directory that holds words.dat)\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace tamil;
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc > 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  RecordStore store(Program::kSpeller);
  std::string warning;
  Status loaded = load_dictionary(speller::kWordsFile, store, &warning);
  if (!loaded.ok) {
    std::fprintf(stderr, "speller: %s\n", loaded.message.c_str());
    return 1;
  }
  if (!warning.empty()) std::fprintf(stderr, "speller: %s\n", warning.c_str());
  TerminalOpen terminal = open_terminal_screen();
  if (terminal.screen == nullptr) {
    std::fprintf(stderr, "speller: %s\n", terminal.message.c_str());
    return 1;
  }
  speller::RunResult result;
  try {
    result = speller::run_speller(*terminal.screen, store);
  } catch (const std::exception& e) {
    // Unwound this far, error.dat is closed; the terminal is restored
    // before the reason is shown.
    terminal.screen.reset();
    std::fprintf(stderr, "speller: %s\n", e.what());
    return 1;
  }
  terminal.screen.reset();  // restores the terminal
  if (result.ending == speller::Ending::kDone) {
    // The closing screen again, on the normal screen, where it stays.
    std::fwrite(result.closing_text.data(), 1, result.closing_text.size(), stdout);
    std::fputs("\n", stdout);
  }
  if (int sig = caught_signal(); sig != 0) return 128 + sig;
  return 0;
}
