#include "analyser/lexicon/records.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tamil {

namespace {

// The bytes written with a backslash before them, by byte value.
constexpr auto kEscaped = [] {
  std::array<bool, 256> t{};
  t['\n'] = t['"'] = t['\\'] = true;
  return t;
}();
bool escaped(char c) { return kEscaped[static_cast<unsigned char>(c)]; }

// The bytes that put_text writes for `text`.
std::size_t text_size(std::string_view text) {
  std::size_t n = text.size() + 2;
  for (char c : text) n += escaped(c);
  return n;
}

// Writes `text` quoted at `p`, which has room for text_size(text) bytes,
// and returns the end.
char* put_text(char* p, std::string_view text) {
  *p++ = '"';
  for (char c : text) {
    if (escaped(c)) {
      *p++ = '\\';
      c = c == '\n' ? 'n' : c;
    }
    *p++ = c;
  }
  *p++ = '"';
  return p;
}

// put_text for a text with nothing to escape.
char* put_plain(char* p, std::string_view text) {
  *p++ = '"';
  std::memcpy(p, text.data(), text.size());
  p += text.size();
  *p++ = '"';
  return p;
}

}  // namespace

// The size is counted first, so that the output grows once per call and
// the bytes are stored without a check per byte.
void write_text(std::string& out, std::string_view text) {
  const std::size_t at = out.size();
  out.resize(at + text_size(text));
  put_text(out.data() + at, text);
}

void write_analysis(std::string& out, const Analysis& analysis) {
  std::size_t n = analysis.empty() ? 2 : analysis.size() + 1;  // brackets, commas
  std::size_t plain = n;  // the size without escapes
  for (const std::string& t : analysis) {
    n += text_size(t);
    plain += t.size() + 2;
  }
  const std::size_t at = out.size();
  out.resize(at + n);
  char* p = out.data() + at;
  *p++ = '[';
  for (std::size_t j = 0; j < analysis.size(); ++j) {
    if (j) *p++ = ',';
    // Nothing to escape: each text copied whole.
    p = n == plain ? put_plain(p, analysis[j]) : put_text(p, analysis[j]);
  }
  *p = ']';
}

void write_analysis_pair(std::string& out, std::string_view tag, std::string_view root) {
  const std::size_t tag_size = text_size(tag), root_size = text_size(root);
  const std::size_t at = out.size();
  out.resize(at + tag_size + root_size + 3);
  char* p = out.data() + at;
  *p++ = '[';
  p = tag_size == tag.size() + 2 ? put_plain(p, tag) : put_text(p, tag);
  *p++ = ',';
  p = root_size == root.size() + 2 ? put_plain(p, root) : put_text(p, root);
  *p = ']';
}

void write_analysis_list(std::string& out, const AnalysisList& list) {
  out.push_back('[');
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out.push_back(',');
    write_analysis(out, list[i]);
  }
  out.push_back(']');
}

std::string word_record(const Entry& e) {
  std::string out = "word(";
  write_text(out, e.root);
  out.push_back(',');
  write_text(out, e.category);
  out.push_back(',');
  write_text(out, e.cls);
  out.push_back(')');
  return out;
}

std::string wd_record(std::string_view word, const AnalysisList& list) {
  std::string out = "wd(";
  write_text(out, word);
  out.push_back(',');
  write_analysis_list(out, list);
  out.push_back(')');
  return out;
}

}  // namespace tamil

// ---- Reader ----

namespace tamil {
namespace {

constexpr std::string_view kKindNames[] = {"fstop", "word", "wd", "count", "misspel"};

// Reads the record text form from one line, byte by byte, never skipping
// anything. Each read_* returns false after recording what went wrong.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : s_(line) {}

  bool at_end() const { return pos_ == s_.size(); }
  std::size_t pos() const { return pos_; }

  // The kind name: everything up to the first of end, ",", "(", ")", "]".
  std::string_view kind_name() {
    std::size_t start = pos_;
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == ',' || c == '(' || c == ')' || c == ']') break;
      ++pos_;
    }
    return s_.substr(start, pos_ - start);
  }

  bool expect(char c, const char* what) {
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return fail(what, at_end());
  }

  bool read_text(std::string& out) {
    if (pos_ == s_.size() || s_[pos_] != '"')
      return fail("expected '\"' to start a text", at_end());
    std::size_t open = pos_++;
    out.clear();
    while (pos_ < s_.size()) {
      char c = s_[pos_++];
      if (c == '"') return true;
      if (c == '\\' && pos_ < s_.size()) {
        char next = s_[pos_];
        if (next == 'n') {
          out.push_back('\n');
          ++pos_;
          continue;
        }
        if (next == '\\' || next == '"') {
          out.push_back(next);
          ++pos_;
          continue;
        }
      }
      out.push_back(c);  // a lone backslash stays a backslash
    }
    pos_ = open;
    return fail("text not closed by '\"' before the end of the line", true);
  }

  // Optional "-", at least one digit, within -32768..32767.
  bool read_int16(std::int16_t& out) {
    std::size_t start = pos_;
    bool negative = pos_ < s_.size() && s_[pos_] == '-';
    if (negative) ++pos_;
    std::int32_t value = 0;
    std::size_t digits = 0;
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
      if (value <= 32768) value = value * 10 + (s_[pos_] - '0');
      ++pos_;
      ++digits;
    }
    if (digits == 0) {
      bool ran_out = at_end();
      pos_ = start;
      return fail("expected an integer (optional '-' and digits)", ran_out);
    }
    if (negative) value = -value;
    if (value < -32768 || value > 32767) {
      pos_ = start;
      return fail("integer out of range -32768..32767");
    }
    out = static_cast<std::int16_t>(value);
    return true;
  }

  // "[" then "]" or elements each followed by "," or, after the last, "]".
  template <class ReadElement>
  bool read_list(ReadElement&& element) {
    if (!expect('[', "expected '[' to start a list")) return false;
    if (pos_ < s_.size() && s_[pos_] == ']') {
      ++pos_;
      return true;
    }
    for (;;) {
      if (!element()) return false;
      if (pos_ < s_.size() && s_[pos_] == ',') {
        ++pos_;
        continue;
      }
      return expect(']', "expected ',' or ']' after a list element");
    }
  }

  bool read_analysis_list(AnalysisList& out) {
    out.clear();
    return read_list([&] {
      Analysis& a = out.emplace_back();
      return read_list([&] { return read_text(a.emplace_back()); });
    });
  }

  bool fail(const char* what, bool ran_out = false) {
    error_ = what;
    ran_out_ = ran_out;
    return false;
  }
  RecordError error() const { return {pos_ + 1, error_, ran_out_}; }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  std::string error_;
  bool ran_out_ = false;
};

// Between fields: "," after every field but the last, ")" after the last.
bool field_end(LineReader& r, bool last) {
  return last ? r.expect(')', "expected ')' after the last field")
              : r.expect(',', "expected ',' between fields");
}

// The line as nearly every line of a dictionary is, word("root","category",
// "class") with no backslash in a text, appended as it stands (the lexicon
// copies the texts unless it keeps the line's bytes). False, the store unchanged, for any other line: the
// general reader then reads it, or says what is wrong with it.
bool read_plain_word(std::string_view line, Lexicon& lexicon) {
  constexpr std::string_view kStart = "word(";
  if (!line.starts_with(kStart) || line.find('\\') != std::string_view::npos) return false;
  std::string_view fields[3];
  std::size_t pos = kStart.size();
  for (std::size_t i = 0; i < 3; ++i) {
    if (pos == line.size() || line[pos] != '"') return false;
    const std::size_t close = line.find('"', ++pos);
    if (close == std::string_view::npos) return false;
    fields[i] = line.substr(pos, close - pos);
    pos = close + 1;
    if (pos == line.size() || line[pos] != (i < 2 ? ',' : ')')) return false;
    ++pos;
  }
  lexicon.append(Entry{fields[0], fields[1], fields[2]});
  return true;
}

}  // namespace

namespace {

// The first byte of [p, end) that ends a field of a plain word line or
// makes the line one for read_record ('"', '\\', CR, LF), or `end`.
const char* field_stop(const char* p, const char* end) {
#if defined(__SSE2__)
  // Sixteen bytes at a time while sixteen are left: a root is one or two
  // such steps, where a byte at a time takes a step per byte.
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'),
                cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                                     _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    if (const int bits = _mm_movemask_epi8(hit)) return p + __builtin_ctz(static_cast<unsigned>(bits));
    p += 16;
  }
#endif
  for (; p != end; ++p)
    if (*p == '"' || *p == '\\' || *p == '\r' || *p == '\n') return p;
  return end;
}

}  // namespace

std::size_t read_plain_word_line(std::string_view text, Lexicon& lexicon) {
  constexpr std::string_view kStart = "word(\"";
  if (!text.starts_with(kStart)) return 0;
  const char* p = text.data() + kStart.size();
  const char* const end = text.data() + text.size();
  std::string_view fields[3];
  for (std::size_t i = 0; i < 3; ++i) {
    const char* from = p;
    p = field_stop(p, end);
    if (p == end || *p != '"') return 0;
    fields[i] = std::string_view(from, static_cast<std::size_t>(p - from));
    ++p;
    if (i < 2) {
      if (end - p < 2 || p[0] != ',' || p[1] != '"') return 0;
      p += 2;
    }
  }
  if (p == end || *p != ')') return 0;
  ++p;
  if (p != end && *p == '\r') ++p;
  if (p != end) {
    if (*p != '\n') return 0;
    ++p;
  }
  lexicon.append(Entry{fields[0], fields[1], fields[2]});
  return static_cast<std::size_t>(p - text.data());
}

std::string_view record_kind_name(RecordKind kind) {
  return kKindNames[static_cast<std::size_t>(kind)];
}

std::optional<RecordError> read_record(std::string_view line, RecordStore& store) {
  if (line.empty()) return RecordError{1, "empty line"};
  if (line[0] == 'w' &&
      std::find(store.accepts.begin(), store.accepts.end(), RecordKind::kWord) !=
          store.accepts.end() &&
      read_plain_word(line, store.lexicon))
    return std::nullopt;
  LineReader r(line);
  std::string_view kind = r.kind_name();
  bool known = false;
  bool prefix = false;  // the line ends inside a kind name
  for (RecordKind k : store.accepts) {
    known = known || record_kind_name(k) == kind;
    prefix = prefix || (r.at_end() && record_kind_name(k).starts_with(kind));
  }
  if (!known) {
    std::string m = "unknown record kind \"";
    m.append(kind).append("\" (this file holds ");
    for (std::size_t i = 0; i < store.accepts.size(); ++i)
      m.append(i == 0 ? "" : ", ").append(record_kind_name(store.accepts[i]));
    m += ")";
    return RecordError{1, std::move(m), prefix};
  }
  if (!r.expect('(', "expected '(' after record kind")) return r.error();

  if (kind == "word") {
    OwnedEntry e;
    if (!r.read_text(e.root) || !field_end(r, false) || !r.read_text(e.category) ||
        !field_end(r, false) || !r.read_text(e.cls) || !field_end(r, true))
      return r.error();
    store.lexicon.append(std::move(e));
  } else if (kind == "fstop") {
    std::string t;
    if (!r.read_text(t) || !field_end(r, true)) return r.error();
    store.fstop.push_back(std::move(t));
  } else if (kind == "wd") {
    WordAnalyses w;
    if (!r.read_text(w.word) || !field_end(r, false) || !r.read_analysis_list(w.analyses) ||
        !field_end(r, true))
      return r.error();
    store.wd.push_back(std::move(w));
  } else if (kind == "count") {
    std::int16_t n = 0;
    if (!r.read_int16(n) || !field_end(r, true)) return r.error();
    store.count.push_back(n);
  } else {  // misspel
    Misspelling m;
    if (!r.read_text(m.word) || !field_end(r, false) || !r.read_text(m.replacement) ||
        !field_end(r, true))
      return r.error();
    store.misspel.push_back(std::move(m));
  }
  return std::nullopt;  // anything after ")" is ignored
}

}  // namespace tamil
