/*
 * Gives tests a scratch folder, whole-file reads and writes, and a way to run a program and
 * collect how it ended and what it wrote. Running a program builds on the other two: the child's
 * standard streams are files in a scratch folder of its own, read back once the child has been
 * waited for. A file that cannot be read or written is recorded as a test failure rather than
 * thrown, so the calling test goes on.
 */
#include "support/support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tamil::test {
namespace {

// Used in the forked child, where a recorded test failure would be lost with the process; exit
// status 127 tells the parent instead.
int open_or_die(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags, 0600);
  if (fd < 0) _exit(127);
  return fd;
}

}  // namespace

TempDir::TempDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                        "/tamil_test.XXXXXX";
  // mkdtemp replaces the X's in place, so `pattern` then holds the real name.
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary folder: " << std::strerror(errno);
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps the destructor from throwing.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string TempDir::write(std::string_view name, std::string_view bytes) const {
  std::string p = file(name);
  write_file(p, bytes);
  return p;
}

std::string TempDir::read(std::string_view name) const { return read_file(file(name)); }

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << path;
    return "";
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out a late write error, such as a full disk, which the stream's
  // destructor would swallow.
  if (!out.flush()) ADD_FAILURE() << "cannot write " << path;
}

RunResult run_program(const std::vector<std::string>& argv, const RunOptions& options) {
  RunResult r;
  if (argv.empty()) {
    ADD_FAILURE() << "run_program: no program";
    return r;
  }
  // Standard input and outputs go through files: no pipe can fill up.
  TempDir io;
  const std::string in = io.write("stdin", options.input);
  const std::string out = io.file("stdout"), err = io.file("stderr");
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return r;
  }
  if (pid == 0) {
    ::dup2(open_or_die(in, O_RDONLY), STDIN_FILENO);
    ::dup2(open_or_die(out, O_WRONLY | O_CREAT | O_TRUNC), STDOUT_FILENO);
    ::dup2(open_or_die(err, O_WRONLY | O_CREAT | O_TRUNC), STDERR_FILENO);
    if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) _exit(127);
    // putenv keeps the pointer itself; the strings live in the child's copy of `options` until
    // execv.
    for (const std::string& e : options.env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    _exit(127);
  }
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  // A program killed by signal 9 gives 128 + 9 = 137, as in a shell.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  r.out = read_file(out);
  r.err = read_file(err);
  return r;
}

std::string built_program(std::string_view name) {
  return std::string(TAMIL_BINARY_DIR) + "/bin/" + std::string(name);
}

bool address_sanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
  return __has_feature(address_sanitizer);
#else
  return false;
#endif
}

}  // namespace tamil::test
