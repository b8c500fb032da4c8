/*
 * Runs the suffix-table checks on small constant tables, some sound and some broken.
 * check_triggers compares lists of trigger suffixes with the rows that accept them, in both
 * directions; check_first_match_rows looks within one table whose rows are tried in order. Either
 * returns one TriggerCheck, a fault and the suffix it concerns, and can be given exceptions that
 * excuse a fault. The tests gather these results in Case tables, then compare both fields.
 */
#include "analyser/trigger_check.h"

#include <gtest/gtest.h>

#include "analyser/strings.h"

namespace tamil {
namespace {

struct Row {
  SuffixList<3> suffixes;
  std::string_view tag;
};

constexpr Row kRows[] = {
    {{"ai"}, "acc"},
    {{"kku", "iRku"}, "dat"},
    {{"il"}, "loc"},
};
constexpr std::string_view kTriggers[] = {"kku", "iRku", "ai", "il"};
// A fault already present here could be returned in place of the one a case below expects. "iRku"
// may follow "kku" because it ends in "Rku", not "kku".
static_assert(check_triggers({kTriggers}, kRows, &Row::suffixes).ok());

struct Case {
  const char* what;
  TriggerCheck got;
  TriggerFault fault;
  std::string_view suffix;
};

// Each table is the good one above with one fault put in.
constexpr std::string_view kTriggerWithoutRule[] = {"kku", "iRku", "ai", "atu", "il"};
// "vil" has no row either, yet kShadowed is expected: the earlier "il" already matches its end.
constexpr std::string_view kShadowedTrigger[] = {"kku", "iRku", "ai", "il", "vil"};
constexpr std::string_view kDuplicateTrigger[] = {"kku", "iRku", "ai", "il", "ai"};
// The "dat" row is still reached through "kku"; the fault is its other suffix, so reach is judged
// per suffix, not per row.
constexpr std::string_view kMissingTrigger[] = {"kku", "ai", "il"};
// Excuses "atu" in kTriggerWithoutRule, but is stale against kTriggers, which has no "atu".
constexpr TriggerException kAtuHasNoRule[] = {{"atu", TriggerFault::kNoRule}};
constexpr TriggerException kIRkuUnreachable[] = {{"iRku", TriggerFault::kUnreachable}};
// With empty_row_is_any the second row gives "atu" a rule. Without it only "ai" has one, and
// "kku", the first trigger lacking a rule, is reported.
constexpr Row kAnyRow[] = {{{"ai"}, "acc"}, {{}, "adj"}};

TEST(TriggerCheck, FindsEachFaultAndHonoursOnlyListedExceptions) {
  // The case with two lists repeats "kku", "ai" and "il" across them and expects no fault: a
  // trigger shadows later ones of its own list only.
  const Case cases[] = {
      {"a trigger without a rule",
       check_triggers({kTriggerWithoutRule}, kRows, &Row::suffixes),
       TriggerFault::kNoRule, "atu"},
      {"a trigger an earlier one ends",
       check_triggers({kShadowedTrigger}, kRows, &Row::suffixes),
       TriggerFault::kShadowed, "vil"},
      {"a trigger listed twice",
       check_triggers({kDuplicateTrigger}, kRows, &Row::suffixes),
       TriggerFault::kShadowed, "ai"},
      {"a rule suffix no trigger offers",
       check_triggers({kMissingTrigger}, kRows, &Row::suffixes),
       TriggerFault::kUnreachable, "iRku"},
      {"the trigger excused",
       check_triggers({kTriggerWithoutRule}, kRows, &Row::suffixes, kAtuHasNoRule),
       TriggerFault::kNone, ""},
      {"the suffix excused",
       check_triggers({kMissingTrigger}, kRows, &Row::suffixes, kIRkuUnreachable),
       TriggerFault::kNone, ""},
      {"an exception with nothing to excuse",
       check_triggers({kTriggers}, kRows, &Row::suffixes, kAtuHasNoRule),
       TriggerFault::kStaleException, "atu"},
      {"a second list reaches the suffix",
       check_triggers({kMissingTrigger, kTriggers}, kRows, &Row::suffixes),
       TriggerFault::kNone, ""},
      {"an any-suffix row takes every trigger",
       check_triggers({kTriggerWithoutRule}, kAnyRow, &Row::suffixes, {},
                      /*empty_row_is_any=*/true),
       TriggerFault::kNone, ""},
      {"an empty row is no rule unless it takes any suffix",
       check_triggers({kTriggerWithoutRule}, kAnyRow, &Row::suffixes),
       TriggerFault::kNoRule, "kku"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.fault, c.fault) << c.what;
    EXPECT_EQ(c.got.suffix, c.suffix) << c.what;
  }
}

// Rows of a pair list accept their key alone.
struct KeyRow {
  std::string_view key;
  std::string_view tag;
};
constexpr KeyRow kKeyRows[] = {{"van", "mas"}, {"varkaL", "hum"}};
// "tu" has no key and "varkaL" is not offered, but one result comes back: kNoRule for "tu".
constexpr std::string_view kWithoutVarkaL[] = {"tu", "van"};
constexpr std::string_view kWithVarkaL[] = {"van", "varkaL"};

// A table whose rows are searched in order for the first ending that fits.
struct EndingRow {
  std::string_view ending;
};
// "aarkaL" may follow "aar", since endings are compared from the back and it ends in "kaL".
constexpr EndingRow kEndings[] = {{"een"}, {"aan"}, {"aar"}, {"aarkaL"}};
constexpr EndingRow kRepeated[] = {{"een"}, {"aan"}, {"aan"}};
// A word ending in "vaana" also ends in "ana", so the first row takes it and the second is never
// reached.
constexpr EndingRow kLongAfterShort[] = {{"ana"}, {"vaana"}};
constexpr TriggerException kRepeatedAan[] = {{"aan", TriggerFault::kShadowed}};

TEST(TriggerCheck, PairKeysAndFirstMatchRows) {
  const Case cases[] = {
      {"every key offered", check_triggers({kWithVarkaL}, kKeyRows, &KeyRow::key),
       TriggerFault::kNone, ""},
      {"a key no trigger offers", check_triggers({kWithoutVarkaL}, kKeyRows, &KeyRow::key),
       TriggerFault::kNoRule, "tu"},
      {"every row reached", check_first_match_rows(kEndings, &EndingRow::ending),
       TriggerFault::kNone, ""},
      {"a repeated row", check_first_match_rows(kRepeated, &EndingRow::ending),
       TriggerFault::kShadowed, "aan"},
      {"the repeated row excused",
       check_first_match_rows(kRepeated, &EndingRow::ending, kRepeatedAan), TriggerFault::kNone,
       ""},
      {"a row after a shorter ending it ends with",
       check_first_match_rows(kLongAfterShort, &EndingRow::ending), TriggerFault::kShadowed,
       "vaana"},
      {"an excuse with nothing to excuse",
       check_first_match_rows(kEndings, &EndingRow::ending, kRepeatedAan),
       TriggerFault::kStaleException, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.fault, c.fault) << c.what;
    // For a stale exception check_first_match_rows is expected to leave the suffix empty, where
    // check_triggers names it.
    EXPECT_EQ(c.got.suffix, c.suffix) << c.what;
  }
}

// The check is a constant expression: a broken table stops the build.
static_assert(!check_triggers({kTriggerWithoutRule}, kRows, &Row::suffixes).ok());

}  // namespace
}  // namespace tamil
