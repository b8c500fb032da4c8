// Runs the built `tamil` program's romanize, decode and toscript filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/support.h"

namespace {

using Result = tamil::test::RunResult;

// GoogleTest builds a new fixture for each test, so each one has its own temporary folder and file
// names can be reused between tests.
class ScriptCommands : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    return dir_.write(name, bytes);
  }

  // Runs `tamil ARGS` with `input` on standard input. ARGS are split at
  // blanks; quotes around a path are dropped (the paths hold no blanks).
  Result run(const std::string& args, const std::string& input = "") {
    std::vector<std::string> argv = {tamil::test::built_program("tamil")};
    std::istringstream words(args);
    for (std::string w; words >> w;) {
      // No shell runs here, so quotes would otherwise reach the program as part of the path. An
      // argument with a blank inside cannot be passed this way.
      std::erase(w, '\'');
      argv.push_back(w);
    }
    return tamil::test::run_program(argv, {.input = input});
  }

  tamil::test::TempDir dir_;
};

TEST_F(ScriptCommands, RomanizeStdinLineByLine) {
  // The three lines end in LF, in CR LF and in nothing, and each ending must come out unchanged,
  // as must the Latin letters, digits and comma.
  Result r = run("romanize", "நீங்கள் சொல்லிவிட்டேன்\nabc 12, ஸ்ரீ\r\nஅஃது");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "ndiingkaL colliviTTeen\nabc 12, sri\r\naqtu");
  EXPECT_EQ(r.err, "");
}

TEST_F(ScriptCommands, DecodeFilesInOrder) {
  const std::string a = write("a.txt", "\x97\x8D\n");
  const std::string b = write("b.txt", "\x89\x92 \x8A\x92\n");
  // The "-" stands for standard input, read in its place between the two files, so its line comes
  // out second.
  Result r = run("decode '" + a + "' - '" + b + "'", "\x90\x98\x8D\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "கா\nசொ\nஔ ஔ\n");
  // Byte 0x92 can be read in two ways. By default both pairs in b.txt give ஔ; scriptify reads only
  // 0x89 0x92 so and splits the other pair into ஓ and ள, while display joins only 0x8A 0x92. The
  // two calls also cover both ways of giving the option its value.
  EXPECT_EQ(run("decode --from scriptify '" + b + "'").out, "ஔ ஓள\n");
  EXPECT_EQ(run("decode --from=display '" + b + "'").out, "ஒள ஔ\n");
}

TEST_F(ScriptCommands, ToscriptWritesGlyphBytes) {
  // The input has an empty line and a last line without a line end; both must stay as they are.
  Result r = run("toscript", "paTittup\nndiingkaL\r\n\nkau");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\x9B\xE0\xAB\x96\xAC\n\xE3\x8F\xE4\x97\x8C\r\n\n\x90\x97\x92");
  EXPECT_EQ(r.err, "");
}

TEST_F(ScriptCommands, LineEndsStayAsTheyCame) {
  struct Case {
    const char* args;
    const char* input;
    const char* out;
  };
  // A CR with no LF after it must be kept, whether it ends the last line or, as in "ka\n\r", is
  // all there is of it.
  const Case kCases[] = {
      {"toscript", "ka\r\nkaa\r", "\x97\r\n\x97\x8D\r"},  // cut after the last CR
      {"toscript", "ka\r", "\x97\r"},
      {"toscript", "ka\n\r", "\x97\n\r"},
      {"romanize", "கா\r", "kaa\r"},
      {"decode", "\x97\x8D\r", "கா\r"},
  };
  for (const Case& c : kCases) {
    Result r = run(c.args, c.input);
    EXPECT_EQ(r.status, 0) << c.args << " " << c.input << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args << " " << c.input;
  }
}

TEST_F(ScriptCommands, ToscriptRefusedLinesAreReportedAndLeftEmpty) {
  const std::string f = write("words.txt", "ka\nka1\nLuu\nkaa\n");
  Result r = run("toscript '" + f + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\x97\n\n\n\x97\x8D\n");
  EXPECT_NE(r.err.find(f + ":2:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(f + ":3:"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(":1:"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(":4:"), std::string::npos) << r.err;
}

TEST_F(ScriptCommands, RoundTripThroughThePrograms) {
  // Each program reads what the one before it wrote, so a letter lost at any step shows in the
  // last comparison. The glyph bytes have to be read back with --from display here.
  Result roman = run("romanize", "வெளிநாட்டு கௌரவம் உள்ளது\n");
  Result glyphs = run("toscript", roman.out);
  Result back = run("decode --from display", glyphs.out);
  EXPECT_EQ(back.out, "வெளிநாட்டு கௌரவம் உள்ளது\n");
}

TEST_F(ScriptCommands, UnreadableFileGoesOnWithTheOthers) {
  const std::string ok = write("ok.txt", "ka\n");
  // The missing file comes first, so "ka" in the output proves that the run went on after the
  // failure; the status still records it.
  Result r = run("romanize '" + dir_.file("missing.txt") + "' '" + ok + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "ka\n");
  EXPECT_NE(r.err.find("missing.txt"), std::string::npos) << r.err;
  // A directory can be opened for reading on Linux, but reading from it fails, which is a
  // different error from a missing file.
  Result d = run("decode '" + dir_.path() + "'");  // a directory
  EXPECT_EQ(d.status, 1);
  EXPECT_NE(d.err.find(dir_.path()), std::string::npos) << d.err;
}

TEST_F(ScriptCommands, UsageAndHelp) {
  struct Case {
    const char* args;
    int status;
  };
  const Case kCases[] = {
      {"romanize --help", 0}, {"decode --help", 0},      {"toscript --help", 0},
      {"romanize --bogus", 2}, {"toscript -x", 2},       {"decode --from", 2},
      {"decode --from latin", 2},
  };
  for (const Case& c : kCases) {
    Result r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    if (c.status == 0) {
      // With a start position of 0, rfind can match only at the very beginning, so the help must
      // open with the usage line.
      EXPECT_EQ(r.out.rfind("usage: tamil ", 0), 0u) << c.args;
    } else {
      // After a wrong option the usage goes to standard error alone, so a program reading the
      // output gets none of it.
      EXPECT_EQ(r.out, "") << c.args;
      EXPECT_NE(r.err.find("usage: tamil "), std::string::npos) << c.args;
    }
  }
  // Only toscript refuses lines; the help of each says what status 1 means.
  const std::pair<const char*, const char*> kStatusLines[] = {
      {"romanize --help", "exit status: 0 success, 1 unreadable or UTF-16 file or failed output"},
      {"decode --help", "exit status: 0 success, 1 unreadable file or failed output"},
      {"toscript --help", "exit status: 0 success, 1 unreadable file, refused line or failed"},
  };
  for (const auto& [args, status_line] : kStatusLines) {
    Result r = run(args);
    EXPECT_NE(r.out.find(status_line), std::string::npos) << args << "\n" << r.out;
  }
  // "--" ends the options: a file named like one.
  EXPECT_EQ(run("romanize -- --help").status, 1);
}

}  // namespace
