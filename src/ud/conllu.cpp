#include "ud/conllu.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

#include "analyser/strings.h"
#include "script/thamizh.h"
#include "base/utf8.h"
#include "ud/text.h"

namespace tamil::ud {
namespace {

// Clitics that a multiword token writes as a word of its own, with the
// glide the spelling puts before them.
struct CliticPart {
  std::string_view form;
  std::string_view lemma;
};
constexpr CliticPart kCliticParts[] = {
    {"um", "um"},     {"vum", "um"}, {"yum", "um"}, {"oo", "oo"},   {"voo", "oo"},
    {"yoo", "oo"},    {"ee", "ee"},  {"vee", "ee"}, {"yee", "ee"},  {"taan", "taan"},
    {"aa", "aa"},     {"vaa", "aa"}, {"yaa", "aa"},
};

const CliticPart* clitic_part(std::string_view form) {
  for (const CliticPart& c : kCliticParts)
    if (c.form == form) return &c;
  return nullptr;
}

bool lemma_converted(const Word& w, bool tamil) {
  return tamil && has_letter(w.lemma) && !w.foreign;
}

std::string lemma_shown(const Word& w, bool tamil) {
  return lemma_converted(w, tamil) ? to_tamil(w.lemma) : w.lemma;
}

void append_tags(std::string& misc, const Word& w) {
  bool first = true;
  for (const std::string& t : further_tags(w.analysis)) {
    if (first) add_misc(misc, "Tags", t);
    else {
      misc.push_back(',');
      append_misc_value(misc, t);
    }
    first = false;
  }
}

// A word ID: digits, few enough to fit any count of words (a longer one is
// kept as it stands, like any line that is not a word).
bool is_word_id(std::string_view id) {
  if (id.empty() || id.size() > 9) return false;
  for (char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}

// "a-b" as a pair of numbers.
bool range_of(std::string_view id, std::size_t& first, std::size_t& last) {
  std::size_t dash = id.find('-');
  if (dash == std::string_view::npos) return false;
  std::string_view a = id.substr(0, dash), b = id.substr(dash + 1);
  if (!is_word_id(a) || !is_word_id(b)) return false;
  first = std::stoul(std::string(a));
  last = std::stoul(std::string(b));
  return first <= last;
}

bool ends_in_consonant(std::string_view roman) {
  if (roman.empty()) return false;
  const char c = roman.back();
  return std::string_view("aeiou").find(c) == std::string_view::npos &&
         ((c >= 'a' && c <= 'z') || c == 'T' || c == 'N' || c == 'R' || c == 'L');
}

std::string romanized(std::string_view form) {
  return has_tamil(form) ? romanize(form) : std::string(form);
}

}  // namespace

void append_field(std::string& out, std::string_view s) {
  if (s.empty()) {
    out.push_back('_');
    return;
  }
  // Runs of printable ASCII and of well-formed characters are copied at
  // once; tabs and line breaks become spaces, bytes that are not UTF-8
  // characters of their own.
  const char* const d = s.data();
  const std::size_t n = s.size();
  const auto at = [d](std::size_t k) { return static_cast<unsigned char>(d[k]); };
  std::size_t run = 0;  // start of the run not yet copied
  for (std::size_t i = 0; i < n;) {
    const unsigned char byte = at(i);
    if (byte >= 0x20 && byte < 0x7F) {
      i = utf8::printable_ascii_end(s, i + 1);
      continue;
    }
    // Tamil letters, E0 AE|AF 80..BF, come in runs: two at a time while
    // eight bytes are left.
    if (byte == 0xE0) {
      const std::size_t from = i;
      if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kMask = 0x0000C0FEFFC0FEFFull, kTwo = 0x000080AEE080AEE0ull;
        for (std::uint64_t x; i + 8 <= n; i += 6) {
          std::memcpy(&x, d + i, 8);
          if ((x & kMask) != kTwo) break;
        }
      }
      while (i + 2 < n && at(i) == 0xE0 && (at(i + 1) & 0xFE) == 0xAE && (at(i + 2) & 0xC0) == 0x80)
        i += 3;
      if (i != from) continue;
    }
    if (byte < 0x80) {
      if (byte == '\t' || byte == '\n' || byte == '\r') {
        out.append(d + run, i - run);
        out.push_back(' ');
        run = i + 1;
      }
      ++i;
      continue;
    }
    utf8::CodePoint cp = utf8::decode(s, i);
    if (cp.valid) {
      i += cp.len;
      continue;
    }
    out.append(d + run, i - run);
    utf8::encode(byte, out);  // the byte as U+0080..U+00FF
    run = ++i;
  }
  out.append(d + run, n - run);
}

bool plain_field(std::string_view s) {
  if (s.empty()) return false;
  if (utf8::printable_ascii_end(s) == s.size()) return true;  // most romanized forms
  // A byte compare per byte for tab and line breaks, then the UTF-8 check.
  for (char c : s)
    if (c == '\t' || c == '\n' || c == '\r') return false;
  return utf8::valid(s);
}

void add_misc(std::string& misc, std::string_view name, std::string_view value) {
  if (!misc.empty()) misc.push_back('|');
  misc.append(name);
  misc.push_back('=');
  append_misc_value(misc, value);
}

void append_misc_value(std::string& misc, std::string_view value) {
  // Runs without a byte to escape are appended whole.
  std::size_t run = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c != '\\' && c != '|' && c != '=') continue;
    misc.append(value.data() + run, i - run);
    misc += c == '\\' ? "\\\\" : c == '|' ? "\\p" : "\\e";
    run = i + 1;
  }
  misc.append(value.data() + run, value.size() - run);
}

namespace {

// A word's row after FORM: LEMMA to MISC and the line feed, without
// SpaceAfter. `translit`: MISC gives the romanized form (and lemma).
void append_row_rest(std::string& out, const Word& w, bool tamil, bool translit,
                     std::string& misc) {
  out.push_back('\t');
  const std::string& lemma = lemma_converted(w, tamil) ? remembered_tamil(w.lemma) : w.lemma;
  append_field(out, lemma);
  out.push_back('\t');
  // UPOS, XPOS and FEATS are ASCII names of the tag inventory (views:
  // "_" or a string would make a copy of the string).
  const auto field = [](std::string_view s) { return s.empty() ? std::string_view("_") : s; };
  out += field(w.upos);
  out.push_back('\t');
  out += field(primary_tag(w.analysis));
  out.push_back('\t');
  out += field(w.feats);
  out += "\t_\t_\t_\t";
  misc.clear();
  if (translit) {
    add_misc(misc, "Translit", w.roman);
    if (!w.lemma.empty() && lemma != w.lemma) add_misc(misc, "LTranslit", w.lemma);
  }
  append_tags(misc, w);
  if (w.guessed) add_misc(misc, "Guess", "Yes");
  append_field(out, misc);
  out.push_back('\n');
}

// SpaceAfter=No at the end of a written row.
void add_no_space_after(std::string& out) {
  out.pop_back();  // the line feed
  // An empty MISC is written "_"; a written one holds "=".
  if (out.ends_with("\t_")) out.pop_back();
  else out.push_back('|');
  out += "SpaceAfter=No\n";
}

void append_id(std::string& out, std::size_t id) {
  // Most sentences are short: one or two digits without a conversion.
  if (id < 100) {
    const char digits[3] = {static_cast<char>('0' + id / 10), static_cast<char>('0' + id % 10),
                            '\t'};
    if (id < 10) out.append(digits + 1, 2);
    else out.append(digits, 3);
    return;
  }
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits - 1, id).ptr;
  *end++ = '\t';
  out.append(digits, end);
}

// The ID and its tab at `p`; the end of them.
char* write_id(char* p, std::size_t id) {
  if (id < 10) {
    *p++ = static_cast<char>('0' + id);
  } else if (id < 100) {
    *p++ = static_cast<char>('0' + id / 10);
    *p++ = static_cast<char>('0' + id % 10);
  } else {
    p = std::to_chars(p, p + 20, id).ptr;
  }
  *p++ = '\t';
  return p;
}

void append_comments(std::string& out, std::string_view sent_id, std::string_view text,
                     bool plain = false) {
  out += "# sent_id = ";
  out.append(sent_id);
  out += "\n# text = ";
  if (plain) out.append(text);
  else append_field(out, text);
  out.push_back('\n');
}

}  // namespace

void write_sentence(std::string& out, std::string_view sent_id, const Sentence& s, Script script) {
  if (s.words.empty()) return;  // a sentence needs at least one word
  const bool tamil = script == Script::kTamil;
  append_comments(out, sent_id, s.text);
  std::string misc;  // one buffer for the lines of the sentence
  for (std::size_t i = 0; i < s.words.size(); ++i) {
    const Word& w = s.words[i];
    append_id(out, i + 1);
    append_field(out, w.form);
    append_row_rest(out, w, tamil, tamil && w.form != w.roman, misc);
    if (!w.space_after && i + 1 < s.words.size()) add_no_space_after(out);
  }
  out.push_back('\n');
}

void write_sentence(std::string& out, std::string_view sent_id, const Line& line, Script script) {
  if (line.empty()) return;  // a sentence needs at least one word
  const bool tamil = script == Script::kTamil;
  append_comments(out, sent_id, line.text(), line.text_plain());
  // The rows are put together in memory of the thread's own, written with
  // plain stores, and appended at once: most are a remembered word's text
  // as it stands, and the bookkeeping of a string for each piece of a row
  // would cost more than copying it.
  thread_local std::vector<char> kept_rows;
  thread_local std::string kept_made, kept_misc;
  std::vector<char>& rows = kept_rows;
  std::string& made = kept_made;  // a row made here
  std::string& misc = kept_misc;
  char* p = rows.data();
  char* end = p + rows.size();
  // An ID has at most 20 digits and a tab; SpaceAfter=No adds 14 bytes.
  constexpr std::string_view kNoSpace = "SpaceAfter=No\n";
  constexpr std::size_t kMoreThanRow = 21 + kNoSpace.size() + 1;
  // What a row needs of the line is read before the row's bytes are
  // written: a store of a byte could change any of it, as far as the
  // compiler knows.
  const std::size_t n = line.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Rendered* r = line.rendered(i);
    const std::string_view form = line.form(i), known = line.known_form(i);
    const bool no_space_after = !line.space_after(i) && i + 1 < n;
    std::string_view row;
    // The known form's kind, told without reading the word.
    const Rendered::Kind known_kind =
        tamil && !line.known_form_roman(i) ? Rendered::kConlluTranslit : Rendered::kConllu;
    if (r != nullptr && form.data() == known.data() && form.size() == known.size() &&
        r->kind == known_kind) {
      row = r->text();
    } else {
      const std::string& roman = line.word(i).roman;
      const auto kind_of = [&](std::string_view f) {
        return tamil && f != roman ? Rendered::kConlluTranslit : Rendered::kConllu;
      };
      made.clear();
      append_word(
          made, line, i, kind_of, [](std::string& o, std::string_view f) { append_field(o, f); },
          [&](std::string& o, const Word& w, Rendered::Kind kind) {
            append_row_rest(o, w, tamil, kind == Rendered::kConlluTranslit, misc);
          });
      row = made;
    }
    if (static_cast<std::size_t>(end - p) < row.size() + kMoreThanRow) {
      const std::size_t used = static_cast<std::size_t>(p - rows.data());
      rows.resize(std::max(2 * rows.size(), used + row.size() + kMoreThanRow + 4096));
      p = rows.data() + used;
      end = rows.data() + rows.size();
    }
    p = write_id(p, i + 1);
    std::memcpy(p, row.data(), row.size());
    p += row.size();
    if (no_space_after) {
      // In place of the line feed; an empty MISC is written "_", a written
      // one holds "=".
      --p;
      if (p[-1] == '_' && p[-2] == '\t') --p;
      else *p++ = '|';
      std::memcpy(p, kNoSpace.data(), kNoSpace.size());
      p += kNoSpace.size();
    }
  }
  out.append(rows.data(), static_cast<std::size_t>(p - rows.data()));
  out.push_back('\n');
  if (rows.size() > (std::size_t{1} << 20)) rows = {};  // no lasting memory for a huge line
}

bool ConlluTagger::line(std::string_view text, std::string& out, std::string& error) {
  ++number_;
  if (text.empty()) {
    flush(out);
    return true;
  }
  Row row;
  row.text.assign(text);
  if (text[0] != '#') {
    std::string_view rest = text;
    while (true) {
      std::size_t tab = rest.find('\t');
      row.fields.emplace_back(rest.substr(0, tab));
      if (tab == std::string_view::npos) break;
      rest.remove_prefix(tab + 1);
    }
    if (row.fields.size() != 10) {
      error = "line " + std::to_string(number_) + ": a word line needs 10 fields, not " +
              std::to_string(row.fields.size());
      return false;
    }
  }
  rows_.push_back(std::move(row));
  return true;
}

void ConlluTagger::finish(std::string& out) { flush(out); }

void ConlluTagger::flush(std::string& out) {
  if (rows_.empty()) return;
  const bool tamil_view = view_.script() == Script::kTamil;
  // The words of the sentence, and for each the word of its multiword
  // token's surface (when it is the first part of one).
  std::vector<Word> words;
  std::vector<std::size_t> row_of;  // word -> row
  std::vector<char> host;           // first part analysed through the surface
  std::vector<char> inner;          // a later part of a multiword token
  std::size_t range_first = 0, range_last = 0;
  Word surface;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const Row& row = rows_[r];
    if (row.fields.empty()) continue;
    const std::string& id = row.fields[0];
    std::size_t first, last;
    if (range_of(id, first, last)) {
      range_first = first;
      range_last = last;
      surface = view_.analyse_token(analyser_, romanized(row.fields[1]));
      continue;
    }
    if (!is_word_id(id)) continue;  // an empty node
    const std::size_t n = std::stoul(id);
    const bool in_range = n >= range_first && n <= range_last && range_last > 0;
    std::string roman = romanized(row.fields[1]);
    Word w = view_.analyse_token(analyser_, roman);
    bool is_host = false;
    const CliticPart* clitic = in_range && n > range_first ? clitic_part(roman) : nullptr;
    if (clitic) {
      w.analysis = {"clitic", std::string(clitic->lemma)};
    } else if (in_range && only_guessed(w.analysis) && ends_in_consonant(roman)) {
      // A part that keeps the glide before a clitic (cennaiy, aakav) is
      // its word without it; a part cut before the final u of its word
      // (vaitt, paTT, ataRk) is the whole word.
      const char last = roman.back();
      if (last == 'v' || last == 'y') {
        Word bare = view_.analyse_token(analyser_, roman.substr(0, roman.size() - 1));
        if (!only_guessed(bare.analysis)) w.analysis = bare.analysis;
      }
      if (only_guessed(w.analysis)) {
        Word whole = view_.analyse_token(analyser_, roman + "u");
        if (!only_guessed(whole.analysis)) w.analysis = whole.analysis;
      }
    }
    if (!clitic && in_range && n == range_first && only_guessed(w.analysis) &&
        !only_guessed(surface.analysis)) {
      w.analysis = surface.analysis;
      is_host = true;
    }
    words.push_back(std::move(w));
    row_of.push_back(r);
    host.push_back(is_host);
    inner.push_back(in_range && n < range_last);
  }
  view_.annotate(words);
  for (std::size_t i = 0; i < words.size(); ++i) {
    Word& w = words[i];
    if (primary_tag(w.analysis) == "clitic") {
      w.upos = "PART";
      w.lemma = root_of(w.analysis);
      w.feats.clear();
      w.analysis.clear();  // no tag of the analyser
    } else if (host[i] && inner[i] && (w.upos == "VERB" || w.upos == "AUX")) {
      // The verb before an auxiliary inside the token: its participle.
      w.feats = "Polarity=Pos|VerbForm=Part|Voice=Act";
    }
  }
  std::size_t k = 0;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    Row& row = rows_[r];
    if (k < row_of.size() && row_of[k] == r) {
      const Word& w = words[k++];
      const bool tamil = tamil_view || has_tamil(row.fields[1]);
      row.fields[2] = lemma_shown(w, tamil);
      row.fields[3] = w.upos;
      row.fields[4] = primary_tag(w.analysis);
      row.fields[5] = w.feats;
      if (w.guessed) {
        std::string misc = row.fields[9] == "_" ? "" : row.fields[9];
        add_misc(misc, "Guess", "Yes");
        row.fields[9] = misc;
      }
      for (std::size_t f = 0; f < 10; ++f) {
        if (f) out.push_back('\t');
        append_field(out, row.fields[f]);
      }
      out.push_back('\n');
      continue;
    }
    out += row.text;
    out.push_back('\n');
  }
  out.push_back('\n');
  rows_.clear();
}

}  // namespace tamil::ud
