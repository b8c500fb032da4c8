// The programs scriptify and typeset: command-line texts, exit statuses,
// files, and the screen on a terminal.
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "script/thamizh.h"
#include "support/support.h"

namespace {

const std::string kBin = std::string(TAMIL_BINARY_DIR) + "/bin/";

// The raw bytes expected when output goes to a file; on a terminal ConverterTerminal expects their
// glyphs_to_unicode form instead.
constexpr std::string_view kScriptifyWait =
    "\x90\x97\x8D\xE2\x98\xAD\x20\x90\x9B\x8D\xED\xE4\x97\x8C\x2E";
// Matched byte for byte, so the spaces before the line feeds of the usage line count too.
constexpr std::string_view kScriptifyUsage =
    "\n\nUsage:  scriptify file1 file2 \n \n"
    "file1 is your source Tamil text in Roman transliteration.\n"
    "file2 will be the output file with Tamil script.\n"
    "You must have run glyphs.com prior to reading file2 by any\n"
    "text editor.  You can also use write.exe to read file2.\n\n";
constexpr std::string_view kTypesetUsage =
    "\n\nUsage:  typeset file1 file2 \n \n"
    "file1 is a Tamil text file in Roman transliteration.\n"
    "file2 will be the output TeX file to be processed using LaTeX.\n"
    "Use zorva fonts to get the postscript file for printing.\n";

using tamil::test::read_file;
using tamil::test::write_file;

using Result = tamil::test::RunResult;

// gtest builds a new fixture object for each test, so each test starts with an empty folder.
// Programs run with that folder as their working folder, which is why arguments and expected
// messages use short names such as in.txt while the test itself reads and writes through path().
class ConverterProgram : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // Runs a program of the build with `args` (already quoted for the shell),
  // standard output and error to files.
  Result run(const std::string& program, const std::string& args) const {
    // The files stdout and stderr land in the same folder as the test's own files, so a test that
    // counts the folder's entries has to include them. The redirections stand after `args`, so
    // they win over a redirection given there.
    std::string cmd = "cd '" + dir_ + "' && '" + kBin + program + "' " + args + " >'" +
                      path("stdout") + "' 2>'" + path("stderr") + "' </dev/null";
    int raw = std::system(cmd.c_str());
    // std::system returns a wait status, which has to be unpacked; a shell that did not exit
    // normally gives -1, which no test expects.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(path("stdout")),
            read_file(path("stderr"))};
  }

  tamil::test::TempDir tmp_;
  // Must stay below tmp_: members are initialized in the order of their declaration, and this one
  // copies the path that tmp_ has made.
  const std::string dir_ = tmp_.path();
};

// The wait message and the usage go to standard output, the short error to standard error, so the
// wait message is out even when there is nothing to convert. Status 2 stands for wrong usage, 1
// for a run that failed.
TEST_F(ConverterProgram, UsageWithoutArguments) {
  Result s = run("scriptify", "");
  EXPECT_EQ(s.status, 2);
  EXPECT_EQ(s.out, std::string(kScriptifyWait) + std::string(kScriptifyUsage));
  EXPECT_EQ(s.err, "scriptify: file1 and file2 missing\nTry 'scriptify --help'.\n");
  Result t = run("typeset", "");
  EXPECT_EQ(t.status, 2);
  EXPECT_EQ(t.out, "Please wait!" + std::string(kTypesetUsage));
  EXPECT_EQ(t.err, "typeset: file1 and file2 missing\nTry 'typeset --help'.\n");
}

TEST_F(ConverterProgram, UsageWithOneArgumentAfterOpeningIt) {
  // The file has to exist: with one argument that names no file, typeset ends with status 1 and
  // the "don't find" text instead, as MissingInput checks.
  write_file(path("in.txt"), "ka");
  Result s = run("scriptify", "in.txt");
  EXPECT_EQ(s.status, 2);
  EXPECT_EQ(s.out, std::string(kScriptifyWait) + std::string(kScriptifyUsage));
  Result t = run("typeset", "in.txt");
  EXPECT_EQ(t.status, 2);
  EXPECT_EQ(t.out, "Please wait!" + std::string(kTypesetUsage));
  EXPECT_EQ(t.err, "typeset: file2 missing\nTry 'typeset --help'.\n");
}

TEST_F(ConverterProgram, MissingInput) {
  Result s = run("scriptify", "missing.txt out.txt");
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.out, std::string(kScriptifyWait) +
                       "Sorry! I don't find the file  missing.txt\n\n\n"
                       "KALVET. (Transliteration program. (scriptify.exe).\n");
  EXPECT_EQ(s.err, "scriptify: missing.txt: cannot open: No such file or directory\n");
  // Only one argument, and a missing file at that: the failed open is reported before the lack of
  // file2, so the status is 1 and no usage text follows.
  Result t = run("typeset", "missing.txt");
  EXPECT_EQ(t.status, 1);
  EXPECT_EQ(t.out, "Please wait!Sorry! I don't find the file  missing.txt\n\n\n");
  ::mkdir(path("folder").c_str(), 0755);
  // On Linux a folder can be opened for reading and only the read fails, so a plain open would not
  // give this message; the folder has to be told apart before the conversion starts.
  Result folder = run("typeset", "folder out.tex");
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "typeset: folder: cannot open: Is a directory\n");
  struct stat st;
  // stat fails when the name does not exist. The first run named out.txt, so this shows that a
  // failed open of file1 leaves no file2 behind.
  EXPECT_NE(::stat(path("out.txt").c_str(), &st), 0) << "no output file for a missing input";
}

// --help and --version come before the file names and before the wait
// message: "--help" is never taken for a file.
TEST_F(ConverterProgram, HelpAndVersionBeforeTheFileNames) {
  for (const char* program : {"scriptify", "typeset"}) {
    Result help = run(program, "--help out.txt");
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 can match only at the very start, so this is a test for a prefix; the
    // rest of the help text is left open.
    EXPECT_EQ(help.out.rfind(std::string("usage: ") + program + " [--strict] file1 file2\n", 0), 0u)
        << help.out;
    Result version = run(program, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind(std::string(program) + " (Tamil toolkit) ", 0), 0u);
    // in.txt does not exist here, so status 2 rather than 1 shows that options are checked before
    // any file is opened. The empty output shows that the wait message has not been written yet
    // either.
    Result bogus = run(program, "--bogus in.txt out.txt");
    EXPECT_EQ(bogus.status, 2);
    EXPECT_EQ(bogus.out, "");
    struct stat st;
    EXPECT_NE(::stat(path("out.txt").c_str(), &st), 0);
  }
}

TEST_F(ConverterProgram, ConvertsAndOverwrites) {
  write_file(path("in.txt"), "ka.\n");
  // The result is three bytes long, so any tail of this text left in the file would make the
  // comparison fail.
  write_file(path("out.txt"), "old text that is longer than the new");
  Result s = run("scriptify", "in.txt out.txt");
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.out, kScriptifyWait);
  EXPECT_EQ(s.err, "");
  EXPECT_EQ(read_file(path("out.txt")), "\x97.\n");
  Result t = run("typeset", "in.txt out.tex");
  EXPECT_EQ(t.status, 0);
  EXPECT_EQ(t.out, "Please wait!");
  // The lines of the TeX frame end in CR LF, while the line feed of the input is passed on as it
  // is. The letters "ka" become \ka inside a {\tmlb ...} group, ".\n" stands after that group, and
  // one more group, empty here, is opened and closed before the frame ends.
  EXPECT_EQ(read_file(path("out.tex")),
            "\\documentstyle{article}\r\n\\input vondrel\r\n\\begin{document}\r\n"
            "\\begin{flushleft}{\\tmlb \\ka}\\etam{}.\n{\\tmlb }\\etam{}\r\n"
            "\\end{flushleft}\r\n\\end{document}");
}

// Empty input is a success, not an error: the old text is replaced by nothing, and typeset leaves
// out even its TeX frame.
TEST_F(ConverterProgram, EmptyInputGivesEmptyOutput) {
  write_file(path("empty.txt"), "");
  write_file(path("out.tex"), "old");
  EXPECT_EQ(run("typeset", "empty.txt out.tex").status, 0);
  EXPECT_EQ(read_file(path("out.tex")), "");
  EXPECT_EQ(run("scriptify", "empty.txt out.txt").status, 0);
  EXPECT_EQ(read_file(path("out.txt")), "");
}

TEST_F(ConverterProgram, OutputFailuresAreReported) {
  write_file(path("in.txt"), "kamalaa\n");
  for (const char* program : {"scriptify", "typeset"}) {
    // /dev/full is a device on which every write fails for want of space, while the path below
    // fails because its folder does not exist. In both cases the message has to name file2 as it
    // was given.
    Result full = run(program, "in.txt /dev/full");
    EXPECT_EQ(full.status, 1) << program;
    EXPECT_NE(full.err.find("/dev/full"), std::string::npos) << full.err;
    Result folder = run(program, "in.txt no/such/folder/out.txt");
    EXPECT_EQ(folder.status, 1) << program;
    EXPECT_NE(folder.err.find("no/such/folder/out.txt"), std::string::npos) << folder.err;
  }
}

// file2 is replaced only by a complete conversion: when reading file1 or
// writing file2 fails, an existing file2 keeps its old text.
TEST_F(ConverterProgram, FailureLeavesTheOldOutput) {
  // Has to be large enough for the converted text to pass the file size limit set below.
  std::string big;
  while (big.size() < 200000) big += "ndaan nangkaL vandtaan colliviTTeen\n";
  write_file(path("big.txt"), big);
  for (const char* program : {"scriptify", "typeset"}) {
    write_file(path("out.txt"), "old text");
    // /proc/self/mem opens, but reading it from offset 0 fails.
    Result unreadable = run(program, "/proc/self/mem out.txt");
    EXPECT_EQ(unreadable.status, 1) << program;
    EXPECT_NE(unreadable.err.find("/proc/self/mem: cannot read:"), std::string::npos)
        << unreadable.err;
    EXPECT_EQ(read_file(path("out.txt")), "old text") << program;
    // A file size limit (with SIGXFSZ ignored) makes a write fail halfway.
    const std::string limited = "cd '" + dir_ + "' && ulimit -f 64 && trap '' XFSZ && '" + kBin +
                                program + "' big.txt out.txt >/dev/null 2>'" + path("err") + "'";
    // bash counts ulimit -f in units of 1024 bytes, so a file may grow to 64 * 1024 = 65536 bytes.
    // With SIGXFSZ ignored, a write past that returns an error instead of killing the program,
    // which can then report it and clean up.
    const int raw = std::system(("bash -c \"" + limited + "\"").c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << program;
    EXPECT_NE(read_file(path("err")).find("out.txt"), std::string::npos) << read_file(path("err"));
    EXPECT_EQ(read_file(path("out.txt")), "old text") << program;
  }
  // The same input without the limit succeeds, so the failures above came from the limit. An
  // output of more than 100000 bytes also shows that 65536 is reached partway through scriptify's
  // text.
  EXPECT_EQ(run("scriptify", "big.txt out.txt").status, 0);
  EXPECT_GT(read_file(path("out.txt")).size(), 100000u);
  // big.txt, out.txt, err, stdout, stderr.
  EXPECT_EQ(std::system(("test $(ls -A '" + dir_ + "' | wc -l) -eq 5").c_str()), 0)
      << "no temporary file is left behind";
}

// A run broken off by a signal ends by that signal, leaves file2 as it was
// and no temporary file beside it: the converter waits on a FIFO whose
// writer has sent part of the input when the signal comes.
TEST_F(ConverterProgram, SignalLeavesNoTemporaryFile) {
  ASSERT_EQ(::mkfifo(path("in.fifo").c_str(), 0600), 0);
  for (const char* program : {"scriptify", "typeset"}) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
      write_file(path("out.txt"), "old text");
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      // The child leaves through execl or _exit and so never returns into gtest, where it would
      // run the remaining tests a second time.
      if (pid == 0) {
        if (::chdir(dir_.c_str()) != 0) _exit(127);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0), ::dup2(null, 1), ::dup2(null, 2);
        const std::string bin = kBin + program;
        ::execl(bin.c_str(), program, "in.fifo", "out.txt", static_cast<char*>(nullptr));
        _exit(127);
      }
      // Opening a FIFO for writing blocks until a reader has opened it, so from here on the
      // converter has reached its input. The descriptor stays open until the child has been waited
      // for: closing it sooner would be the end of the input, and the conversion could finish
      // normally before the signal.
      const int fifo = ::open(path("in.fifo").c_str(), O_WRONLY);
      ASSERT_GE(fifo, 0);
      const std::string part = "ndaan vandteen\n";
      ASSERT_EQ(::write(fifo, part.data(), part.size()), static_cast<ssize_t>(part.size()));
      // The temporary file is there once the output is open.
      const std::string listing = "ls -A '" + dir_ + "' | grep -q '^\\.out\\.txt\\.'";
      // Waits up to 500 times 10 ms, at least five seconds in all, for the temporary file. The
      // assertion after the loop is needed because a signal sent before the file exists would
      // prove nothing about its removal.
      for (int i = 0; i < 500 && std::system(listing.c_str()) != 0; ++i) ::usleep(10000);
      ASSERT_EQ(std::system(listing.c_str()), 0) << program << ": no temporary file seen";
      ::kill(pid, sig);
      int raw = 0;
      ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
      ::close(fifo);
      // The wait status must show death by this very signal; an ordinary exit with an error status
      // after cleaning up would not do, since a calling shell could not tell that the run was
      // interrupted.
      EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == sig) << program << " " << sig;
      EXPECT_EQ(read_file(path("out.txt")), "old text") << program << " " << sig;
      EXPECT_NE(std::system(listing.c_str()), 0) << program << " " << sig << ": left behind";
    }
  }
}

// A folder or a device is refused as file2 and left alone; a symbolic link
// is written through to the file it names.
TEST_F(ConverterProgram, OutputThatIsNotARegularFile) {
  write_file(path("in.txt"), "ka\n");
  ::mkdir(path("folder").c_str(), 0755);
  // A node made in the test's folder, so a converter that replaced its target would damage only
  // this one and not a device of the system. Without the right to make it, the test stops here.
  ASSERT_EQ(::mknod(path("device").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0)
      << "a private device node (needs root)";
  for (const char* program : {"scriptify", "typeset"}) {
    for (const char* target : {"folder", "device"}) {
      Result r = run(program, std::string("in.txt ") + target);
      EXPECT_EQ(r.status, 1) << program << " " << target;
      EXPECT_NE(r.err.find(std::string(program) + ": " + target + ": cannot write"),
                std::string::npos)
          << r.err;
    }
    struct stat st;
    ASSERT_EQ(::stat(path("device").c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // Written anew for each program, so that the check at the end sees this program's own write
    // and not that of the one before.
    write_file(path("real.txt"), "old");
    // The target is relative, so it is looked up in the link's own folder. The link is removed at
    // the end of each round because symlink fails when the name exists.
    ASSERT_EQ(::symlink("real.txt", path("link.txt").c_str()), 0);
    EXPECT_EQ(run(program, "in.txt link.txt").status, 0);
    // lstat looks at the link itself; stat would follow it and report a regular file.
    ASSERT_EQ(::lstat(path("link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    EXPECT_NE(read_file(path("real.txt")), "old");
    ::unlink(path("link.txt").c_str());
  }
}

TEST_F(ConverterProgram, RefusesToOverwriteItsInput) {
  write_file(path("in.txt"), "kamalaa\n");
  // Both names lead to the same file but are spelled differently, so comparing the arguments as
  // text would not be enough to refuse this.
  Result r = run("scriptify", "in.txt ./in.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("./in.txt"), std::string::npos) << r.err;
  EXPECT_EQ(read_file(path("in.txt")), "kamalaa\n");
}

// Letters without a form are counted on standard error after the run;
// the status stays 0 unless --strict is given.
TEST_F(ConverterProgram, LettersNotConvertedAreReported) {
  // Columns count from 1: in "ka ba" the letter without a form begins at column 4, after k, a and
  // the space. "nduu" is four characters but one letter, so the total is 2.
  write_file(path("in.txt"), "ka ba\nnduu\n");
  struct Row {
    const char* program;
    const char* args;
    const char* output;
  };
  const Row rows[] = {{"scriptify", "in.txt out.txt", "out.txt"},
                      {"typeset", "in.txt out.tex", "out.tex"}};
  for (const Row& r : rows) {
    const std::string expected =
        std::string(r.program) +
        ": 2 letters not converted: line 1 column 4 'ba', line 2 column 1 'nduu'\n";
    Result plain = run(r.program, r.args);
    EXPECT_EQ(plain.status, 0) << r.program;
    EXPECT_EQ(plain.err, expected);
    // Kept to compare with the output of the --strict run, which may change the exit status but
    // not what is written.
    const std::string written = read_file(path(r.output));
    Result strict = run(r.program, std::string("--strict ") + r.args);
    EXPECT_EQ(strict.status, 1) << r.program;
    EXPECT_EQ(strict.err, expected);
    EXPECT_EQ(read_file(path(r.output)), written) << "the output is written all the same";
  }
  write_file(path("clean.txt"), "kamalaa\n");
  Result clean = run("scriptify", "--strict clean.txt out.txt");
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.err, "");

  Result u = run("tamil", "unicode in.txt");
  // `tamil unicode` can take several files, so its message names the file before the count. With
  // --jobs the output and the message must stay the same, and --strict must still turn the misses
  // into status 1.
  EXPECT_EQ(u.status, 0);
  EXPECT_EQ(u.err, "tamil unicode: in.txt: 2 letters not converted: line 1 column 4 'ba', "
                   "line 2 column 1 'nduu'\n");
  Result threads = run("tamil", "unicode --jobs 3 in.txt");
  EXPECT_EQ(threads.status, 0);
  EXPECT_EQ(threads.err, u.err);
  EXPECT_EQ(threads.out, u.out);
  EXPECT_EQ(run("tamil", "unicode --strict in.txt").status, 1);
  EXPECT_EQ(run("tamil", "unicode --jobs 2 --strict in.txt").status, 1);
  EXPECT_EQ(run("tamil", "unicode --strict clean.txt").status, 0);
}

// A large file among small ones: with --jobs it goes in pieces on threads
// rather than line by line, and everything written stays as one thread
// writes it, the letters not converted counted per file.
TEST_F(ConverterProgram, UnicodeJobsOverALargeFile) {
  std::string big;
  while (big.size() < (9u << 20)) big += "ndaan nangkaL vandtaan colliviTTeen\n";
  big += "12 ba kaa\nfa";
  write_file(path("big.txt"), big);
  write_file(path("small.txt"), "ka ba\n");
  // small.txt has a miss of its own and stands on both sides, so a count or line number carried
  // over from one file to the next would show in big.txt's message.
  const Result one = run("tamil", "unicode small.txt big.txt small.txt");
  EXPECT_EQ(one.status, 0);
  EXPECT_NE(one.err.find("big.txt: 2 letters not converted: line 262145 column 4 'ba'"),
            std::string::npos)
      << one.err;
  const Result threads = run("tamil", "unicode --jobs 3 small.txt big.txt small.txt");
  EXPECT_EQ(threads.status, 0);
  EXPECT_EQ(threads.err, one.err);
  // Compared inside EXPECT_TRUE, so that a difference does not print megabytes of text.
  EXPECT_TRUE(threads.out == one.out);
}

// file1 a pipe (read in pieces on several threads): the same file2 and the
// same letters reported as from the file itself.
TEST_F(ConverterProgram, InputFromAPipe) {
  std::string big;
  while (big.size() < (3u << 20)) big += "ndaan nangkaL vandtaan \\par colliviTTeen, 12\n";
  big += "12 ba kaa\nfa";
  write_file(path("big.txt"), big);
  for (const char* program : {"scriptify", "typeset"}) {
    SCOPED_TRACE(program);
    const Result file = run(program, "big.txt from-file");
    ASSERT_EQ(file.status, 0);
    EXPECT_NE(file.err.find("2 letters not converted: line 69907 column 4 'ba'"),
              std::string::npos)
        << file.err;
    // run() cannot be used here because it ends its command with </dev/null. The command writes to
    // the same stdout and stderr files as run(), whose results are already held in `file`.
    const std::string cmd = "cd '" + dir_ + "' && cat big.txt | '" + kBin + program +
                            "' /dev/stdin from-pipe >'" + path("stdout") + "' 2>'" +
                            path("stderr") + "'";
    // The status of a pipeline is that of its last command, here the converter and not cat.
    const int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    EXPECT_EQ(read_file(path("stderr")), file.err);
    EXPECT_TRUE(read_file(path("from-pipe")) == read_file(path("from-file")));
  }
}

// On a terminal the screen is cleared and the wait message, in Tamil
// letters for scriptify, stands at row 15, column 20.
std::string on_terminal(const std::string& program) {
  int master = -1;
  // forkpty makes a new terminal the child's standard input, output and error, so the program
  // finds itself on a screen. It gets no arguments and so prints its usage and ends without
  // waiting for input.
  pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string seen;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(master, buf, sizeof buf);
    // On Linux, reading the master side fails once the child has closed the terminal, so an error
    // here is the usual end of the output. Reading to that end before waitpid also keeps the child
    // from blocking on a full terminal buffer.
    if (n <= 0) break;
    seen.append(buf, static_cast<std::size_t>(n));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  return seen;
}

TEST(ConverterTerminal, ClearsScreenAndPlacesWaitMessage) {
  const std::string place = "\x1b[2J\x1b[15;20H";
  std::string s = on_terminal(kBin + "scriptify");
  // The terminal turns each line feed into CR LF, so the two line feeds that begin the usage text
  // arrive as "\r\n\r\n". Only the beginning is compared.
  EXPECT_TRUE(s.starts_with(place + tamil::glyphs_to_unicode(kScriptifyWait) + "\r\n\r\nUsage:"))
      << s;
  std::string t = on_terminal(kBin + "typeset");
  EXPECT_TRUE(t.starts_with(place + "Please wait!\r\n\r\nUsage:  typeset")) << t;
}

TEST_F(ConverterProgram, NoScreenControlWhenNotATerminal) {
  write_file(path("in.txt"), "ka");
  // run() sends the output to a file, where the ESC byte that starts each screen control must not
  // appear, neither in a conversion nor in a usage text.
  EXPECT_EQ(run("scriptify", "in.txt out.txt").out.find('\x1b'), std::string::npos);
  EXPECT_EQ(run("typeset", "").out.find('\x1b'), std::string::npos);
}

// tamil unicode: a filter over files or standard input.
TEST_F(ConverterProgram, TamilUnicodeFilter) {
  write_file(path("a.txt"), "kamalaa ba\n");
  write_file(path("b.txt"), "ks");
  Result files = run("tamil", "unicode a.txt b.txt");
  EXPECT_EQ(files.status, 0);
  // The files are joined with nothing between them, and b.txt adds no line feed because it has
  // none. The bytes EF BF BD are U+FFFD, the replacement character, which stands where "ba" has no
  // form.
  EXPECT_EQ(files.out, "கமலா \xEF\xBF\xBD\nக்ஸ்");
  Result piped = run("tamil", "unicode <a.txt");
  EXPECT_EQ(piped.out, "");  // the runner's own </dev/null comes last
  // Started through popen rather than run(), so that the program really reads a.txt on its
  // standard input, which "-" names.
  std::string cmd = "'" + kBin + "tamil' unicode - <'" + path("a.txt") + "'";
  std::FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[256];
  std::size_t n = std::fread(buf, 1, sizeof buf, p);
  EXPECT_EQ(::pclose(p), 0);
  EXPECT_EQ(std::string(buf, n), "கமலா \xEF\xBF\xBD\n");
  // The file before the missing one is still converted and written; the missing one is named on
  // standard error and makes the status 1.
  Result missing = run("tamil", "unicode a.txt missing.txt");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "கமலா \xEF\xBF\xBD\n");
  EXPECT_NE(missing.err.find("missing.txt"), std::string::npos);
  EXPECT_EQ(run("tamil", "unicode --bogus").status, 2);
  std::string full = "'" + kBin + "tamil' unicode '" + path("a.txt") + "' >/dev/full 2>/dev/null";
  // Every write to /dev/full fails, so a filter that ignored errors on its standard output would
  // end with 0 here.
  int raw = std::system(full.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
}

}  // namespace
