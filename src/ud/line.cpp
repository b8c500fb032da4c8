// A line of text in the UD view: pieces, tokens, analyses, forms, text.
#include <algorithm>

#include "script/thamizh.h"
#include "ud/text.h"
#include "ud/ud.h"

namespace tamil::ud {

std::string to_tamil(std::string_view roman) {
  if (std::optional<std::string> glyphs = toscript(roman))
    return glyphs_to_unicode(*glyphs, GlyphSource::kDisplay);
  return std::string(roman);
}

namespace {

// A token with the bytes of the line it came from.
struct Spot {
  std::size_t begin, end;
  bool from_tamil;
};

}  // namespace

Sentence View::analyse_line(Analyser& analyser, std::string_view line) const {
  Sentence s;
  analyse_line(analyser, line, s);
  return s;
}

void View::analyse_line(Analyser& analyser, std::string_view line, Sentence& s) const {
  // The words of `s` are overwritten in place: their strings keep their
  // room from line to line.
  constexpr std::size_t kWordsKept = 1 << 14;  // no lasting memory for a huge line
  if (s.words.capacity() > kWordsKept) s.words = {};
  std::size_t n = 0;
  auto put = [&](const Word& w) {
    if (n < s.words.size()) s.words[n] = w;
    else s.words.push_back(w);
    ++n;
  };
  s.text.clear();
  std::vector<Spot> spots;
  const std::vector<Piece> pieces = pieces_of(line);
  bool tamil_line = false;
  for (const Piece& p : pieces) tamil_line |= p.kind == PieceKind::kTamil;

  // About one word in six bytes of text: room made once.
  s.words.reserve(std::max(s.words.size(), line.size() / 6 + 4));
  spots.reserve(line.size() / 6 + 4);
  for (const Piece& p : pieces) {
    std::string_view text = line.substr(p.begin, p.end - p.begin);
    if (p.kind == PieceKind::kChar) {
      Word w;
      w.roman.assign(text);
      w.analysis = {"nul", w.roman};
      annotate_word(w);
      put(w);
      spots.push_back({p.begin, p.end, false});
      continue;
    }
    std::string roman;
    if (p.kind == PieceKind::kTamil) {
      roman = romanize(text);
      text = roman;
    }
    const std::size_t first = n;
    auto& known = known_[tamil_line ? 1 : 0];
    std::size_t pos = 0;
    while (std::optional<std::string_view> token = next_token(text, pos)) {
      auto it = known.find(*token);
      if (it == known.end()) {
        Word w;
        w.roman.assign(*token);
        w.analysis = analyser.analyse_token(*token);
        w.foreign = p.kind != PieceKind::kTamil && has_letter(w.roman) &&
                    (tamil_line || foreign_word(w.roman));
        annotate_word(w);
        if (known.size() >= kMemoEntries) known.clear();
        it = known.emplace(w.roman, std::move(w)).first;
      }
      put(it->second);
      if (p.kind == PieceKind::kTamil) {
        spots.push_back({p.begin, p.end, true});
      } else {
        std::size_t b = p.begin + static_cast<std::size_t>(token->data() - text.data());
        spots.push_back({b, b + token->size(), false});
      }
    }
    // A Tamil word that is one token keeps its own bytes.
    if (p.kind == PieceKind::kTamil && n == first + 1)
      s.words[n - 1].form.assign(line.substr(p.begin, p.end - p.begin));
  }
  s.words.resize(n, Word());
  apply_context(s.words);

  // FORMs in the output script; the text is the line with each token in
  // its form, blanks between tokens kept (tabs as spaces).
  for (std::size_t i = 0; i < s.words.size(); ++i) {
    Word& w = s.words[i];
    const Spot& sp = spots[i];
    const bool own_bytes = sp.from_tamil ? !w.form.empty() : true;
    if (script_ == Script::kRoman && !w.foreign) {
      w.form = w.roman;
    } else if (script_ == Script::kTamil && !w.foreign && has_letter(w.roman) && !sp.from_tamil) {
      w.form = to_tamil(w.roman);
    } else if (own_bytes) {
      w.form.assign(line.substr(sp.begin, sp.end - sp.begin));
    } else {
      w.form = to_tamil(w.roman);
    }
    if (i > 0) {
      const Spot& prev = spots[i - 1];
      if (sp.begin >= prev.end && sp.begin > prev.begin) {
        for (std::size_t k = prev.end; k < sp.begin; ++k) {
          char c = line[k];
          s.text.push_back(c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' ? ' ' : c);
        }
      }
      if (sp.begin == prev.end || sp.begin == prev.begin) s.words[i - 1].space_after = false;
    }
    s.text += w.form;
  }
}

Word View::analyse_token(Analyser& analyser, std::string_view token) const {
  Sentence s = analyse_line(analyser, token);
  Word w;
  if (s.words.size() == 1) {
    w = std::move(s.words[0]);
  } else {
    // The analyser would split the token (initials before a name, a number
    // with a sign): the whole token reads as its last word with a letter or
    // a digit (ee.kee.celvaraaj as celvaraaj, emai-17 as 17).
    std::string whole = s.words.empty() ? std::string(token) : std::string();
    for (const Word& part : s.words) whole += part.roman;
    // Initials alone (ti.mu.ka., ai.ee.es.) are an abbreviation: guessed
    // as one word.
    constexpr std::size_t kLongestInitial = 3;
    for (auto it = s.words.rbegin(); it != s.words.rend(); ++it) {
      if (symbol_of(it->roman) && it->upos != "NUM") continue;
      if (it->upos != "NUM" && (it->roman.size() <= kLongestInitial || whole.back() == '.')) break;
      w = std::move(*it);
      break;
    }
    if (w.roman.empty()) {
      w.roman = whole;
      w.analysis = {"nul", whole};
      annotate_word(w);
    }
    w.roman = whole;
    w.form = script_ == Script::kTamil && has_letter(whole) ? to_tamil(whole) : whole;
  }
  w.space_after = true;
  return w;
}

}  // namespace tamil::ud
