// A FEATS value under construction: Name=Value pairs, each name once,
// written sorted by name as CoNLL-U wants (internal).
#ifndef TAMIL_UD_FEATS_H_
#define TAMIL_UD_FEATS_H_

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tamil::ud {

class Feats {
 public:
  Feats() = default;
  explicit Feats(std::string_view feats) { set_all(feats); }

  // Sets every pair of "A=x|B=y", replacing values of names already set.
  void set_all(std::string_view feats);
  void set(std::string_view name, std::string_view value);
  void erase(std::string_view name);
  bool has(std::string_view name) const;
  std::string_view get(std::string_view name) const;
  bool empty() const { return pairs_.empty(); }
  // "A=x|B=y" sorted by name, case-insensitively; empty when none.
  std::string str() const;

 private:
  static constexpr std::size_t kRoom = 12;  // more than a word's features
  std::vector<std::pair<std::string, std::string>> pairs_;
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
