// End to end: typeset, then XeLaTeX with data/vondrel.tex, then pdftotext;
// the text of the PDF is the Unicode Tamil that `tamil unicode` writes.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

int shell(const std::string& cmd) {
  int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Words separated by single blanks: line breaks differ between the PDF
// and the text.
std::string words(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string w; in >> w;) out += (out.empty() ? "" : " ") + w;
  return out;
}

// Every consonant with every vowel it has a form for, the long vowels
// written with capitals, the diphthong spellings, ligatures, pure
// consonants, independent vowels, digits, punctuation, and a TeX command
// at a line end.
std::string sample_text() {
  const std::vector<std::string> consonants = {"k", "c", "T", "t", "p", "m", "y", "r",
                                               "l", "v", "zh", "R", "L", "N", "n", "nd",
                                               "ng", "nj", "j", "sh", "s", "h"};
  const std::vector<std::string> vowels = {"a", "aa", "i", "ii", "u", "uu",
                                           "e", "ee", "ai", "o", "oo", "au"};
  std::string text;
  for (const std::string& c : consonants) {
    for (const std::string& v : vowels) {
      if (c == "nj" && (v == "u" || v == "uu")) continue;
      if (c == "nd" && v == "uu") continue;
      text += c + v + " ";
    }
    text += c + "A " + c + "E, " + c + "ei " + c + "oi " + c + "ow.\n";
  }
  text +=
      "TI Ti Tii di dii DI ga wu ksha xi xaa sri q ah.\n"
      "a aa i ii u uu e ee ai o oo au aw A I U E O; 1998 12.5 (3) - 7!\n"
      "ak ic uT ut ep em ay or il av azh aR aL aN an and ang anj aj ash as.\\par\n"
      "ndaan nangkaL vandtaan colliviTTeen paTittup ndiingkaL kamalaa ksa sra.\n";
  return text;
}

TEST(LatexEndToEnd, PdfTextEqualsUnicodeOutput) {
  ASSERT_EQ(shell("command -v xelatex >/dev/null && command -v pdftotext >/dev/null"), 0)
      << "needs xelatex and pdftotext (packages texlive-xetex, poppler-utils)";
  char tmpl[] = "/tmp/tools_latex_XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const std::string bin = std::string(TAMIL_BINARY_DIR) + "/bin/";
  const std::string data = std::string(TAMIL_SOURCE_DIR) + "/data";
  {
    std::ofstream f(dir + "/sample.txt", std::ios::binary);
    f << sample_text();
  }
  const std::string cd = "cd '" + dir + "' && ";
  ASSERT_EQ(shell(cd + "'" + bin + "typeset' sample.txt sample.tex >/dev/null"), 0);
  ASSERT_EQ(shell(cd + "TEXINPUTS='" + data + ":' xelatex -interaction=nonstopmode " +
                  "-halt-on-error sample.tex >xelatex.out 2>&1"),
            0)
      << read_file(dir + "/xelatex.out");
  ASSERT_EQ(shell(cd + "pdftotext -enc UTF-8 sample.pdf sample.pdf.txt"), 0);
  ASSERT_EQ(shell(cd + "'" + bin + "tamil' unicode sample.txt >sample.utf8"), 0);

  std::string expected = read_file(dir + "/sample.utf8");
  // The TeX command is copied into the text but is not printed.
  expected.replace(expected.find("\\par"), 4, "");
  std::string pdf = words(read_file(dir + "/sample.pdf.txt"));
  // One page, with its number at the foot.
  ASSERT_TRUE(pdf.ends_with(" 1")) << pdf;
  pdf.resize(pdf.size() - 2);
  EXPECT_EQ(pdf, words(expected));
  EXPECT_GT(std::count(pdf.begin(), pdf.end(), ' '), 300);
  shell("rm -rf '" + dir + "'");
}

}  // namespace
