// The speller's main loop on the in-memory screen. A run whose scripted
// keys run out ends as by "q" and leaves the screen as it was at that
// moment, which lets a test look at a window while it waits for input.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "script/codepage.h"
#include "script/thamizh.h"
#include "speller_fixture.h"

namespace tamil::speller {
namespace {

// The leading newline leaves row 0 of the closing window empty, so the text starts on row 1 and
// its last line falls on row 17. There is no newline at the end: the sentence about error.bak is
// added after "\n\n" and so lands on row 19.
constexpr char kClosingText[] =
    "\nDone checking words.  Now you can enter the following commands:\n\n"
    "C:>correct yourfile.txt > yourfile.doc.\n\n"
    "This may take some time if your file is big.\n\n"
    "yourfile.doc is the corrected version.\n\n"
    "C:>scriptify yourfile.doc yourfile.tam (NB: There is no >)\n\n"
    "You can read yourfile.tam in any text editor in Tamil script.\n\n"
    "C:>typeset yourfile.doc yourfile.tex\n\n"
    "You need to process yourfile.tex using LaTeX to get .ps file.\n\n"
    "You can also get help by running the program guide.exe";

// With no keys at all the run stops at its first wait, the help window, with the three main
// windows already behind it.
TEST_F(SpellerTest, StartsWithTheHelpWindowOverThreeWindows) {
  RunResult r = run("");
  EXPECT_EQ(r.ending, Ending::kEndOfInput);
  EXPECT_EQ(screen_->window_count(), 4);
  EXPECT_EQ(screen_->current_window(), 4);
  EXPECT_EQ(screen_->window_row(4, 1), "            TAMIL SPELL CHECKER.");
  EXPECT_EQ(screen_->window_row(4, 2), "");
  EXPECT_EQ(screen_->window_row(4, 3), "             Some useful keys.");
  EXPECT_EQ(screen_->window_row(4, 5), "  Press d <RETURN> to build dictionary.");
  EXPECT_EQ(screen_->window_row(4, 7), "  Press q <RETURN> to quit.");
  EXPECT_EQ(screen_->window_row(4, 8), "");
  EXPECT_EQ(screen_->window_row(4, 9), "You must have run GLYPHS.COM first for Tamil letters.");
  EXPECT_EQ(screen_->window_row(4, 10), "Press any key to continue.");
  // The frame is 60 cells wide: 58 between the corners, less 9 for the title, leaves 49 dashes,
  // and the odd one goes to the right.
  EXPECT_EQ(screen_->row(5).substr(10, 60),
            "+" + std::string(24, '-') + "Help Menu" + std::string(25, '-') + "+");
  EXPECT_EQ(screen_->attribute(5, 10), 0x80);
  // Rows 0, 8 and 16 are the top borders of windows 1, 2 and 3. The cell at row 1, column 1 is
  // inside window 1 and has the text attribute instead.
  EXPECT_EQ(screen_->attribute(0, 0), 0x70);
  EXPECT_EQ(screen_->attribute(8, 0), 0x70);
  EXPECT_EQ(screen_->attribute(16, 0), 0x70);
  EXPECT_EQ(screen_->attribute(1, 1), 0x1B);
}

TEST_F(SpellerTest, WordListDialogueText) {
  // The single blank closes the help window. The file dialogue then uses window number 4 again.
  RunResult r = run(" ");
  EXPECT_EQ(r.ending, Ending::kEndOfInput);
  EXPECT_NE(screen_->row(0).find("INPUT FILE.  Press q to quit."), std::string::npos);
  EXPECT_EQ(screen_->window_row(4, 0),
            "Enter the name of your input file that contains the list of words.");
  EXPECT_EQ(screen_->window_row(4, 2),
            "Example: myfile.dat (cf. File name and extensions can be anything).");
  EXPECT_EQ(screen_->window_row(4, 4), "If you haven't prepared the data file using the command");
  EXPECT_EQ(screen_->window_row(4, 8), "C:>correct sample.txt>sample.doc.");
  EXPECT_EQ(screen_->window_row(4, 11), "Input file:>");
  EXPECT_EQ(screen_->cursor_row(), 11);
  // The prompt "Input file:>" has 12 characters and a blank follows it, so typing starts at column
  // 13. The row compared above shows no trailing blank.
  EXPECT_EQ(screen_->cursor_column(), 13);
}

// The list mixes CR LF, LF and a last line without a line end. kaNkaL and vandtaan are not roots
// in the dictionary but forms that the analyser accepts. Since no keys follow the list name, any
// question would end the run as kEndOfInput instead of kDone.
TEST_F(SpellerTest, AllKnownListAsksNothing) {
  RunResult r = check("kaN\r\nmaram\nkaNkaL\nvandtaan", "");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("error.dat"), "");
  EXPECT_TRUE(store_->misspel.empty());
  EXPECT_EQ(r.closing_text, kClosingText);
  // Windows 1 and 2 stay under the closing screen; window 3 is gone.
  EXPECT_EQ(screen_->window_count(), 3);
  EXPECT_EQ(screen_->current_window(), 4);
  EXPECT_EQ(screen_->window_row(4, 0), "");
  EXPECT_EQ(screen_->window_row(4, 1),
            "Done checking words.  Now you can enter the following commands:");
  EXPECT_EQ(screen_->window_row(4, 3), "C:>correct yourfile.txt > yourfile.doc.");
  EXPECT_EQ(screen_->window_row(4, 17), "You can also get help by running the program guide.exe");
  EXPECT_EQ(screen_->attribute(0, 0), 0x80);
}

// A run keeps the answers of the run before in error.bak, even when it is
// left at once, and names that file on its closing screen.
TEST_F(SpellerTest, AnswersOfTheRunBeforeAreKept) {
  put("error.dat", "old,answers\r\n");
  // Naming a usable list moves the old answers to error.bak and starts error.dat empty, even
  // though this list raises no question.
  RunResult r = check("kaN\n", "");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("error.dat"), "");
  EXPECT_EQ(slurp("error.bak"), "old,answers\r\n");
  EXPECT_EQ(r.closing_text,
            std::string(kClosingText) + "\n\nThe answers of the run before are kept in error.bak.");
  EXPECT_EQ(screen_->window_row(4, 19), "The answers of the run before are kept in error.bak.");

  put("error.dat", "paaku,paakku\r\n");
  // Leaving at the first question gives no answer, so error.dat ends up empty here. That sets up
  // the next run, which has nothing to back up and must leave error.bak alone.
  r = check("paaku\n", "q\n");
  EXPECT_EQ(r.ending, Ending::kQuit);
  EXPECT_EQ(slurp("error.bak"), "paaku,paakku\r\n");
  // An empty error file replaces no backup.
  r = check("kaN\n", "");
  EXPECT_EQ(slurp("error.bak"), "paaku,paakku\r\n");
  // With no backup made in this run, the closing text does not mention error.bak.
  EXPECT_EQ(r.closing_text, kClosingText);
}

// When the answers before cannot be kept, they are not emptied either.
TEST_F(SpellerTest, ErrorFileStaysWhenItsBackupCannotBeWritten) {
  put("error.dat", "old,answers\r\n");
  // A directory under the backup's name makes writing the backup fail.
  std::filesystem::create_directory("error.bak");
  RunResult r = check("paaku\n", "");
  // The run stops at the message, before the question about paaku. The old answers are still in
  // error.dat, so the backup has to succeed before that file is emptied.
  EXPECT_EQ(r.ending, Ending::kEndOfInput);
  EXPECT_NE(screen_->dump().find("error.bak"), std::string::npos) << screen_->dump();
  EXPECT_EQ(slurp("error.dat"), "old,answers\r\n");
}

// Two spellers in one folder: the second is refused while the first has
// error.dat, and nothing of the first's is touched.
TEST_F(SpellerTest, SecondSpellerInTheFolderIsRefused) {
  put("error.dat", "first,run\r\n");
  // An flock lock belongs to the open file description, so a lock held through this descriptor
  // shuts out the speller's own open of the file, even within one process. The test can thus play
  // the first speller itself.
  const int fd = ::open("error.dat", O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  RunResult r = check("paaku\n", "");
  EXPECT_EQ(r.ending, Ending::kEndOfInput);
  EXPECT_NE(screen_->dump().find("error.dat: cannot use: another speller is writing its"),
            std::string::npos)
      << screen_->dump();
  EXPECT_EQ(slurp("error.dat"), "first,run\r\n");
  // The refusal comes before the backup step as well, or the second speller would already have
  // copied the first one's answers.
  EXPECT_FALSE(std::filesystem::exists("error.bak"));
  ::close(fd);
  // Closing the descriptor released the lock, so the same list now runs to its end.
  r = check("paaku\n", "\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("error.dat"), "paaku,paaku\r\n");
}

// The question shows suggestions on its free row; the answer is typed
// where it always was and taken as typed.
TEST_F(SpellerTest, QuestionShowsSuggestions) {
  RunResult r = check("vandtaaN\n", "");
  EXPECT_EQ(r.ending, Ending::kEndOfInput);
  // "Suggestions: vandtaan, " is 23 characters. Only the first suggestion is fixed by the test;
  // the comma shows that at least one more follows.
  EXPECT_EQ(screen_->window_row(3, 6).substr(0, 23), "Suggestions: vandtaan, ");
  // The answer row stays empty: a suggestion is shown but not filled in.
  EXPECT_EQ(screen_->window_row(3, 4), "");
  EXPECT_EQ(screen_->cursor_row(), 4);
  EXPECT_EQ(screen_->cursor_column(), 0);
  // Enter still means "keep the word", not "take the first suggestion".
  r = check("vandtaaN\n", "\n");
  EXPECT_EQ(slurp("error.dat"), "vandtaaN,vandtaaN\r\n");
  // A word with nothing near it leaves the row empty.
  r = check("cuTaa\n", "");
  EXPECT_EQ(screen_->window_row(3, 6), "");
}

// kaN passes without a question, so the windows must show paaku, the second word of the list.
TEST_F(SpellerTest, AskedWordIsShownInBothScripts) {
  RunResult r = check("kaN\npaaku\n", "");
  EXPECT_EQ(r.ending, Ending::kEndOfInput);
  ASSERT_EQ(codepage::kSpellerLegend.size(), 76u);
  EXPECT_EQ(screen_->window_row(2, 0), codepage::kSpellerLegend);
  EXPECT_EQ(screen_->window_row(2, 1), "");
  // The expected text comes from toscript itself, so the test checks that the window shows its
  // result after ten blanks, not how single letters are converted.
  EXPECT_EQ(screen_->window_row(2, 3), std::string(10, ' ') + *toscript("paaku"));
  EXPECT_EQ(screen_->window_row(1, 3), "          paaku");
  EXPECT_NE(screen_->row(0).find("-TAMIL SPELL CHECKER-"), std::string::npos);
  EXPECT_NE(screen_->row(8).find("-TAMIL OUTPUT-"), std::string::npos);
  EXPECT_NE(
      screen_->row(16).find("-ENTER THE CORRECT WORD OR PRESS ENTER TO IGNORE. Press q to quit.-"),
      std::string::npos);
  EXPECT_EQ(screen_->current_window(), 3);
  EXPECT_EQ(screen_->window_row(3, 0),
            "The above word is either misspelled or it is unaccountable by this");
  EXPECT_EQ(screen_->window_row(3, 1),
            "program, which may be either due to non-availability of the root form");
  EXPECT_EQ(screen_->window_row(3, 2),
            "of this word in words.dat or the morphological rule concerned is yet");
  EXPECT_EQ(screen_->window_row(3, 3),
            "to be coded. ENTER THE CORRECT WORD OR PRESS <ENTER> TO IGNORE IT.");
  EXPECT_EQ(screen_->cursor_row(), 4);
}

// An answer is recorded twice, as a line in error.dat and as an entry in the store's misspel list.
// A kept word is stored as its own replacement.
TEST_F(SpellerTest, EnterKeepsTheWord) {
  RunResult r = check("paaku\n", "\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("error.dat"), "paaku,paaku\r\n");
  ASSERT_EQ(store_->misspel.size(), 1u);
  EXPECT_EQ(store_->misspel[0].word, "paaku");
  EXPECT_EQ(store_->misspel[0].replacement, "paaku");
}

TEST_F(SpellerTest, AnswersAreTakenAsTypedAndOnlyWholeLinesAreCommands) {
  // Only the exact line "q" would quit. "Q", " q" and "q " each become the replacement for the
  // word asked about, and the blanks at either end and inside "paakku  x" are kept.
  RunResult r = check("paaku\nkuTTai\ncuTaa\nciRu\n", "Q\n q\nq \npaakku  x\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("error.dat"), "paaku,Q\r\nkuTTai, q\r\ncuTaa,q \r\nciRu,paakku  x\r\n");
}

// An answer or a root typed in Unicode Tamil is kept romanized, as the
// word list and words.dat are; a Tamil letter that romanizes to "q" is an
// answer, not the quit command.
TEST_F(SpellerTest, TamilTypedInUnicodeIsKeptRomanized) {
  put("list.dat", "paaku\nkuTTai\ncuTaa\n");
  load();
  // The screen is set up by hand because run_loaded() passes its keys to type() alone, and here
  // plain keys and Unicode text alternate.
  screen_ = std::make_unique<MemoryScreen>();
  screen_->type(" list.dat\n");
  // Two answers: the first is stored as paakku for paaku, the second is the single letter that
  // becomes "q" for kuTTai. The run goes on to cuTaa, so the command test must look at what was
  // typed and not at its romanized form.
  screen_->type_unicode("\u0baa\u0bbe\u0b95\u0bcd\u0b95\u0bc1\n\u0b83\n");
  screen_->type("d\n");
  screen_->type_unicode("\u0b9a\u0bc1\u0b9f\u0bbe\n");
  // The category ends the builder, as an adjective has no third question, and the last Enter keeps
  // cuTaa.
  screen_->type("adj\n\n");
  RunResult r = run_speller(*screen_, *store_);
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("error.dat"), "paaku,paakku\r\nkuTTai,q\r\ncuTaa,cuTaa\r\n");
  EXPECT_EQ(slurp("words.dat"), std::string(kDictionary) + "word(\"cuTaa\",\"adj\",\"\")\r\n");
}

// A termination typed in Unicode Tamil is taken romanized too, not dropped.
TEST_F(SpellerTest, TerminationTypedInUnicodeIsKeptRomanized) {
  put("list.dat", "paaku\n");
  load();
  screen_ = std::make_unique<MemoryScreen>();
  // The answers up to the category are plain keys; only the termination after them is typed in
  // Tamil.
  screen_->type(" list.dat\nd\nmeeTican\nnoun\n");
  screen_->type_unicode("\u0b86\u0ba9\u0bcd\n");  // aan
  screen_->type("\n");
  RunResult r = run_speller(*screen_, *store_);
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("words.dat"),
            std::string(kDictionary) + "word(\"meeTican\",\"noun\",\"aan\")\r\n");
}

// Tamil words of a word list written in Unicode.
const std::string kKaNkaL = "\u0b95\u0ba3\u0bcd\u0b95\u0bb3\u0bcd";  // known: kaN plural
const std::string kPaaku = "\u0baa\u0bbe\u0b95\u0bc1";               // unknown
const std::string kPaakku = "\u0baa\u0bbe\u0b95\u0bcd\u0b95\u0bc1";

// Runs the speller on `list` with keys typed as a UTF-8 terminal sends them.
class UnicodeListTest : public SpellerTest {
 protected:
  // Works like check(), except that the answers go through type_unicode(). The list name is typed
  // as plain keys before them.
  RunResult check_typed(const std::string& list, const std::string& keys) {
    put("list.dat", list);
    load();
    screen_ = std::make_unique<MemoryScreen>();
    screen_->type(" list.dat\n");
    screen_->type_unicode(keys);
    return run_speller(*screen_, *store_);
  }
};

// A Unicode line is analysed romanized and written to error.dat as it stands
// in the list. The answer keeps the writing of the word it replaces: Tamil
// typed for a Unicode word stays Unicode, for a romanized word it is
// romanized.
TEST_F(UnicodeListTest, WordsAreCheckedRomanizedAndWrittenAsListed) {
  // An empty `errors` means that the line passes without a question. Such a case also has no keys,
  // so an unexpected question would show as kEndOfInput.
  struct Case {
    std::string list;
    std::string keys;
    std::string errors;
    const char* why;
  } cases[] = {
      {kKaNkaL + "\n" + kPaaku + "\n", "\n", kPaaku + "," + kPaaku + "\r\n",
       "known word passes, Enter keeps the unknown one"},
      {kPaaku + "\r\n", kPaakku + "\n", kPaaku + "," + kPaakku + "\r\n", "Tamil answer in Unicode"},
      {kPaaku + "\n", "paakku\n", kPaaku + ",paakku\r\n", "romanized answer as typed"},
      {"paaku\n", kPaakku + "\n", "paaku,paakku\r\n", "romanized word, answer romanized"},
      {"\xEF\xBB\xBF" + kKaNkaL + "\n" + kPaaku + "\n", "\n", kPaaku + "," + kPaaku + "\r\n",
       "a UTF-8 signature before the first word"},
      {kPaaku + " " + kPaaku + "\n", "", "", "two unknown words: two analyses"},
      {kPaaku + "1\n", "", "", "a digit has no Tamil form"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    RunResult r = check_typed(c.list, c.keys);
    EXPECT_EQ(r.ending, Ending::kDone);
    EXPECT_EQ(slurp("error.dat"), c.errors);
    // Together with kDone this fixes the number of questions: too many would run out of keys, too
    // few would leave some unread.
    EXPECT_EQ(screen_->pending_keys(), 0u);
  }
}

// The known first word passes, and the run stops at kPaaku. Window 1 shows the romanized form that
// is analysed and window 2 the Tamil form, just as for a word listed in romanized writing.
TEST_F(UnicodeListTest, UnknownWordIsShownRomanizedAndInTamil) {
  RunResult r = check_typed(kKaNkaL + "\n" + kPaaku + "\n", "");
  EXPECT_EQ(r.ending, Ending::kEndOfInput);
  EXPECT_EQ(screen_->window_row(1, 3), "          paaku");
  EXPECT_EQ(screen_->window_row(2, 0), codepage::kSpellerLegend);
  EXPECT_EQ(screen_->window_row(2, 3), std::string(10, ' ') + *toscript("paaku"));
  EXPECT_EQ(screen_->window_row(3, 0),
            "The above word is either misspelled or it is unaccountable by this");
}

// The dictionary builder is told the romanized word; the root it adds
// accounts for the same word in Unicode further down the list.
TEST_F(UnicodeListTest, RootAddedForAUnicodeWordServesTheRestOfTheList) {
  RunResult shown = check_typed(kPaaku + "\n", "d\n");
  EXPECT_EQ(shown.ending, Ending::kEndOfInput);
  EXPECT_EQ(screen_->window_row(5, 0), "The word is paaku");

  // The word is listed twice. "d" adds it as an adjective root and Enter keeps the first
  // occurrence; the second then passes without a key. So error.dat and misspel hold one answer, in
  // Unicode, while words.dat gets the romanized root.
  RunResult r = check_typed(kPaaku + "\n" + kPaaku + "\n", "d\npaaku\nadj\n\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("error.dat"), kPaaku + "," + kPaaku + "\r\n");
  EXPECT_EQ(slurp("words.dat"), std::string(kDictionary) + "word(\"paaku\",\"adj\",\"\")\r\n");
  ASSERT_EQ(store_->misspel.size(), 1u);
  EXPECT_EQ(store_->misspel[0].word, kPaaku);
  EXPECT_EQ(store_->misspel[0].replacement, kPaaku);
}

TEST_F(UnicodeListTest, AnswerThatCannotBeWrittenIsShownRomanized) {
  // /dev/full can be opened for writing, but each write to it fails for lack of space. The failure
  // therefore comes when the answer is saved, not when the file is opened.
  std::filesystem::create_symlink("/dev/full", "error.dat");
  RunResult r = check_typed(kPaaku + "\n", kPaakku + "\n");
  EXPECT_EQ(r.ending, Ending::kEndOfInput);
  EXPECT_EQ(screen_->window_row(3, 1), "Not saved: paaku,paakku");
  ASSERT_EQ(store_->misspel.size(), 1u);
  // The message shows the romanized pair, but the store keeps the Unicode answer, and keeps it
  // even though the file did not get it.
  EXPECT_EQ(store_->misspel[0].replacement, kPaakku);
}

TEST_F(SpellerTest, NextAskedWordReplacesTheLastAndTheAnswerIsWiped) {
  // kaN between the two unknown words passes silently, so the second question is about kuTTai.
  // Nothing of paaku or of the typed paakku may be left in the three windows.
  RunResult r = check("paaku\nkaN\nkuTTai\n", "paakku\n");
  EXPECT_EQ(r.ending, Ending::kEndOfInput);
  EXPECT_EQ(screen_->window_row(1, 3), "          kuTTai");
  EXPECT_EQ(screen_->window_row(1, 4), "");
  EXPECT_EQ(screen_->window_row(2, 3), std::string(10, ' ') + *toscript("kuTTai"));
  EXPECT_EQ(screen_->window_row(3, 4), "");
  EXPECT_EQ(slurp("error.dat"), "paaku,paakku\r\n");
}

TEST_F(SpellerTest, TableThenEscapeAsksTheSameWordAgain) {
  put("tagtable.tam", "k -> ka\nng -> nga\n");
  // The keys end while the table is open, which lets the test read it in window 4.
  RunResult shown = check("paaku\nkuTTai\n", "t\n");
  EXPECT_EQ(shown.ending, Ending::kEndOfInput);
  EXPECT_NE(screen_->row(0).find("Transliteration Table. Press ESC to return."), std::string::npos);
  EXPECT_EQ(screen_->window_row(4, 0), "k -> ka");
  EXPECT_EQ(screen_->window_row(4, 1), "ng -> nga");

  // The string is split after the escape character on purpose. A hex escape takes in all hex
  // digits that follow, so "\x1b" directly before "baaku" would swallow the letters "baa" too.
  // After Esc the question about paaku returns and takes baaku; the last Enter keeps kuTTai.
  RunResult r = check("paaku\nkuTTai\n",
                      "t\n\x1b"
                      "baaku\n\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("error.dat"), "paaku,baaku\r\nkuTTai,kuTTai\r\n");
}

TEST_F(SpellerTest, TableThatCannotBeReadSaysSoAndReturns) {
  // The folder's own tagtable.tam wins over the shipped one, even when it
  // cannot be read.
  ASSERT_EQ(::mkdir("tagtable.tam", 0755), 0);
  RunResult shown = check("paaku\n", "t\n");
  EXPECT_EQ(shown.ending, Ending::kEndOfInput);
  // The window opens all the same and shows a message naming the file in place of the table.
  EXPECT_NE(screen_->window_row(4, 0).find("tagtable.tam"), std::string::npos);
  // Esc leaves the message as it leaves the table, and Enter then answers the question about
  // paaku.
  RunResult r = check("paaku\n", "t\n\x1b\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("error.dat"), "paaku,paaku\r\n");
}

TEST_F(SpellerTest, HelpAtTheQuestionThenTheSameQuestion) {
  RunResult shown = check("paaku\n", "h\n");
  EXPECT_EQ(shown.ending, Ending::kEndOfInput);
  EXPECT_EQ(screen_->window_row(4, 1), "            TAMIL SPELL CHECKER.");
  // The blank only closes the help window; it does not become part of the answer, which is stored
  // as "paakku".
  RunResult r = check("paaku\n", "h\n paakku\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("error.dat"), "paaku,paakku\r\n");
}

// A question comes only when the analysis of a line gives the one result that means
// "unaccountable". Lines that give several analyses, an empty list or no Tamil form go by without
// one.
TEST_F(SpellerTest, LinesThatAreNotTheUnaccountableResultPass) {
  struct Case {
    const char* line;
    const char* why;
  } cases[] = {
      {"paaku kuTTai", "two words nothing accounts for: two analyses"},
      {"", "the empty line gives the empty list"},
      {"   ", "blanks only give the empty list"},
      {"1998", "a number has no Tamil form"},
      {"caz", "a lone z has no Tamil form"},
      {"kaN maram", "known words"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each line is followed by cuTaa, which is asked about. The single Enter must go to that word:
    // if the line before it raised a question too, the keys would run out and error.dat would have
    // another entry.
    RunResult r = check(std::string(c.line) + "\ncuTaa\n", "\n");
    EXPECT_EQ(r.ending, Ending::kDone);
    EXPECT_EQ(slurp("error.dat"), "cuTaa,cuTaa\r\n");
  }
}

TEST_F(SpellerTest, QuitAfterSomeAnswersLeavesExactlyThose) {
  // Enter keeps paaku, kuTai replaces kuTTai, and "q" at cuTaa ends the run. The word asked about
  // last gets no line, and a quit run has no closing text.
  RunResult r = check("paaku\nkuTTai\ncuTaa\n", "\nkuTai\nq\n");
  EXPECT_EQ(r.ending, Ending::kQuit);
  EXPECT_EQ(r.closing_text, "");
  EXPECT_EQ(slurp("error.dat"), "paaku,paaku\r\nkuTTai,kuTai\r\n");
}

TEST_F(SpellerTest, AnswersAreOnDiskBeforeTheRunEnds) {
  // The keys run out at the third question: the run ends there, as a
  // closed terminal would end it, and both answers are in the file.
  RunResult r = check("paaku\nkuTTai\ncuTaa\n", "\nkuTai\n");
  EXPECT_EQ(r.ending, Ending::kEndOfInput);
  EXPECT_EQ(slurp("error.dat"), "paaku,paaku\r\nkuTTai,kuTai\r\n");
}

TEST_F(SpellerTest, AnswerThatCannotBeWrittenIsShown) {
  // Opening this file works and writing to it fails, so the run gets as far as the question before
  // the error shows.
  std::filesystem::create_symlink("/dev/full", "error.dat");
  RunResult shown = check("paaku\nkuTTai\n", "paakku\n");
  EXPECT_EQ(shown.ending, Ending::kEndOfInput);
  EXPECT_EQ(screen_->current_window(), 3);
  // The message takes over window 3, where the question was, and repeats the lost pair so that the
  // user can note it down.
  EXPECT_EQ(screen_->window_row(3, 0), "error.dat: cannot write: No space left on device.");
  EXPECT_EQ(screen_->window_row(3, 1), "Not saved: paaku,paakku");
  EXPECT_EQ(screen_->window_row(3, 2), "Press any key to continue.");

  // Each failed answer brings its own message: paakku and a blank to go on, then Enter to keep
  // kuTTai and another blank. Both answers are still in the store's list.
  RunResult r = check("paaku\nkuTTai\n", "paakku\n \n ");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(store_->misspel.size(), 2u);
}

TEST_F(SpellerTest, QuitAtTheFilePromptCreatesNoErrorFile) {
  put("error.dat", "kept\r\n");
  // The blank closes the help window and "q" answers the file prompt. error.dat is touched only
  // after a list has been accepted, so an existing one keeps its contents and a missing one is not
  // created.
  RunResult r = run(" q\n");
  EXPECT_EQ(r.ending, Ending::kQuit);
  EXPECT_EQ(slurp("error.dat"), "kept\r\n");
  std::filesystem::remove("error.dat");
  run(" q\n");
  EXPECT_FALSE(std::filesystem::exists("error.dat"));
}

TEST_F(SpellerTest, CapitalQIsAFileName) {
  // No file named Q exists yet, so the answer leads to the message about a missing file. Had it
  // been taken as the command, the run would have ended as kQuit.
  RunResult missing = run(" Q\n");
  EXPECT_EQ(missing.ending, Ending::kEndOfInput);
  EXPECT_EQ(screen_->window_row(4, 11).substr(0, 14), "Input file:> Q");
  EXPECT_NE(screen_->dump().find("Your file doesn't exist.  Press any key to continue."),
            std::string::npos);

  put("Q", "paaku\n");
  // With the file in place the same answer starts the check, and baaku replaces its only word.
  RunResult r = run(" Q\nbaaku\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("error.dat"), "paaku,baaku\r\n");
}

TEST_F(SpellerTest, MissingListAsksAgain) {
  put("list.dat", "paaku\n");
  // The "x" is the key that dismisses the message and is not part of the next name. So list.dat is
  // opened, and the last Enter keeps paaku.
  RunResult r = run(" nosuch.dat\nxlist.dat\n\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("error.dat"), "paaku,paaku\r\n");

  run(" nosuch.dat\n");
  EXPECT_NE(screen_->dump().find("Your file doesn't exist.  Press any key to continue."),
            std::string::npos);
  // One key further on, the dialogue is back with an empty prompt. The count of four windows shows
  // that asking again does not pile up another dialogue.
  run(" nosuch.dat\nx");
  EXPECT_EQ(screen_->window_row(4, 0),
            "Enter the name of your input file that contains the list of words.");
  EXPECT_EQ(screen_->window_row(4, 11), "Input file:>");
  EXPECT_EQ(screen_->window_count(), 4);
}

TEST_F(SpellerTest, UnreadableListSaysWhyAndAsksAgain) {
  // A directory exists, so this is not the "doesn't exist" case: reading it fails, and the message
  // gives the system's reason.
  std::filesystem::create_directory("adir");
  put("error.dat", "kept\r\n");
  run(" adir\n");
  EXPECT_NE(screen_->dump().find("adir: cannot read: Is a directory.  Press any key to continue."),
            std::string::npos);
  // The list is read before error.dat is opened, so a list that cannot be read costs no earlier
  // answers.
  EXPECT_EQ(slurp("error.dat"), "kept\r\n");

  put("list.dat", "paaku\n");
  RunResult r = run(" adir\nxlist.dat\n\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("error.dat"), "paaku,paaku\r\n");
}

TEST_F(SpellerTest, ErrorFileThatCannotBeCreatedSaysWhyAndAsksAgain) {
  // Here the list is fine and the answer file is the obstacle, as a directory cannot be opened for
  // writing.
  std::filesystem::create_directory("error.dat");
  put("list.dat", "paaku\n");
  run(" list.dat\n");
  EXPECT_NE(screen_->dump().find("error.dat: cannot create: Is a directory.  Press any key to "
                                 "continue."),
            std::string::npos);
  // "x" dismisses the message, and "q" is then understood as the command at the file prompt. That
  // shows the run went back to asking for a list.
  RunResult r = run(" list.dat\nxq\n");
  EXPECT_EQ(r.ending, Ending::kQuit);
}

// The answers of an earlier run are not wiped by naming error.dat (or a
// link to it) as the word list.
TEST_F(SpellerTest, ErrorFileAsTheWordListIsRefused) {
  put("error.dat", "paaku,paakku\r\n");
  std::filesystem::create_symlink("error.dat", "answers.dat");
  // The plain name, another path to it and a symbolic link all lead to the same file. Comparing
  // the typed name with "error.dat" would catch only the first of them.
  for (const char* name : {"error.dat", "./error.dat", "answers.dat"}) {
    SCOPED_TRACE(name);
    run(std::string(" ") + name + "\n");
    // The message stands on row 12, just below the prompt, and repeats the name as typed.
    EXPECT_EQ(screen_->window_row(4, 12), std::string(name) +
                                              ": cannot check: the answers go there.  Press "
                                              "any key to continue.");
    EXPECT_EQ(slurp("error.dat"), "paaku,paakku\r\n");
  }
  put("list.dat", "paaku\n");
  // After the refusal another list can be named. This time error.dat is started afresh, so it
  // holds only the new answer.
  RunResult r = run(" error.dat\nxlist.dat\n\n");
  EXPECT_EQ(r.ending, Ending::kDone);
  EXPECT_EQ(slurp("error.dat"), "paaku,paaku\r\n");
}

}  // namespace
}  // namespace tamil::speller
