/*
 * Tallies the letters left unconverted, keeping the places of the first few for a report, and
 * copies TeX commands through unconverted.
 */
#include "tools/engine.h"

#include <algorithm>

namespace tamil::tools {

void Misses::add(const Input& in, std::string_view spelling) {
  ++count_;
  // The count goes on past this cap; summary() relies on the difference.
  if (shown_.size() >= kShown) return;
  const Input::Place p = in.place();
  shown_.push_back({p.line, p.column, std::string(spelling)});
}

void Misses::merge(const Misses& other, std::uint64_t lines_before) {
  count_ += other.count_;
  for (Miss m : other.shown_) {
    // Only lines shift, so the text behind `other` must begin at a line start.
    m.line += lines_before;
    shown_.push_back(std::move(m));
  }
  // Sorting before the cut keeps the earliest places whatever the merge order: 5 + 5 entries
  // become the first 5 of 10.
  std::sort(shown_.begin(), shown_.end(), [](const Miss& a, const Miss& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  if (shown_.size() > kShown) shown_.resize(kShown);
}

std::string Misses::summary() const {
  if (count_ == 0) return {};
  std::string s = std::to_string(count_) + (count_ == 1 ? " letter" : " letters") +
                  " not converted: ";
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    if (i > 0) s += ", ";
    s += "line " + std::to_string(shown_[i].line) + " column " +
         std::to_string(shown_[i].column) + " '" + shown_[i].spelling + "'";
  }
  // With 7 misses, 5 are listed and the dots stand for 2.
  if (count_ > shown_.size()) s += ", ...";
  return s;
}

void checktexcommands(Input& in, Output& out) {
  out.charout('\\');
  for (;;) {
    int c = in.get();
    if (c == Input::kEnd) return;
    out.charout(static_cast<char>(c));
    // In \textbf{ka} copying stops after the brace, so ka is converted as usual.
    if (c == '\0' || c == ' ' || c == '{' || c == '\n' || c == '\r') return;
  }
}

}  // namespace tamil::tools
