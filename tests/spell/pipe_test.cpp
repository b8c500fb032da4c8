#include "spell/pipe.h"

#include <gtest/gtest.h>

#include <string>

#include "base/files.h"
#include "spell_fixture.h"
#include "support/support.h"

namespace tamil::spell {
namespace {

struct PipeRun {
  explicit PipeRun(std::string personal_path, PipeOptions o = {})
      : checker(shipped_lexicon(), RuleSet::kOriginal),
        suggester(checker, nullptr),
        personal(std::move(personal_path)),
        pipe(checker, suggester, personal, o) {}
  std::string send(std::string_view line) {
    std::string out;
    EXPECT_TRUE(pipe.line(line, out).ok()) << line;
    return out;
  }
  Checker checker;
  Suggester suggester;
  PersonalDictionary personal;
  IspellPipe pipe;
};

TEST(Pipe, Banner) {
  EXPECT_EQ(ispell_banner().substr(0, 59),
            "@(#) International Ispell Version 3.2.06 (but really Tamil ");
  EXPECT_EQ(ispell_banner().back(), ')');
}

// A session: each line sent and exactly the reply it gets, in order.
TEST(Pipe, Transcript) {
  test::TempDir dir;
  PipeRun run(dir.file("personal.dic"), {false, 3});
  const struct {
    std::string in, out;
  } steps[] = {
      {"^அவன் வந்தான் வந்தாந்", "*\n*\n& வந்தாந் 3 14: வந்தான், வந்தா, வந்தாள்\n\n"},
      // Without the ^ the offsets start one earlier; romanized replies stay romanized.
      {"avan vandtaaN", "*\n& vandtaaN 3 5: vandtaan, vandtaa, vandtaaL\n\n"},
      // English and names are not flagged; numbers and punctuation are no words.
      {"^1998, the ARG1 Hello!", "*\n*\n*\n\n"},
      {"", "\n"},
      // Nothing near: "#".
      {"^kqxkqx ௐ", "*\n# ௐ 8\n\n"},
      // Commands answer nothing at all.
      {"*vandtaaN", ""},
      {"@நாடுகு", ""},
      {"^vandtaaN நாடுகு", "*\n*\n\n"},
      {"!", ""},
      {"^avan vandtaaNaa", "& vandtaaNaa 3 6: vandtaanaa, vandtaa, vandtaaLaa\n\n"},
      {"%", ""},
      {"`", ""},
      {"^avan", "* avan\n\n"},
      {"+", ""},
      {"-", ""},
      {"~tex", ""},
      {"$$cr ispell", ""},
  };
  for (const auto& s : steps) EXPECT_EQ(run.send(s.in), s.out) << s.in;
}

TEST(Pipe, ByteOffsets) {
  test::TempDir dir;
  PipeRun run(dir.file("p.dic"), {true, 1});
  EXPECT_EQ(run.send("^அவன் வந்தாந்"), "*\n& வந்தாந் 1 14: வந்தான்\n\n");
}

TEST(Pipe, PersonalDictionaryIsSavedOnHashOnly) {
  test::TempDir dir;
  const std::string path = dir.file("new/folder/personal.dic");
  {
    PipeRun run(path);
    run.send("*வந்தாந்");
    run.send("*vandtaaN");
    run.send("*vandtaaN");
    run.send("@avaLkaL");
    EXPECT_FALSE(base::exists(path)) << "nothing written before #";
    run.send("#");
    EXPECT_EQ(test::read_file(path), "வந்தாந்\nvandtaaN\n");
  }
  // The next session reads it; a word added in one script is known in the other.
  PipeRun next(path);
  ASSERT_TRUE(next.personal.load().ok());
  for (const std::string& w : next.personal.words()) next.checker.accept(w);
  EXPECT_EQ(next.send("^vandtaan வந்தாண்"), "*\n*\n\n");
}

TEST(Pipe, SaveFailureIsReported) {
  test::TempDir dir;
  test::write_file(dir.file("file"), "");
  PipeRun run(dir.file("file/personal.dic"));
  run.send("*avan");
  std::string out;
  base::Status s = run.pipe.line("#", out);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message().find("file"), std::string::npos) << s.message();
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace tamil::spell
