// The compile-time check of a trigger list against its rule rows. A trigger
// list is searched with first_suffix and hands the suffix it finds to the
// rows, each of which accepts the suffixes it lists. The check finds
//   - a trigger that no row accepts (the search stops on it, every row fails),
//   - a trigger that an earlier trigger ends it (the search never returns it),
//   - a suffix a row lists that no trigger hands over (the row never sees it),
// and a listed exception that no longer holds. Exceptions are listed by the
// table with their reason at the row.
#ifndef TAMIL_ANALYSER_TRIGGER_CHECK_H_
#define TAMIL_ANALYSER_TRIGGER_CHECK_H_

#include <initializer_list>
#include <span>
#include <string_view>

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

template <class Row, class Member>
constexpr bool row_accepts(const Row& row, Member suffixes, std::string_view s,
                           bool empty_row_is_any) {
  if (empty_row_is_any && (row.*suffixes).empty()) return true;
  return (row.*suffixes).contains(s);
}

constexpr bool shadowed(TriggerList list, std::size_t i) {
  for (std::size_t j = 0; j < i; ++j)
    if (list[i].ends_with(list[j])) return true;
  return false;
}

}  // namespace trigger_check_internal

// Checks `lists` (the trigger lists that feed `rows`) against the rows;
// `suffixes` is the SuffixList member of a row that lists the suffixes it
// accepts.
// With `empty_row_is_any` a row that lists none accepts every suffix.
template <class Rows, class Member>
constexpr TriggerCheck check_triggers(std::initializer_list<TriggerList> lists, const Rows& rows,
                                      Member suffixes,
                                      std::span<const TriggerException> exceptions = {},
                                      bool empty_row_is_any = false) {
  namespace in = trigger_check_internal;
  // Each exception must be used; a fault is excused once per exception.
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
    for (std::string_view s : row.*suffixes) {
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

}  // namespace tamil

#endif  // TAMIL_ANALYSER_TRIGGER_CHECK_H_
