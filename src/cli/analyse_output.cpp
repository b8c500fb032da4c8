/*
 * Turns the analyses of a line into one of four output forms: a bracketed record list,
 * tab-separated rows, a JSON object or a CoNLL-U sentence. Text is appended to a string the caller
 * owns, and nothing is kept between calls. Record and tsv are built from a line start, one write
 * per token and a line end, in that order; write_analysed_line() does the same for a whole line
 * and builds the other two forms itself. For CoNLL-U the tag inventory supplies UPOS and FEATS,
 * Feats merges the features of several tags, and what does not fit there goes to MISC.
 */
#include "cli/analyse_output.h"

#include <algorithm>
#include <array>

#include "analyser/lexicon/records.h"
#include "analyser/strings.h"
#include "analyser/tags.h"

namespace tamil::cli {
namespace {

// ---- CoNLL-U columns, from the tag inventory ----

// Roots of the personal and reflexive pronouns.
constexpr std::string_view kPronouns[] = {"ndaan", "ndii", "ndaam", "ndiingkaL",
                                          "taan",  "taam", "elloorum"};

// UPOS and FEATS of a primary tag, when the inventory gives them.
std::optional<std::string_view> primary_upos(std::string_view tag) {
  const Tag* t = find_primary_tag(tag);
  // An entry whose column is empty counts as no entry, so callers can fall back to the tag without
  // its auxiliary suffix.
  if (t == nullptr || t->upos.empty()) return std::nullopt;
  return t->upos;
}
std::optional<std::string_view> primary_feats(std::string_view tag) {
  const Tag* t = find_primary_tag(tag);
  if (t == nullptr || t->feats.empty()) return std::nullopt;
  return t->feats;
}
// FEATS of a further tag that has a UD counterpart.
std::optional<std::string_view> further_feats(std::string_view tag) {
  const Tag* t = find_further_tag(tag);
  if (t == nullptr || t->feats.empty()) return std::nullopt;
  return t->feats;
}

// The verb tag without its auxiliary suffix, and the suffix's features.
std::pair<std::string_view, std::string_view> split_auxiliary(std::string_view tag) {
  // The first auxiliary in table order that can be taken off wins, so the order of kTags matters
  // where one suffix ends in another. A tag without an auxiliary comes back whole, with empty
  // features.
  for (const Tag& aux : kTags) {
    if (aux.kind != TagKind::kAuxiliary) continue;
    if (std::optional<std::string_view> base = minus(tag, aux.name)) return {*base, aux.feats};
  }
  return {tag, {}};
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares whole pairs without regard to ASCII case. As '=' sorts before the letters and '[',
// "Number=Sing" comes before "Number[psor]=Sing".
bool name_less(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return ascii_lower(x) < ascii_lower(y); });
}

// Name=Value pairs, each name once, sorted as CoNLL-U wants.
class Feats {
 public:
  // Adds every pair of "A=x|B=y"; false when a name was already set to
  // another value (the tag then does not map cleanly).
  bool add(std::string_view feats) {
    // The first value given to a name stays. With "Case=Nom" held, adding "Case=Acc|Number=Sing"
    // keeps Nom, still takes Number=Sing and returns false; the same pair given twice is clean.
    bool clean = true;
    while (!feats.empty()) {
      std::size_t bar = feats.find('|');
      std::string_view pair = feats.substr(0, bar);
      // The last pair has no bar after it: the view is then emptied, which ends the loop.
      feats.remove_prefix(bar == std::string_view::npos ? feats.size() : bar + 1);
      std::string_view name = pair.substr(0, pair.find('='));
      auto it = std::find_if(pairs_.begin(), pairs_.end(), [&](std::string_view p) {
        return p.substr(0, p.find('=')) == name;
      });
      if (it == pairs_.end())
        pairs_.push_back(pair);
      else if (*it != pair)
        clean = false;
    }
    return clean;
  }
  void write(std::string& out) {
    if (pairs_.empty()) {
      out.push_back('_');
      return;
    }
    // Sorted only now, since add() is called in order of precedence and not of name.
    std::sort(pairs_.begin(), pairs_.end(), name_less);
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      if (i) out.push_back('|');
      out.append(pairs_[i]);
    }
  }

 private:
  // Views into the text passed to add(), which must outlive this object.
  std::vector<std::string_view> pairs_;
};

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// A TSV field: tab, line breaks and backslash escaped.
void write_tsv_field(std::string& out, std::string_view s) {
  // The backslash is escaped too, so that a tab in the text and a backslash followed by "t" stay
  // distinct.
  for (char c : s) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out.push_back(c);
    }
  }
}

// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t utf8_length(std::string_view s, std::size_t i) {
  // `i` must be inside `s`. An ASCII byte also gives 0, so callers ask only about bytes from 0x80
  // on.
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  std::size_t n;
  // Bounds of the second byte, narrowed below for four lead bytes: after E0 and F0 they shut out
  // overlong forms, after ED the surrogates, after F4 anything past U+10FFFF. The later bytes have
  // the full range 80..BF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else return 0;
  // A sequence cut off by the end of the text is not valid; this test also keeps the reads below
  // in bounds.
  if (i + n > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}

// A CoNLL-U field: no tab or line break inside, "_" when empty. CoNLL-U is
// UTF-8: a byte that is not part of a UTF-8 sequence (the accented letters of
// code page 437) is written as the character U+0080..U+00FF, as in jsonl.
void write_conllu_field(std::string& out, std::string_view s) {
  if (s.empty()) {
    out.push_back('_');
    return;
  }
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      if (std::size_t n = utf8_length(s, i)) {
        out.append(s.substr(i, n));
        i += n;
      } else {
        // The byte's value becomes the code point, in two bytes: 0x82 gives C2 82, which is
        // U+0082, and 0xE1 gives C3 A1, which is U+00E1.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        ++i;
      }
      continue;
    }
    // A tab would start a new column and a line break a new row, so each becomes one blank.
    out.push_back(c == '\t' || c == '\n' || c == '\r' ? ' ' : static_cast<char>(c));
    ++i;
  }
}

}  // namespace

void write_json_string(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      if (std::size_t n = utf8_length(s, i)) {
        out.append(s.substr(i, n));
        i += n;
        continue;
      }
    }
    // Advanced before the switch, because its cases go straight on to the next round of the loop.
    ++i;
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\t': out += "\\t"; continue;
      case '\r': out += "\\r"; continue;
      default: break;
    }
    // A byte from 0x80 on gets here only when it begins no valid sequence.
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

// The UPOS of one analysis. An unrecognised word is judged by its token alone, another by its
// primary tag and root; "X" is the answer when neither tells.
std::string_view upos_for(const Analysis& a, std::string_view token) {
  std::string_view primary = primary_tag(a);
  std::string_view root = root_of(a);
  if (primary == "nul") {
    // Only the first character counts, so "12ab" is a NUM as well.
    if (!token.empty() && is_ascii_digit(token[0])) return "NUM";
    // Digits have been dealt with above, so what passes is a single ASCII character such as "." or
    // "("; a longer token like "..." gives "X".
    if (token.size() == 1 && static_cast<unsigned char>(token[0]) < 0x80 &&
        !is_ascii_letter(token[0]) && token[0] != '_')
      return "PUNCT";
    return "X";
  }
  std::optional<std::string_view> upos = primary_upos(primary);
  // The full tag goes first, so an inventory entry for it takes precedence over the one for its
  // stem.
  if (!upos) upos = primary_upos(split_auxiliary(primary).first);
  if (!upos) return "X";
  // The primary tag alone does not set a pronoun apart from a noun; the root does.
  if (*upos == "NOUN" && member(root, kPronouns)) return "PRON";
  return *upos;
}

void write_line_start(std::string& out, Format format) {
  if (format == Format::kRecord) out.push_back('[');
}

// Writes one token between write_line_start() and write_line_end(). `index` counts from 0 within
// the line and serves only to place the commas of the record form. `show` is called only when
// `tamil_script` is set, and only on tokens and roots: tags stay as they are.
void write_token(std::string& out, Format format, std::size_t index, std::string_view token,
                 const Analysis& an, const std::function<std::string(std::string_view)>& show,
                 bool tamil_script) {
  if (format == Format::kRecord) {
    if (index) out.push_back(',');
    if (!tamil_script) {
      write_analysis(out, an);
    } else {
      // Works on a copy, as the caller's analysis must keep its own root. An analysis for which
      // mutable_root() gives null is written unchanged.
      Analysis shown = an;
      if (std::string* root = mutable_root(shown)) *root = show(*root);
      write_analysis(out, shown);
    }
    return;
  }
  auto shown_field = [&](std::string_view s) {
    if (tamil_script) write_tsv_field(out, show(s));
    else write_tsv_field(out, s);
  };
  shown_field(token);
  out.push_back('\t');
  write_tsv_field(out, primary_tag(an));
  out.push_back('\t');
  shown_field(root_of(an));
  out.push_back('\t');
  bool first = true;
  for (const std::string& t : further_tags(an)) {
    if (!first) out.push_back('|');
    first = false;
    write_tsv_field(out, t);
  }
  out.push_back('\n');
}

void write_line_end(std::string& out, Format format) {
  if (format == Format::kRecord) out.push_back(']');
  // In tsv each token row has ended its own line, so this line feed leaves the empty row that
  // separates input lines.
  out.push_back('\n');
}

// Writes a whole line at once. `a.tokens` must hold a token for each analysis, at the same index,
// and for CoNLL-U the tokens must be views into `a.text`. A line without analyses gives "[]" as a
// record, an empty row in tsv, an object with an empty list in jsonl and nothing at all in
// CoNLL-U.
void write_analysed_line(std::string& out, Format format, const AnalysedLine& a,
                         const std::function<std::string(std::string_view)>& show,
                         bool tamil_script) {
  auto shown = [&](std::string_view s) { return tamil_script ? show(s) : std::string(s); };
  switch (format) {
    case Format::kRecord:
    case Format::kTsv: {
      write_line_start(out, format);
      for (std::size_t i = 0; i < a.analyses.size(); ++i)
        write_token(out, format, i, a.tokens[i], a.analyses[i], show, tamil_script);
      write_line_end(out, format);
      return;
    }
    case Format::kJsonl: {
      out += "{\"line\":";
      write_json_string(out, a.line);
      out += ",\"analyses\":[";
      for (std::size_t i = 0; i < a.analyses.size(); ++i) {
        const Analysis& an = a.analyses[i];
        if (i) out.push_back(',');
        out += "{\"token\":";
        write_json_string(out, shown(a.tokens[i]));
        out += ",\"tag\":";
        write_json_string(out, primary_tag(an));
        out += ",\"root\":";
        write_json_string(out, shown(root_of(an)));
        out += ",\"tags\":[";
        bool first = true;
        for (const std::string& t : further_tags(an)) {
          if (!first) out.push_back(',');
          first = false;
          write_json_string(out, t);
        }
        out += "]}";
      }
      out += "]}\n";
      return;
    }
    case Format::kConllu: {
      if (a.analyses.empty()) return;  // a sentence needs at least one word
      out += "# sent_id = " + std::to_string(a.number) + "\n# text = ";
      write_conllu_field(out, a.line);
      out.push_back('\n');
      for (std::size_t i = 0; i < a.analyses.size(); ++i) {
        const Analysis& an = a.analyses[i];
        std::string_view token = a.tokens[i];
        std::string_view primary = primary_tag(an);
        std::string_view root = root_of(an);
        // CoNLL-U numbers the words of a sentence from 1.
        out += std::to_string(i + 1);
        out.push_back('\t');
        write_conllu_field(out, shown(token));
        out.push_back('\t');
        write_conllu_field(out, shown(root));
        out.push_back('\t');
        out.append(upos_for(an, token));
        out.push_back('\t');
        write_conllu_field(out, primary);
        out.push_back('\t');

        Feats feats;
        std::vector<std::string_view> misc_tags;
        // Features are added from the primary tag, then its auxiliary, then the further tags. As
        // Feats keeps the first value of a name, the earlier source prevails when two disagree.
        auto [base, aux_feats] = split_auxiliary(primary);
        if (auto f = primary_feats(primary)) feats.add(*f);
        else if (auto g = primary_feats(base)) feats.add(*g);
        if (!aux_feats.empty()) feats.add(aux_feats);
        for (const std::string& t : further_tags(an)) {
          std::optional<std::string_view> f = further_feats(t);
          // A tag without features, or one that contradicts what is already set, is named in MISC
          // so that it is not lost. Its pairs that do not clash have still gone into FEATS.
          if (!f || !feats.add(*f)) misc_tags.push_back(t);
        }
        feats.write(out);
        // HEAD, DEPREL and DEPS: no syntax is worked out here.
        out += "\t_\t_\t_\t";

        std::string misc;
        auto add_misc = [&](std::string_view item) {
          if (!misc.empty()) misc.push_back('|');
          misc.append(item);
        };
        if (tamil_script) {
          // FORM and LEMMA hold the converted text in this case, so MISC keeps the token and root
          // as they were before `show`.
          add_misc("Translit=" + std::string(token));
          if (!root.empty()) add_misc("LTranslit=" + std::string(root));
        }
        if (!misc_tags.empty()) {
          std::string t = "Tags=";
          for (std::size_t k = 0; k < misc_tags.size(); ++k) {
            if (k) t.push_back(',');
            t.append(misc_tags[k]);
          }
          add_misc(t);
        }
        // The offset in `a.text` just past this token. In "ab." the token "ab" ends at 2 and "."
        // begins at 2, so "ab" gets SpaceAfter=No; the last token of a line never does.
        std::size_t end = static_cast<std::size_t>(token.data() - a.text.data()) + token.size();
        if (i + 1 < a.tokens.size() && a.tokens[i + 1].data() == a.text.data() + end)
          add_misc("SpaceAfter=No");
        write_conllu_field(out, misc);
        out.push_back('\n');
      }
      // The blank line that ends a CoNLL-U sentence.
      out.push_back('\n');
      return;
    }
  }
}

}  // namespace tamil::cli
