// Helpers shared by the tests: a temporary folder, whole-file reads and
// writes, and running a built program with its output captured.
#ifndef TAMIL_TESTS_SUPPORT_SUPPORT_H_
#define TAMIL_TESTS_SUPPORT_SUPPORT_H_

#include <string>
#include <string_view>
#include <vector>

namespace tamil::test {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it
// when the object goes.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(std::string_view name) const;
  // Writes `bytes` to file(name) and returns that path.
  std::string write(std::string_view name, std::string_view bytes) const;
  // The contents of file(name).
  std::string read(std::string_view name) const;

 private:
  std::string path_;
};

// The whole contents of `path`; a test failure (and "") when it cannot be read.
std::string read_file(const std::string& path);
// Creates or replaces `path` with `bytes`; a test failure when it cannot.
void write_file(const std::string& path, std::string_view bytes);

struct RunResult {
  int status = -1;  // exit status; 128 + the signal for a program killed by one
  std::string out;  // standard output
  std::string err;  // standard error
};

struct RunOptions {
  std::string input = {};             // standard input
  std::string cwd = {};               // working folder; empty: the test's own
  std::vector<std::string> env = {};  // "NAME=VALUE" added to the environment
};

// Runs argv[0] (a path, not searched in PATH) with arguments argv[1..].
RunResult run_program(const std::vector<std::string>& argv, const RunOptions& options = {});

// The path of a program built by this build: TAMIL_BINARY_DIR/bin/NAME.
std::string built_program(std::string_view name);

// True in a build with AddressSanitizer, whose programs reserve far more
// address space than a test that limits it (ulimit -v) allows.
bool address_sanitizer();

}  // namespace tamil::test

#endif  // TAMIL_TESTS_SUPPORT_SUPPORT_H_
