#include "cli/writers.h"
#include "base/utf8.h"

#include <cstdint>
#include <cstring>

namespace tamil::cli {

namespace {

// The offset of the first byte from `pos` on that a JSON string cannot
// hold as it is (a control byte, a quote, a backslash) or that may begin a
// multi-byte character, or s.size(). Eight bytes are tested at a time.
std::size_t json_plain_end(std::string_view s, std::size_t pos) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  auto has_zero = [&](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
  while (pos + 8 <= s.size()) {
    std::uint64_t x;
    std::memcpy(&x, s.data() + pos, 8);
    if ((((x | (x - 0x20 * kOnes)) & kHigh) | has_zero(x ^ ('"' * kOnes)) |
         has_zero(x ^ ('\\' * kOnes))) != 0)
      break;
    pos += 8;
  }
  while (pos < s.size()) {
    const auto c = static_cast<unsigned char>(s[pos]);
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
    ++pos;
  }
  return pos;
}

}  // namespace

void write_json_string(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (std::size_t i = 0; i < s.size();) {
    // Plain ASCII and well-formed characters are copied a run at a time.
    std::size_t plain = i;
    while (true) {
      plain = json_plain_end(s, plain);
      if (plain == s.size()) break;
      const utf8::CodePoint cp = utf8::decode(s, plain);
      if (!cp.valid || cp.len == 1) break;
      plain += cp.len;
    }
    out.append(s.data() + i, plain - i);
    i = plain;
    if (i == s.size()) break;
    auto c = static_cast<unsigned char>(s[i]);
    ++i;
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\t': out += "\\t"; continue;
      case '\r': out += "\\r"; continue;
      default: break;
    }
    if (c < 0x20 || c >= 0x80) {
      out += "\\u00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  out.push_back('"');
}

void write_jsonl(std::string& out, std::string_view line, const ud::Line& words,
                 bool tamil_script) {
  auto shown = [&](std::string& o, const ud::Word& w, std::string_view x) {
    if (tamil_script && !w.foreign) write_json_string(o, ud::to_tamil(x));
    else write_json_string(o, x);
  };
  const ud::Rendered::Kind kind = tamil_script ? ud::Rendered::kJsonlTamil : ud::Rendered::kJsonl;
  out += "{\"line\":";
  write_json_string(out, line);
  out += ",\"analyses\":[";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i) out.push_back(',');
    ud::append_word(
        out, words, i, [&](std::string_view) { return kind; },
        [](std::string& o, std::string_view form) {
          o += "{\"token\":";
          write_json_string(o, form);
        },
        [&](std::string& o, const ud::Word& w, ud::Rendered::Kind) {
          const Analysis& an = w.analysis;
          o += ",\"tag\":";
          write_json_string(o, primary_tag(an));
          o += ",\"root\":";
          shown(o, w, root_of(an));
          o += ",\"tags\":[";
          bool first = true;
          for (const std::string& t : further_tags(an)) {
            if (!first) o.push_back(',');
            first = false;
            write_json_string(o, t);
          }
          o += "],\"upos\":";
          write_json_string(o, w.upos);
          o += ",\"feats\":";
          write_json_string(o, w.feats);
          o += ",\"lemma\":";
          shown(o, w, w.lemma);
          if (w.guessed) o += ",\"guessed\":true";
          o.push_back('}');
        });
  }
  out += "]}\n";
}

}  // namespace tamil::cli
