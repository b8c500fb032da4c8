// The compile-time check of a trigger list against its rule rows. A trigger
// list is searched with first_suffix and hands the suffix it finds to the
// rows, each of which accepts the suffixes it lists. The check finds
//   - a trigger that no row accepts (the search stops on it, every row fails),
//   - a trigger that ends with an earlier one (the search never returns it),
//   - a suffix a row lists that no trigger hands over (the row never sees it),
// and a listed exception that no longer holds. Exceptions are listed by the
// table with their reason at the row.
#ifndef TAMIL_ANALYSER_TRIGGER_CHECK_H_
#define TAMIL_ANALYSER_TRIGGER_CHECK_H_

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>

namespace tamil {

enum class TriggerFault {
  kNone,
  kNoRule,          // a trigger that no row accepts
  kShadowed,        // a trigger that ends with an earlier trigger
  kUnreachable,     // a row suffix that is no trigger
  kStaleException,  // an exception whose fault is not there
};

struct TriggerException {
  std::string_view suffix;
  TriggerFault fault;
};

struct TriggerCheck {
  TriggerFault fault = TriggerFault::kNone;
  std::string_view suffix;  // the suffix at fault
  constexpr bool ok() const { return fault == TriggerFault::kNone; }
};

using TriggerList = std::span<const std::string_view>;

namespace trigger_check_internal {

// The suffixes a row lists: a SuffixList member, or a single suffix (the
// key of a pair list).
struct Listed {
  const std::string_view* first;
  const std::string_view* last;
  constexpr const std::string_view* begin() const { return first; }
  constexpr const std::string_view* end() const { return last; }
  constexpr bool empty() const { return first == last; }
};
template <class Row, class Member>
constexpr Listed listed(const Row& row, Member member) {
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(row.*member)>, std::string_view>)
    return {&(row.*member), &(row.*member) + 1};
  else
    return {(row.*member).begin(), (row.*member).end()};
}

template <class Row, class Member>
constexpr bool row_accepts(const Row& row, Member suffixes, std::string_view s,
                           bool empty_row_is_any) {
  const Listed l = listed(row, suffixes);
  if (empty_row_is_any && l.empty()) return true;
  for (std::string_view e : l)
    if (e == s) return true;
  return false;
}

constexpr bool shadowed(TriggerList list, std::size_t i) {
  for (std::size_t j = 0; j < i; ++j)
    if (list[i].ends_with(list[j])) return true;
  return false;
}

}  // namespace trigger_check_internal

// Checks `lists` (the trigger lists that feed `rows`) against the rows;
// `suffixes` is the member of a row that lists the suffixes it accepts: a
// SuffixList, or one std::string_view. With `empty_row_is_any` a row that
// lists none accepts every suffix.
template <class Rows, class Member>
constexpr TriggerCheck check_triggers(std::initializer_list<TriggerList> lists, const Rows& rows,
                                      Member suffixes,
                                      std::span<const TriggerException> exceptions = {},
                                      bool empty_row_is_any = false) {
  namespace in = trigger_check_internal;
  // An exception that excuses no fault is itself a fault.
  bool used[64] = {};
  if (exceptions.size() > 64) return {TriggerFault::kStaleException, {}};
  auto excused = [&](TriggerFault fault, std::string_view s) {
    for (std::size_t k = 0; k < exceptions.size(); ++k) {
      if (exceptions[k].fault == fault && exceptions[k].suffix == s) {
        used[k] = true;
        return true;
      }
    }
    return false;
  };
  for (TriggerList list : lists) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string_view t = list[i];
      if (in::shadowed(list, i)) {
        if (!excused(TriggerFault::kShadowed, t)) return {TriggerFault::kShadowed, t};
        continue;
      }
      bool accepted = false;
      for (const auto& row : rows)
        accepted = accepted || in::row_accepts(row, suffixes, t, empty_row_is_any);
      if (!accepted && !excused(TriggerFault::kNoRule, t)) return {TriggerFault::kNoRule, t};
    }
  }
  for (const auto& row : rows) {
    for (std::string_view s : in::listed(row, suffixes)) {
      bool triggered = false;
      for (TriggerList list : lists)
        for (std::string_view t : list) triggered = triggered || t == s;
      if (!triggered && !excused(TriggerFault::kUnreachable, s))
        return {TriggerFault::kUnreachable, s};
    }
  }
  for (std::size_t k = 0; k < exceptions.size(); ++k)
    if (!used[k]) return {TriggerFault::kStaleException, exceptions[k].suffix};
  return {};
}

// A table searched for the first row whose `ending` the word ends with: a
// row whose ending ends with an earlier row's is never reached (kShadowed).
template <class Rows, class Member>
constexpr TriggerCheck check_first_match_rows(const Rows& rows, Member ending,
                                              std::span<const TriggerException> exceptions = {}) {
  std::size_t used = 0;
  std::size_t i = 0;
  for (const auto& row : rows) {
    std::size_t j = 0;
    bool reached = true;
    for (const auto& earlier : rows) {
      if (j++ == i) break;
      reached = reached && !(row.*ending).ends_with(earlier.*ending);
    }
    ++i;
    if (reached) continue;
    bool excused = false;
    for (const TriggerException& e : exceptions)
      excused = excused || (e.fault == TriggerFault::kShadowed && e.suffix == row.*ending);
    if (!excused) return {TriggerFault::kShadowed, row.*ending};
    ++used;
  }
  if (used != exceptions.size()) return {TriggerFault::kStaleException, {}};
  return {};
}

}  // namespace tamil

#endif  // TAMIL_ANALYSER_TRIGGER_CHECK_H_
