/*
 * Runs the dialogue that turns a word into one dictionary entry of three fields: root, category
 * and a detail that depends on the category. The root is read first, then ask_category repeats its
 * question until it has a known category or an empty line, and the category picks the branch that
 * asks for the rest. Each branch ends in append_entry, whose status decides between kSaved and
 * kNotSaved. Windows are removed in the reverse order of their creation, since text goes to the
 * current one.
 */
#include "apps/speller/dictionary_builder.h"

#include <initializer_list>

#include "analyser/lexicon/dictionary.h"
#include "apps/common/keyboard.h"
#include "apps/speller/screen_text.h"

namespace tamil::speller {

namespace {

// The fields are number, screen attribute, frame attribute, title, top, left, height and width.
const WindowSpec kUpdateWindow{5, 0x1B, 0x7C, "Updating dictionary.", 0, 0, 24, 80};
// Numbered 2, like the Tamil window it covers; removing it uncovers that one.
const WindowSpec kVerbClassWindow{2, 0x07, 0x07, "", 10, 45, 15, 35};

// A count of 2 after a text leaves an empty row below it.
constexpr TextLine kRootQuestion[] = {
    {"Write the root form of this word. ", 1},
    {"            Please follow carefully the romanized scheme used in the", 1},
    {"            examples given here.", 1},
    {"            Note: t(ea) is T, t is for th as in 'the','thick'", 2},
    {"  Ex. Madison is meeTican, I is ndaan, ", 1},
    {"  Tamil is tamizh, Thanjavur is tanjcaavuur", 1},
    {"   Gold is tangkam, eye is kaN, climb is eeRu", 1},
    {"  If it is a verb, give the root in its imperative form without any PNG", 1},
};

constexpr TextLine kCategoryQuestion[] = {
    {"             Choose the appropriate category for this word", 2},
    {"                    noun/adj/adv/tr/intr", 2},
    {"   adjective = adj, adverb = adv, transitive verb = tr", 1},
    {"   intransitive verb = intr", 2},
    {"Use the abbreviation exactly like these and don't use any puncuation please", 2},
};

// Asked for nouns only. The answer becomes the third field of the entry, where a verb has its
// class.
constexpr TextLine kTerminationQuestion[] = {
    {"   Choose the personal termination: atu/ana/aar/aaL/aarkaL", 2},
    {"   Note: atu is for neuter singluar nouns; ana for neuter plural", 1},
    {"   aar or aan for human singular nouns; aaL for feminine;", 1},
    {"   aarkaL is for human plural nouns.", 2},
};

constexpr TextLine kVerbClassQuestion[] = {
    {"         Choose the correct verb class number", 1},
    {"         from the table.  i.e., see if all the", 1},
    {"         conjucations of your verb matches with", 1},
    {"         one of these verbs", 2},
};

// The window is 35 columns wide, 33 inside its frame, and the longest rows here fill that exactly;
// a longer row would wrap.
constexpr TextLine kVerbClassTable[] = {
    {"cey,vai-> 1, aaL-> 1a, kol-> 1b", 1},
    {"azhu-> 1c, aRi,teri->2, vizhu->2a", 1},
    {"vaLar,aaray->2b, veeku,ndooku->2c", 1},
    {"taa,vaa-> 2d,   peecu->3,col->3a", 1},
    {"poo->  3b,  cuTu->4", 1},
    {"peRu-> 4a, uN ->5,   kaaN -> 5a", 1},
    {"tin->  5b, keeL->5c, kal->5d", 1},
    {"ndil-> 5e, paar->6,  ndaTa-> 7", 2},
};

// The match is exact: "Noun" or "noun." is refused, which is why the question asks for the
// abbreviations without punctuation.
bool is_category(std::string_view c) {
  return c == "noun" || c == "tr" || c == "intr" || c == "adv" || c == "adj";
}

// Reads the category until it is one of the five. An empty line gives the
// empty text: the caller abandons the update.
std::string ask_category(Screen& screen, const std::string& root) {
  std::string rejected;
  bool asked = false;
  for (;;) {
    screen.write("The word is ");
    screen.write(root);
    screen.write("\n\n");
    write_lines(screen, kCategoryQuestion);
    // False only in the first round. After an answer such as "verb", the question comes back with
    // that answer quoted below it.
    if (asked) {
      screen.write("   \"" + rejected +
                   "\" is not one of the five categories: noun, adj, adv, tr, intr.\n");
      screen.write("   Type one of them, or just <ENTER> to leave the dictionary unchanged.\n\n");
    }
    std::string category = read_line(screen);
    // Clears before the check, so the window is empty both for the next round and for the caller.
    screen.clear();
    if (category.empty() || is_category(category)) return category;
    rejected = std::move(category);
    asked = true;
  }
}

// Tells, in window 5, that the entry did not reach the file; waits for a key.
void report_not_saved(Screen& screen, const Status& status) {
  screen.write("\n\n   Not saved: " + status.message() + "\n");
  screen.write("   The new entry serves for the rest of this run, but it is not in the file.\n");
  screen.write("   Press any key to continue.");
  wait_key(screen);
}

}  // namespace

// Each branch reads its answers before it calls append_entry, so EndOfInput thrown by a question
// leaves the store and the file as they were.
BuildOutcome build_dictionary_entry(Screen& screen, RecordStore& store, std::string_view word,
                                    const std::string& words_path) {
  screen.create_window(kUpdateWindow);
  screen.write("The word is ");
  screen.write(word);
  screen.write("\n\n");
  write_lines(screen, kRootQuestion);
  // A root typed in Unicode Tamil is stored romanized, like every root.
  std::string root = read_tamil_line(screen).line;
  screen.clear();

  std::string category = ask_category(screen, root);
  if (category.empty()) {
    // Only window 5 is open at this point.
    screen.remove_window();
    return BuildOutcome::kAbandoned;
  }

  Status saved;
  if (category == "noun") {
    screen.clear();
    screen.write("Word: " + root + ", " + category + "\n");
    write_lines(screen, kTerminationQuestion);
    // Typed in Unicode Tamil (ஆன்), a termination is stored romanized (aan).
    std::string termination = read_tamil_line(screen).line;
    saved = append_entry(words_path, store, {root, category, termination});
  } else if (category == "tr" || category == "intr") {
    screen.clear();
    screen.write("\n\n");
    write_lines(screen, kVerbClassQuestion);
    // The question takes screen rows 3 to 6 of window 5, so the table, which opens at row 10,
    // leaves it in view.
    screen.create_window(kVerbClassWindow);
    write_lines(screen, kVerbClassTable);
    std::string cls = read_line(screen);
    screen.write("\n");
    saved = append_entry(words_path, store, {root, category, cls});
    // Removed before a failure is reported, so that the message goes to window 5, which is current
    // again.
    screen.remove_window();  // the verb class window
  } else {
    // Only adv and adj get here; they have neither termination nor class, so the third field is
    // empty.
    saved = append_entry(words_path, store, {root, category, ""});
  }
  // The entry is in the lexicon even now, so a failure changes only the message and the outcome
  // returned.
  if (!saved.ok()) report_not_saved(screen, saved);
  screen.remove_window();  // window 5
  return saved.ok() ? BuildOutcome::kSaved : BuildOutcome::kNotSaved;
}

}  // namespace tamil::speller
