// data/vondrel.tex: generated from the writers' tables, and defining every
// macro that a typeset document can contain.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tools/typeset_writer.h"

namespace tamil::tools {
namespace {

const std::string kMacroFile = std::string(TAMIL_SOURCE_DIR) + "/data/vondrel.tex";

// Binary mode keeps line endings as they are, so the comparison of two files is byte for byte.
std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(VondrelTex, CommittedFileIsCurrent) {
  const std::string fresh = std::string(TAMIL_BINARY_DIR) + "/vondrel_fresh.tex";
  // The single quotes keep a path with blanks in it as one shell argument.
  std::string cmd = "'";
  cmd.append(TAMIL_BINARY_DIR).append("/bin/make_vondrel' '").append(fresh).append("'");
  int raw = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code, so it is unpacked first; a failed run
  // stops the test before the comparison.
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files whole.
  EXPECT_TRUE(read_file(fresh) == read_file(kMacroFile))
      << "data/vondrel.tex is stale: build the target vondrel_tex and commit it";
}

// Names defined with \def\NAME{ in the macro file.
std::set<std::string> defined_names() {
  std::set<std::string> names;
  std::istringstream lines(read_file(kMacroFile));
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("\\def\\")) continue;
    // The search starts at 5, just past "\def\", and stops at a parameter or the body:
    // "\def\ab#1{" gives "ab".
    std::size_t end = line.find_first_of("{#", 5);
    if (end != std::string::npos) names.insert(line.substr(5, end - 5));
  }
  return names;
}

// Control words and symbols in `tex`.
std::set<std::string> used_names(const std::string& tex) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < tex.size(); ++i) {
    if (tex[i] != '\\' || i + 1 == tex.size()) continue;
    std::size_t j = i + 1;
    while (j < tex.size() && ((tex[j] >= 'a' && tex[j] <= 'z') || (tex[j] >= 'A' && tex[j] <= 'Z')))
      ++j;
    // In "\ab\,c" the first name is "ab"; at the second backslash no letter follows, so the one
    // character "," is the name.
    if (j == i + 1) ++j;  // a control symbol
    names.insert(tex.substr(i + 1, j - i - 1));
    // The loop's ++i then lands on j, so the second backslash of "\\" does not start another name.
    i = j - 1;
  }
  return names;
}

TEST(VondrelTex, DefinesEveryMacroTheWriterCanWrite) {
  std::string tex;
  const FormTable& forms = TypesetWriter::forms();
  for (const auto& row : forms.consonant)
    for (const Form& f : row) tex += f.text();
  for (const Form& f : forms.independent) tex += f.text();
  const std::set<std::string> defined = defined_names();
  // These two are looked up by name, whether or not a form's text uses them.
  EXPECT_TRUE(defined.count("tmlb") && defined.count("etam"));
  for (const std::string& name : used_names(tex)) {
    if (name == " ") continue;  // TeX's control space
    EXPECT_TRUE(defined.count(name)) << "\\" << name << " is not defined";
  }
}

}  // namespace
}  // namespace tamil::tools
