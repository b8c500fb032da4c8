// The rows of a line's words, appended the way ud::append_word appends one
// word's, for writers whose rows follow each other with at most one byte
// between them (tsv, jsonl). Internal to src/cli.
//
#ifndef TAMIL_CLI_WORD_ROWS_H_
#define TAMIL_CLI_WORD_ROWS_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "ud/ud.h"

namespace tamil::cli {

// Bytes of a line's rows collected before they go to the output at once:
// growing a string row by row costs more than copying the rows.
class RowBuffer {
 public:
  char* begin() { return data_.get(); }
  char* end() { return data_.get() + size_; }
  // Room for `n` more bytes after `at` (a position in the buffer); returns
  // `at` as it stands after the buffer moved.
  char* reserve(char* at, std::size_t n) {
    const std::size_t used = static_cast<std::size_t>(at - data_.get());
    if (size_ - used >= n) return at;
    std::size_t size = std::max<std::size_t>(2 * size_, 4096);
    while (size - used < n) size *= 2;
    std::unique_ptr<char[]> more(new char[size]);
    if (used) std::memcpy(more.get(), data_.get(), used);
    data_ = std::move(more);
    size_ = size;
    return data_.get() + used;
  }
  // Bounded memory: a huge line's room is not kept for the next.
  void trim() {
    if (size_ > (std::size_t{1} << 20)) {
      data_.reset();
      size_ = 0;
    }
  }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
};

// Appends the row of every word of `line`, `between` before each row but
// the first (none when it is '\0'). `kind`, `form` and `rest` are as for
// ud::append_word, `kind` the same for every FORM.
template <class Form, class Rest>
void append_rows(std::string& out, const ud::Line& line, char between, ud::Rendered::Kind kind,
                 Form form, Rest rest) {
  const std::size_t n = line.size();
  if (n == 0) return;
  thread_local RowBuffer buffer;
  thread_local std::string row;  // a row made here
  // The room left is tested against an end kept at hand, and a row held
  // in the struct is copied whole with `between` before it.
  constexpr std::size_t kHeld = ud::Rendered::kCopySlack + 1;
  char* to = buffer.reserve(buffer.begin(), 64 * kHeld);
  char* end = buffer.end();
  auto room = [&](std::size_t size) {
    if (static_cast<std::size_t>(end - to) < size) {
      to = buffer.reserve(to, size);
      end = buffer.end();
    }
  };
  auto put = [&](std::string_view text, std::size_t i) {
    room(text.size() + 1);
    if (i > 0 && between != '\0') *to++ = between;
    std::memcpy(to, text.data(), text.size());
    to += text.size();
  };
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view f = line.form(i);
    ud::Rendered* r = line.rendered(i);
    if (r == nullptr) {
      row.clear();
      form(row, f);
      rest(row, line.word(i), kind);
      put(row, i);
      continue;
    }
    const std::string_view known = line.known_form(i);
    const bool same_form = (f.data() == known.data() && f.size() == known.size()) || f == known;
    if (r->kind != kind) {
      // Made once, then kept with the remembered word.
      row.clear();
      form(row, known);
      const std::size_t split = row.size();
      rest(row, line.word(i), kind);
      r->assign(kind, row, split);
    }
    const std::string_view text = r->text();
    if (same_form && text.size() <= ud::Rendered::kCopySlack) {
      room(kHeld);
      if (i > 0 && between != '\0') *to++ = between;
      to = r->copy_to(to);
      continue;
    }
    if (same_form) {
      put(text, i);
      continue;
    }
    row.clear();
    form(row, f);
    row.append(text.substr(r->split));
    put(row, i);
  }
  out.append(buffer.begin(), static_cast<std::size_t>(to - buffer.begin()));
  buffer.trim();
}

}  // namespace tamil::cli

#endif  // TAMIL_CLI_WORD_ROWS_H_
