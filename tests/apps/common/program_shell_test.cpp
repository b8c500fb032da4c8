// The screen programs' frame up to the terminal: what the command line, a
// missing dictionary and a failed preparation end with. (The runs on a
// terminal are driven in tmux by the tagger and speller tests.)
#include "apps/common/program_shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/common/rules_option.h"
#include "support/support.h"

namespace tamil {
namespace {

// Options the shell must accept from the command line; "--nope" is not among them, so it ends with
// status 2.
constexpr base::Option kOptions[] = {kRulesOption, base::kHelpOption, base::kVersionOption};
// With max_operands at 0, even the single operand "file" is a usage error.
constexpr base::Usage kUsage = {.program = "shelltest",
                                .synopsis = "usage: shelltest [--rules original|extended]\n",
                                .description = "A screen program for the test.\n",
                                .max_operands = 0};

// One run of the shell. The texts in out and err are looked for as substrings, so a case names
// only the part of the message that matters.
struct ShellCase {
  std::vector<const char*> args;
  bool dictionary_exists;
  bool prepare_fails;
  int status;
  const char* out;  // expected in standard output
  const char* err;  // expected in standard error
};

TEST(ProgramShell, EndsBeforeTheTerminalWithTheRightStatusAndMessage) {
  // Status 0 goes with help and version, 2 with a command line that is refused, and 1 with a start
  // that fails later, on the dictionary or in prepare.
  const ShellCase cases[] = {
      {{"--help"}, true, false, 0, "usage: shelltest", ""},
      {{"--version"}, true, false, 0, "shelltest", ""},
      {{"--rules", "other"}, true, false, 2, "", "shelltest: "},
      {{"--nope"}, true, false, 2, "", "shelltest: "},
      {{"file"}, true, false, 2, "", "shelltest: "},
      {{}, false, false, 1, "", "shelltest: "},
      {{}, true, true, 1, "", "shelltest: no room"},
  };
  for (const ShellCase& c : cases) {
    test::TempDir dir;
    const std::string words = c.dictionary_exists ? dir.write("words.dat", "word(\"kaN\",\"noun\",\"atu\")\r\n")
                                                  : dir.file("words.dat");
    // The callbacks hold c and words by reference; both live until the end of this pass of the
    // loop, after the run has returned.
    const ScreenProgram program{
        .usage = kUsage,
        .options = kOptions,
        .record_kinds = kAnalysisRecordKinds,
        .prepare = [&c] {
          return c.prepare_fails ? base::Status::IoError("no room") : base::Status::Ok();
        },
        .dictionary = [&words] { return words; }};
    std::vector<const char*> argv{"shelltest"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    bool ran = false;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = run_screen_program(program, static_cast<int>(argv.size()), argv.data(),
                                          [&ran](ScreenSession&) {
                                            ran = true;
                                            return 0;
                                          });
    // Both captures are ended before the first check, so that a failed expectation is printed to
    // the real output instead of being swallowed.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(status, c.status) << what;
    EXPECT_FALSE(ran) << what;  // standard input is no terminal here
    EXPECT_NE(out.find(c.out), std::string::npos) << what << ": " << out;
    EXPECT_NE(err.find(c.err), std::string::npos) << what << ": " << err;
    // An empty text is found in any string, so the search above proves nothing for these cases; a
    // clean run has to be compared with "" outright.
    if (*c.err == '\0') {
      EXPECT_EQ(err, "") << what;
    }
  }
}

}  // namespace
}  // namespace tamil
