/*
 * Checks the option parser by turning what it yields into short strings that a table can compare.
 * parse() drives one OptionParser over kTable until next() gives nothing, and the table test sends
 * each argument list through it. The argv constructor and the help text are tested against the
 * same kTable, so a changed entry there shows up in several expectations.
 */
#include "base/options.h"

#include <gtest/gtest.h>

namespace tamil::base {
namespace {

constexpr int kDictId = 300;
constexpr Option kTable[] = {
    {'f', "format", "FORMAT", "output format"},
    {'q', "quiet", "", "say nothing"},
    {'v', "", "", "verbose"},
    {kDictId, "dict", "FILE", "the dictionary"},
    kHelpOption,
    kVersionOption,
};

// Items written compactly: "-f=X" an option with its argument, "q" an
// option without, "@x" an operand, "!message" an error.
std::vector<std::string> parse(std::vector<std::string> args) {
  OptionParser p(kTable, std::move(args));
  std::vector<std::string> got;
  while (std::optional<Parsed> a = p.next()) {
    switch (a->kind) {
      case Parsed::Kind::kOperand: got.push_back("@" + a->value); break;
      case Parsed::Kind::kError: got.push_back("!" + a->value); break;
      case Parsed::Kind::kOption: {
        // An id below 256 is shown as its letter and a larger one as a number, so --dict e becomes
        // "300=e". An empty value leaves no "=": "--format=" gives just "f".
        std::string id = a->id < 256 ? std::string(1, static_cast<char>(a->id))
                                     : std::to_string(a->id);
        got.push_back(a->value.empty() ? id : id + "=" + a->value);
      }
    }
  }
  return got;
}

struct Case {
  std::vector<std::string> args;
  std::vector<std::string> items;
};

TEST(OptionParser, Items) {
  // In a cluster, f takes what is left of the word ("-vfx" gives v, then f=x) or, with nothing
  // left, the next argument, even one that looks like an option.
  const Case kCases[] = {
      {{}, {}},
      {{"a", "-", "b"}, {"@a", "@-", "@b"}},
      {{"-f", "tsv", "x"}, {"f=tsv", "@x"}},
      {{"-ftsv"}, {"f=tsv"}},
      {{"--format", "tsv"}, {"f=tsv"}},
      {{"--format=tsv"}, {"f=tsv"}},
      {{"--format="}, {"f"}},
      {{"-qv", "-qf", "x"}, {"q", "v", "q", "f=x"}},
      {{"-vfx"}, {"v", "f=x"}},
      {{"--dict", "d.dat", "--dict=e"}, {"300=d.dat", "300=e"}},
      {{"--", "-q", "--help"}, {"@-q", "@--help"}},
      {{"x", "-q", "y"}, {"@x", "q", "@y"}},
      {{"-h", "--version"}, {"h", "256"}},
      {{"-x"}, {"!unknown option '-x'"}},
      {{"-qx", "a"}, {"q", "!unknown option '-x'", "@a"}},
      {{"--nope=1"}, {"!unknown option '--nope'"}},
      {{"--quiet=1"}, {"!option '--quiet' takes no argument"}},
      {{"-f"}, {"!option '-f' needs an argument"}},
      {{"--format"}, {"!option '--format' needs an argument"}},
      {{"-f", "--quiet"}, {"f=--quiet"}},
  };
  for (const Case& c : kCases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " " + a;
    EXPECT_EQ(parse(c.args), c.items) << shown;
  }
}

TEST(OptionParser, ArgvSkipsTheProgramName) {
  const char* argv[] = {"prog", "-q", "file"};
  OptionParser p(kTable, 3, argv);
  EXPECT_EQ(p.next()->id, 'q');
  EXPECT_EQ(p.next()->value, "file");
  EXPECT_FALSE(p.next());
}

TEST(OptionHelp, OneAlignedLinePerOption) {
  // The descriptions start two blanks after the widest entry, --format=FORMAT.
  EXPECT_EQ(option_help(kTable),
            "  -f, --format=FORMAT  output format\n"
            "  -q, --quiet          say nothing\n"
            "  -v                   verbose\n"
            "      --dict=FILE      the dictionary\n"
            "  -h, --help           show this help and exit\n"
            "      --version        show the version and exit\n");
}

TEST(Version, ComesFromTheBuild) {
  EXPECT_FALSE(version().empty());
  EXPECT_NE(version().find('.'), std::string_view::npos);
}

}  // namespace
}  // namespace tamil::base
