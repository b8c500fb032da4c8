// A line of text in the UD view: pieces, tokens, analyses, forms, text.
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
  std::vector<Spot> spots;
  const std::vector<Piece> pieces = pieces_of(line);
  bool tamil_line = false;
  for (const Piece& p : pieces) tamil_line |= p.kind == PieceKind::kTamil;

  for (const Piece& p : pieces) {
    std::string_view text = line.substr(p.begin, p.end - p.begin);
    if (p.kind == PieceKind::kChar) {
      Word w;
      w.roman.assign(text);
      w.analysis = {"nul", w.roman};
      s.words.push_back(std::move(w));
      spots.push_back({p.begin, p.end, false});
      continue;
    }
    std::string roman;
    if (p.kind == PieceKind::kTamil) {
      roman = romanize(text);
      text = roman;
    }
    const std::size_t first = s.words.size();
    analyser.for_each_token(text, [&](std::string_view token, const Analysis& an) {
      Word w;
      w.roman.assign(token);
      w.analysis = an;
      if (p.kind == PieceKind::kTamil) {
        spots.push_back({p.begin, p.end, true});
      } else {
        std::size_t b = p.begin + static_cast<std::size_t>(token.data() - text.data());
        spots.push_back({b, b + token.size(), false});
        w.foreign = has_letter(w.roman) && (tamil_line || foreign_word(w.roman));
      }
      s.words.push_back(std::move(w));
    });
    // A Tamil word that is one token keeps its own bytes.
    if (p.kind == PieceKind::kTamil && s.words.size() == first + 1)
      s.words.back().form.assign(line.substr(p.begin, p.end - p.begin));
  }
  annotate(s.words, true);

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
  return s;
}

Word View::analyse_token(Analyser& analyser, std::string_view token) const {
  Sentence s = analyse_line(analyser, token);
  Word w;
  if (s.words.size() == 1) {
    w = std::move(s.words[0]);
  } else {
    // The analyser would split the token (a number with a sign, a word with
    // a dot inside): the token is analysed as one word.
    w.roman = s.words.empty() ? std::string(token) : std::string();
    for (const Word& part : s.words) w.roman += part.roman;
    w.analysis = analyser.analyse_word(w.roman);
    w.form = script_ == Script::kTamil && has_letter(w.roman) ? to_tamil(w.roman) : w.roman;
    std::vector<Word> one{w};
    annotate(one, false);
    w = std::move(one[0]);
  }
  w.space_after = true;
  return w;
}

}  // namespace tamil::ud
