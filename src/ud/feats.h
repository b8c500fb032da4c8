// A FEATS value under construction: Name=Value pairs, each name once,
// written sorted by name as CoNLL-U wants (internal).
#ifndef TAMIL_UD_FEATS_H_
#define TAMIL_UD_FEATS_H_

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tamil::ud {

// The pairs are views of the texts given: those must outlive the Feats
// (they are the tag inventory's, the word classes' or the caller's). A
// word's handful of pairs is held in the object itself, without a heap.
class Feats {
 public:
  Feats() = default;
  explicit Feats(std::string_view feats) { set_all(feats); }
  Feats(const Feats&) = delete;
  Feats& operator=(const Feats&) = delete;

  // Sets every pair of "A=x|B=y", replacing values of names already set.
  void set_all(std::string_view feats);
  // Sets every pair of `other`, in the order str() writes them.
  void set_all(const Feats& other);
  void set(std::string_view name, std::string_view value);
  void erase(std::string_view name);
  void clear() {
    size_ = 0;
    more_.clear();
  }
  bool has(std::string_view name) const { return find(name) != nullptr; }
  std::string_view get(std::string_view name) const {
    const Pair* p = find(name);
    return p ? p->value : std::string_view();
  }
  bool empty() const { return size_ == 0; }
  // "A=x|B=y" sorted by name, case-insensitively; empty when none.
  std::string str() const;

 private:
  struct Pair {
    std::string_view name, value;
  };
  static constexpr std::size_t kRoom = 16;  // more than a word's features
  Pair* pairs() { return more_.empty() ? room_.data() : more_.data(); }
  const Pair* pairs() const { return more_.empty() ? room_.data() : more_.data(); }
  // Names of one length mostly differ in their first letter.
  static bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
  }
  const Pair* find(std::string_view name) const {
    const Pair* p = pairs();
    for (std::size_t i = 0; i < size_; ++i)
      if (same_name(p[i].name, name)) return &p[i];
    return nullptr;
  }
  // The order in which str() writes the pairs: indices into pairs().
  void order(std::size_t* out) const;

  std::size_t size_ = 0;
  std::array<Pair, kRoom> room_;
  std::vector<Pair> more_;  // all the pairs, once there are more than kRoom
};

// A fixed edit of FEATS values, remembered for the values seen last: the
// context rules make the same edit of the few FEATS values of verb forms
// over and over. `edit` must depend on nothing but the Feats it is given.
class EditedFeats {
 public:
  template <class Edit>
  const std::string& operator()(std::string_view feats, Edit edit) {
    Slot& s = slots_[std::hash<std::string_view>()(feats) % kSlots];
    if (!s.used || s.from != feats) {
      s.used = false;
      Feats f(feats);
      edit(f);
      s.to = f.str();
      s.from.assign(feats);
      s.used = true;
    }
    return s.to;
  }

 private:
  static constexpr std::size_t kSlots = 64;
  struct Slot {
    bool used = false;
    std::string from, to;
  };
  std::array<Slot, kSlots> slots_;
};

}  // namespace tamil::ud

#endif  // TAMIL_UD_FEATS_H_
