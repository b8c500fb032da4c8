// Verb classes: the class table and the stem builders over it.
//
//   class_table.cpp    the 26-row class table and its row enumeration
//   stem_builders.cpp  past, future, infinitive, participle and future
//                      neuter stems of a root; root_from_stem
//   recognisers.cpp    observed stem back to its root
//
// Builders are enumerations: they offer stems to a callback, which returns
// true to accept (stop) or false to ask for the next one. The final builders
// (past, future) offer at most one stem; the others offer the next applicable
// class-table row and then the next lexicon entry of the root.
#ifndef TAMIL_ANALYSER_TAGPPVP_VERB_CLASSES_H_
#define TAMIL_ANALYSER_TAGPPVP_VERB_CLASSES_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "analyser/lexicon/lexicon.h"

namespace tamil {

// A non-owning reference to a callable; cheap to pass, never allocates. The
// callable must outlive the call it is passed to.
template <class Sig>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
             std::is_invocable_r_v<R, F&, Args...>)
  FunctionRef(F&& f)  // implicit, so that a lambda can be passed directly
      : obj_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* obj, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(obj))(std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return call_(obj_, std::forward<Args>(args)...); }

 private:
  void* obj_;
  R (*call_)(void*, Args...);
};

// The six pieces one class-table row yields for a root. Views into the root
// or into the table.
struct ClassPieces {
  std::string_view base;
  std::string_view future_link;
  std::string_view past;
  std::string_view future;
  std::string_view infinitive;
  std::string_view participle;
};

// Offers the pieces of each row that applies to (root, cls), in row order,
// until `f` accepts. A row that applies and commits ends the search; only the
// first "2c" row lets the next row be offered after it. A class with no row,
// or an applicable row whose split is impossible, offers nothing more.
// Returns true when `f` accepted.
bool for_each_class_row(std::string_view root, std::string_view cls,
                        FunctionRef<bool(const ClassPieces&)> f);

enum class StemKind {
  kPast,          // base + past marker; final
  kFuture,        // base + future link + future marker; final, verb entries only
  kInfinitive,    // base + infinitive ending
  kParticiple,    // base + verbal-participle ending
  kFutureNeuter,  // infinitive without its last character, + "um"
};

// Offers the stems of `kind` for `root` to `accept` until it returns true.
// Every entry of the root, whatever its category, feeds its class to the
// table, except for kFuture, which uses the first "tr"/"intr" entry only.
// kPast and kFuture offer at most one stem (the first the lexicon gives).
// Returns true when `accept` accepted a stem.
bool for_each_stem(const Lexicon& lex, StemKind kind, std::string_view root,
                   FunctionRef<bool(std::string_view)> accept);

// True when for_each_stem offers `stem` for `root`: the same stems in the
// same order, compared where they stand rather than built.
bool offers_stem(const Lexicon& lex, StemKind kind, std::string_view root, std::string_view stem);

// False when for_each_stem offers `stem` as a stem of `kind` for no root
// of the lexicon; true when it may. A table of the stems of every entry,
// made on each thread that asks, once for the lexicon as it stands: a
// recogniser that would propose a root and rebuild its stem learns first
// that no root has such a stem.
bool may_offer_stem(const Lexicon& lex, StemKind kind, std::string_view stem);

// The first stem for_each_stem offers, for callers that take any result.
std::optional<std::string> first_stem(const Lexicon& lex, StemKind kind, std::string_view root);

inline std::optional<std::string> infinitive(const Lexicon& lex, std::string_view root) {
  return first_stem(lex, StemKind::kInfinitive, root);
}
inline std::optional<std::string> verbal_participle(const Lexicon& lex, std::string_view root) {
  return first_stem(lex, StemKind::kParticiple, root);
}
inline std::optional<std::string> future_neuter(const Lexicon& lex, std::string_view root) {
  return first_stem(lex, StemKind::kFutureNeuter, root);
}

inline bool is_verb_entry(const Entry& e) { return e.category == "tr" || e.category == "intr"; }

}  // namespace tamil

#endif  // TAMIL_ANALYSER_TAGPPVP_VERB_CLASSES_H_
