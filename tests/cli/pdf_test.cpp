// tamil pdf: romanized text to a PDF whose text is the Tamil of the input.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/support.h"

namespace tamil::test {
namespace {

// Words separated by single blanks: line breaks differ between the PDF
// and the text.
std::string words(const std::string& text) {
  // Extraction with >> skips whitespace of every kind, so line ends, runs of blanks and the form
  // feed pdftotext puts after a page all come down to one blank: "a\n\n b\f" gives "a b".
  std::istringstream in(text);
  std::string out;
  for (std::string w; in >> w;) out += (out.empty() ? "" : " ") + w;
  return out;
}

const std::string kTamil = built_program("tamil");

// Options for running in `cwd` with `env` added.
RunOptions in(const std::string& cwd, std::vector<std::string> env = {}) {
  RunOptions o;
  o.cwd = cwd;
  o.env = std::move(env);
  return o;
}

// The PDF is checked against the output of `tamil unicode` on the same file, and that output
// against a literal, so an error the two commands share still fails the test.
TEST(TamilPdf, WritesThePdfOfTheInput) {
  TempDir dir;
  dir.write("notes.txt", "vaNakkam! ndaan tamizh paTikkiReen.\nkaz aa, 1998.\n");
  // From another folder, with the default output name.
  RunResult r = run_program({kTamil, "pdf", dir.file("notes.txt")}, in("/"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "") << "XeLaTeX's chatter (the LaTeX 2.09 notice) stays in its log";
  RunResult text = run_program({"/usr/bin/pdftotext", "-enc", "UTF-8", dir.file("notes.pdf"), "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  RunResult unicode = run_program({kTamil, "unicode", dir.file("notes.txt")});
  // The page number stands at the foot.
  EXPECT_EQ(words(text.out), words(unicode.out) + " 1");
  EXPECT_EQ(words(unicode.out), "வணக்கம்! நான் தமிழ் படிக்கிறேன். கழ் ஆ, 1998.");
}

TEST(TamilPdf, NamedOutputAndReportedLetters) {
  TempDir dir;
  dir.write("in.txt", "ka ba\n");
  // The old content shows that an existing output file is replaced: "old" left in place would fail
  // the %PDF check.
  dir.write("out.pdf", "old");
  RunResult r = run_program({kTamil, "pdf", "in.txt", "out.pdf"}, in(dir.path()));
  EXPECT_EQ(r.status, 0);
  // Columns count from 1: in "ka ba" the b is the fourth character. The letter is only reported
  // and the status stays 0; --strict turns the same input into status 1.
  EXPECT_EQ(r.err, "tamil pdf: in.txt: 1 letter not converted: line 1 column 4 'ba'\n");
  EXPECT_TRUE(dir.read("out.pdf").starts_with("%PDF"));
  EXPECT_EQ(run_program({kTamil, "pdf", "--strict", "in.txt", "out.pdf"}, in(dir.path())).status,
            1);
}

TEST(TamilPdf, Failures) {
  TempDir dir;
  dir.write("in.txt", "ka\n");
  dir.write("empty.txt", "");
  dir.write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  struct Row {
    std::vector<std::string> args;
    std::vector<std::string> env;
    int status;
    std::string message;
  };
  // Status 2 stands for a wrong command line, 1 for a run that failed. PATH set to the temporary
  // folder hides xelatex, and a font configuration that lists no folders hides the fonts. Each
  // message is looked for anywhere in standard error, so a row may give just a part of it.
  const Row rows[] = {
      {{"pdf"}, {}, 2, "tamil pdf: give one input file"},
      {{"pdf", "a", "b", "c"}, {}, 2, "tamil pdf: give one input file"},
      {{"pdf", "--bogus", "in.txt"}, {}, 2, "unknown option '--bogus'"},
      {{"pdf", "missing.txt"}, {}, 1, "tamil pdf: missing.txt: cannot open: No such file"},
      {{"pdf", "empty.txt"}, {}, 1, "tamil pdf: empty.txt: nothing to print"},
      {{"pdf", "in.txt", "in.txt"}, {}, 1, "tamil pdf: in.txt: cannot write: it is the input file"},
      {{"pdf", "in.txt"}, {"PATH=" + dir.path()}, 1,
       "tamil pdf: xelatex not found: install it with apt-get install texlive-xetex "
       "fonts-lohit-taml"},
      {{"pdf", "in.txt"}, {"FONTCONFIG_FILE=" + dir.file("fonts.conf")}, 1,
       "tamil pdf: no Tamil font (Lohit Tamil) found: install it with apt-get install "
       "texlive-xetex fonts-lohit-taml"},
      {{"pdf", "in.txt", "no/such/folder/out.pdf"}, {}, 1, "no/such/folder/out.pdf"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> argv = {kTamil};
    argv.insert(argv.end(), row.args.begin(), row.args.end());
    RunResult r = run_program(argv, in(dir.path(), row.env));
    EXPECT_EQ(r.status, row.status) << row.message;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
  }
  // One row names in.txt as both input and output; the refusal must come before anything is
  // written to it.
  EXPECT_EQ(dir.read("in.txt"), "ka\n");
}

// A document XeLaTeX cannot set: the message names the log, which holds
// XeLaTeX's account of the error.
TEST(TamilPdf, FailedRunNamesItsLog) {
  TempDir dir;
  dir.write("in.txt", "\\undefinedcommand ka\n");
  RunResult r = run_program({kTamil, "pdf", "in.txt"}, in(dir.path()));
  EXPECT_EQ(r.status, 1);
  const std::size_t at = r.err.find("its log is ");
  // This has to stop the test: with npos, at + 11 would wrap round to 10 and the code below would
  // take some other text for the path.
  ASSERT_NE(at, std::string::npos) << r.err;
  // "its log is " is 11 characters long; the path runs from there to the end of the message.
  std::string log = r.err.substr(at + 11);
  log.pop_back();  // the line end
  EXPECT_NE(read_file(log).find("Undefined control sequence"), std::string::npos);
  // A failed run must leave no PDF behind; /bin/test -e gives status 0 only if the file exists.
  EXPECT_FALSE(run_program({"/bin/test", "-e", dir.file("in.pdf")}).status == 0);
  // The log outlives the run, so the test removes the folder that holds it: everything before the
  // last slash of its path.
  run_program({"/bin/rm", "-rf", log.substr(0, log.rfind('/'))});
}

}  // namespace
}  // namespace tamil::test
