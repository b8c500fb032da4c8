// `tamil pdf IN [OUT.pdf]`: romanized Tamil to a printable PDF in one step.
// The typeset conversion writes the LaTeX document into a temporary
// folder, XeLaTeX sets it there with the shipped macro file vondrel.tex on
// its input path, and the PDF replaces OUT.pdf only when all went well.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/data_files.h"
#include "base/files.h"
#include "base/options.h"
#include "cli/commands.h"
#include "tools/engine.h"
#include "tools/stream.h"
#include "tools/typeset_writer.h"

namespace tamil::cli {
namespace {

constexpr const char kSynopsis[] = "usage: tamil pdf [--strict] IN [OUT.pdf]\n";

constexpr const char kDescription[] =
    "Converts the romanized Tamil text file IN to a PDF: the typeset\n"
    "conversion, then XeLaTeX with the Tamil macros of vondrel.tex (the\n"
    "working directory's, else the installed one). OUT.pdf defaults to IN\n"
    "with the extension .pdf; it is replaced only when XeLaTeX succeeds. When\n"
    "XeLaTeX fails, the message names the file that holds its log.\n"
    "Needs the Debian packages texlive-xetex and fonts-lohit-taml.\n";
constexpr const char kEpilogue[] =
    "exit status: 0 success, 1 failure (input, XeLaTeX, font, output), 2 usage error\n";

constexpr int kStrictId = 257;
constexpr base::Option kOptions[] = {
    {kStrictId, "strict", "", "a letter without a Tamil form makes the exit status 1"},
    base::kHelpOption,
    base::kVersionOption,
};

constexpr const char kPackages[] = "apt-get install texlive-xetex fonts-lohit-taml";

int fail(const std::string& message) {
  std::fprintf(stderr, "tamil pdf: %s\n", message.c_str());
  return 1;
}

// True when an executable `name` is on the PATH.
bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string file = end == start ? std::string(".") : dirs.substr(start, end - start);
    file.append("/").append(name);
    if (::access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Runs argv in `cwd` with `env` added, standard input from /dev/null and
// both outputs to `log` (or discarded when empty). The exit status, or -1
// when it could not be run.
int run(const std::vector<std::string>& argv, const std::string& cwd,
        const std::vector<std::string>& env, const std::string& log) {
  pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open(log.empty() ? "/dev/null" : log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (in < 0 || out < 0 || (!cwd.empty() && ::chdir(cwd.c_str()) != 0)) ::_exit(127);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// True when fontconfig knows a Tamil font that vondrel.tex asks for (when
// fc-list itself is missing the question is left to XeLaTeX).
bool tamil_font_installed() {
  if (!on_path("fc-list")) return true;
  for (const char* family : {"Lohit Tamil", "Noto Sans Tamil"})
    if (run({"fc-list", "-q", family}, "", {}, "") == 0) return true;
  return false;
}

// IN with its extension (if any) replaced by .pdf.
std::string default_output(const std::string& in) {
  const std::size_t slash = in.rfind('/');
  const std::size_t dot = in.rfind('.');
  const bool has_extension =
      dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
  return (has_extension ? in.substr(0, dot) : in) + ".pdf";
}

// The folder part of `path` ("." when it has none).
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes the typeset document of `in` to `tex`; counts what could not be
// converted in `misses`. An empty message on success.
std::string typeset(const std::string& in, const std::string& tex, tools::Misses& misses,
                    bool& empty) {
  int in_fd = ::open(in.c_str(), O_RDONLY);
  struct stat st;
  if (in_fd < 0) return in + ": cannot open: " + std::strerror(errno);
  if (::fstat(in_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(in_fd);
    return in + ": cannot open: " + std::strerror(EISDIR);
  }
  int out_fd = ::open(tex.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (out_fd < 0) {
    ::close(in_fd);
    return tex + ": cannot create: " + std::strerror(errno);
  }
  std::string error;
  {
    tools::Input input(in_fd);
    tools::Output output(out_fd);
    tools::TypesetWriter writer(output);
    empty = input.peek(0) == tools::Input::kEnd;
    tools::convert(input, writer, &misses);
    if (!input.error().empty()) error = in + ": cannot read: " + input.error();
    if (!output.flush() && error.empty()) error = tex + ": cannot write: " + output.error();
  }
  ::close(in_fd);
  if (::close(out_fd) != 0 && error.empty()) error = tex + ": cannot write: " + std::strerror(errno);
  return error;
}

}  // namespace

int pdf_command(const Args& args) {
  std::vector<std::string> files;
  bool strict = false;
  const base::Usage usage = {"tamil pdf", kSynopsis, kDescription, kEpilogue};
  if (std::optional<int> stop = base::parse_command_line(
          usage, kOptions, args, files, [&strict](int id, const std::string&) {
            strict = strict || id == kStrictId;
            return std::optional<std::string>();
          }))
    return *stop;
  if (files.empty() || files.size() > 2)
    return base::usage_error("tamil pdf", "give one input file and at most one output", kSynopsis);
  const std::string in = files[0];
  const std::string out = files.size() == 2 ? files[1] : default_output(in);
  if (base::exists(out) && base::same_file(in, out))
    return fail(out + ": cannot write: it is the input file");

  if (!on_path("xelatex"))
    return fail(std::string("xelatex not found: install it with ") + kPackages);
  if (!tamil_font_installed())
    return fail(std::string("no Tamil font (Lohit Tamil) found: install it with ") + kPackages);
  const std::string vondrel = base::find_data_file("vondrel.tex");
  if (!base::is_regular_file(vondrel))
    return fail("vondrel.tex not found in the working directory nor in " +
                base::shipped_data_dir());
  char* real = ::realpath(vondrel.c_str(), nullptr);
  const std::string macros_dir = folder_of(real ? std::string(real) : vondrel);
  std::free(real);

  const char* tmp = std::getenv("TMPDIR");
  std::string work = std::string(tmp && *tmp ? tmp : "/tmp") + "/tamil-pdf-XXXXXX";
  if (::mkdtemp(work.data()) == nullptr)
    return fail(work + ": cannot create: " + std::strerror(errno));
  auto remove_work = [&work] {
    for (const char* f : {"doc.tex", "doc.pdf", "doc.log", "doc.aux", "xelatex.out"})
      ::unlink((work + "/" + f).c_str());
    ::rmdir(work.c_str());
  };

  tools::Misses misses;
  bool empty = false;
  if (std::string error = typeset(in, work + "/doc.tex", misses, empty); !error.empty()) {
    remove_work();
    return fail(error);
  }
  if (empty) {
    remove_work();
    return fail(in + ": nothing to print: the file is empty");
  }
  if (misses.count() > 0)
    std::fprintf(stderr, "tamil pdf: %s: %s\n", in.c_str(), misses.summary().c_str());

  // XeLaTeX's own output (among it the LaTeX 2.09 compatibility notice that
  // \documentstyle draws) goes to its log, not to the user's terminal.
  const int status = run({"xelatex", "-interaction=nonstopmode", "-halt-on-error", "doc.tex"},
                         work, {"TEXINPUTS=" + macros_dir + ":"}, work + "/xelatex.out");
  const std::string pdf = work + "/doc.pdf";
  if (status != 0 || !base::is_regular_file(pdf)) {
    const std::string log = base::is_regular_file(work + "/doc.log") ? work + "/doc.log"
                                                                     : work + "/xelatex.out";
    return fail("xelatex failed on " + in + " (status " + std::to_string(status) +
                "); its log is " + log);
  }
  std::string bytes;
  base::Status st = base::read_file(pdf, bytes);
  if (st.ok()) st = base::write_file(out, bytes);
  remove_work();
  if (!st.ok()) return fail(st.message());
  return strict && misses.count() > 0 ? 1 : 0;
}

}  // namespace tamil::cli
