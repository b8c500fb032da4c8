// analyse_sentence and analyse_word: the token rule, the special words, the
// lexicon root rule, and the general rule (light verb, clitics, stem).
#include "analyser/driver/driver.h"

#include <array>

#include "analyser/clitics/clitics.h"
#include "analyser/nouns/nouns.h"
#include "analyser/stems/stems.h"
#include "analyser/verbs/verbs.h"

#include "analyser/strings.h"
#include "analyser/tags.h"

namespace tamil {
namespace {

// ---- Ordered lists ----

// Rules 1-6 and 8 of analyse_word: fixed words and their tags.
struct SpecialWord {
  std::string_view word;
  std::string_view tag;
};
// clang-format off
constexpr SpecialWord kCalendarWords[] = {
    {"teeti", "dt"},
    {"maNikku", "hr"},
    {"maatam", "mt"},
    {"maacam", "mt"},
    {"varuTam", "yr"},
    {"aaNTu", "yr"},
};
// clang-format on
// Rule 7: pronoun genitives and their roots.
// clang-format off
constexpr Pair kPronounGenitives[] = {
    {"en", "ndaan"},
    {"un", "ndii"},
    {"tan", "taan"},
};
// clang-format on
constexpr SpecialWord kCurrencyWord = {"ruupaay", "rup"};
static_assert(all_tags_in(kCalendarWords, &SpecialWord::tag, TagKind::kSpecial));
static_assert(has_tag(kCurrencyWord.tag, TagKind::kSpecial));

// Rule 10: the primary tag of a bare root by its category.
// clang-format off
constexpr Pair kRootCategoryTags[] = {
    {"noun", "nom"},
    {"intr", "imp.imp"},
    {"tr", "imp.imp"},
};
// clang-format on
static_assert(all_tags_in(kRootCategoryTags, &Pair::value, TagKind::kSpecial));

constexpr std::string_view kPronounGenitive = known_tag("gen", TagKind::kSpecial);
constexpr std::string_view kNumeral = known_tag("num1", TagKind::kSpecial);
constexpr std::string_view kUnaccounted = known_tag("nul", TagKind::kSpecial);
constexpr std::string_view kNominative = known_tag("nom", TagKind::kCase);

// split_light_verb: the light verbs, tried in this order.
constexpr std::string_view kLightVerbs[] = {"cey", "paar", "koTu"};

constexpr int kCliticLayers = 3;

// analyse_stem rule 3: adverbial endings.
constexpr std::string_view kAdverbialSuffixes[] = {"aaka", "aay"};

// ---- Token rule ----

// The token rule's byte classes, one table lookup a byte.
enum ByteClass : unsigned char { kOther = 0, kBlank = 1, kLetter = 2, kDigit = 4, kUnderscore = 8 };
constexpr auto kByteClasses = [] {
  std::array<unsigned char, 256> t{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) t[c] = kBlank;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = kLetter;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = kLetter;
  for (int c = 0x80; c <= 0x9A; ++c) t[c] = kLetter;
  for (int c = 0xA0; c <= 0xA5; ++c) t[c] = kLetter;
  for (int c = '0'; c <= '9'; ++c) t[c] = kDigit;
  t['_'] = kUnderscore;
  return t;
}();
bool is_blank(unsigned char c) { return kByteClasses[c] == kBlank; }
bool is_letter(unsigned char c) { return kByteClasses[c] == kLetter; }
bool is_digit(unsigned char c) { return kByteClasses[c] == kDigit; }
// What may follow the first letter of a word token: 1, else 0, so that the
// bytes of a word are tested four at a time.
constexpr auto kContinuesWord = [] {
  std::array<unsigned char, 256> t{};
  for (std::size_t c = 0; c < t.size(); ++c) t[c] = (kByteClasses[c] & (kLetter | kDigit | kUnderscore)) != 0;
  return t;
}();

std::size_t skip_digits(std::string_view s, std::size_t i) {
  while (i < s.size() && is_digit(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}
bool digit_at(std::string_view s, std::size_t i) {
  return i < s.size() && is_digit(static_cast<unsigned char>(s[i]));
}

// End of the number token that starts with a digit at `i`.
std::size_t number_end(std::string_view s, std::size_t i) {
  i = skip_digits(s, i);
  if (i < s.size() && s[i] == '.' && digit_at(s, i + 1)) i = skip_digits(s, i + 1);
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (digit_at(s, j)) i = skip_digits(s, j);
  }
  return i;
}

}  // namespace

std::optional<std::string_view> next_token(std::string_view line, std::size_t& pos) {
  std::size_t i = pos;
  while (i < line.size() && is_blank(static_cast<unsigned char>(line[i]))) ++i;
  if (i == line.size()) {
    pos = i;
    return std::nullopt;
  }
  std::size_t start = i;
  auto c = static_cast<unsigned char>(line[i]);
  if (is_letter(c)) {
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    ++i;
    while (i + 4 <= line.size() && (kContinuesWord[p[i]] & kContinuesWord[p[i + 1]] &
                                    kContinuesWord[p[i + 2]] & kContinuesWord[p[i + 3]]))
      i += 4;
    while (i < line.size() && kContinuesWord[p[i]]) ++i;
  } else if (is_digit(c)) {
    i = number_end(line, i);
  } else {
    ++i;
  }
  pos = i;
  return line.substr(start, i - start);
}

// ---- General rule ----

namespace {

// split_light_verb of a word that is no lexicon root.
std::pair<std::string_view, std::string_view> split_non_root(std::string_view word) {
  // Where each light verb first occurs, in one pass over the word.
  static constexpr KeySet kVerbs(kLightVerbs);
  for (std::size_t at : kVerbs.leftmost(word))
    if (at != std::string_view::npos) return {word.substr(0, at), word.substr(at)};
  return {std::string_view(), word};
}

}  // namespace

std::pair<std::string_view, std::string_view> split_light_verb(const Lexicon& lex,
                                                               std::string_view word) {
  if (lex.first_by_root(word) != nullptr) return {std::string_view(), word};
  return split_non_root(word);
}

StemTags strip_clitics(const Lexicon& lex, std::string_view word) {
  StemTags out{std::string(word), {}};
  std::vector<std::string> layer_tags[kCliticLayers];
  for (int layer = 0; layer < kCliticLayers; ++layer) {
    // Only the first matching suffix is tried; the layer's outcome is final.
    // A layer that leaves the word as it was would leave it so again in
    // every later layer: those are skipped.
    std::optional<std::string_view> s = clitic_suffix(out.stem);
    if (!s) break;
    std::optional<StemTags> r = clitic_rules(lex, out.stem, *s);
    if (!r) break;
    out.stem = std::move(r->stem);
    layer_tags[layer] = std::move(r->tags);
  }
  for (int layer = kCliticLayers - 1; layer >= 0; --layer)
    for (std::string& t : layer_tags[layer]) out.tags.push_back(std::move(t));
  return out;
}

std::optional<StemAnalysis> analyse_verb(const Lexicon& lex, std::string_view stem) {
  // 1. Non-finite and modal forms.
  if (std::optional<std::string_view> s = nonfinite_suffix(stem)) {
    if (std::optional<TagRoot> r = analyse_nonfinite(lex, stem, *s))
      return StemAnalysis{std::move(r->root), std::move(r->tag), {}};
  }
  // 2. Finite forms, after the person-number-gender ending.
  if (std::optional<StemTags> p = split_personal_ending(stem)) {
    if (std::optional<TagRoot> r = analyse_finite(lex, p->stem))
      return StemAnalysis{std::move(r->root), std::move(r->tag), std::move(p->tags)};
  }
  return std::nullopt;
}

namespace {

// Noun category of an uninflected noun n, with its number tags: [c] then
// the number tags. `maybe_root` false: n is known to be no lexicon root.
std::optional<StemAnalysis> nominal(const Lexicon& lex, std::string_view n,
                                    std::string primary, bool maybe_root = true) {
  // Without a plural ending the number rules give n itself and no tag:
  // read in place.
  if (!ends_with(n, "kaL") && !ends_with(n, "vai")) {
    std::optional<TagRoot> cat = noun_category_rules(lex, n, maybe_root);
    if (!cat) return std::nullopt;
    return StemAnalysis{std::move(cat->root), std::move(primary), {std::move(cat->tag)}};
  }
  StemTags num = number_rules(n);
  std::optional<TagRoot> cat = noun_category_rules(lex, num.stem, maybe_root || num.stem != n);
  if (!cat) return std::nullopt;
  StemAnalysis out{std::move(cat->root), std::move(primary), {}};
  out.tags.reserve(1 + num.tags.size());
  out.tags.push_back(std::move(cat->tag));
  for (std::string& t : num.tags) out.tags.push_back(std::move(t));
  return out;
}

}  // namespace

std::optional<StemAnalysis> analyse_stem(const Lexicon& lex, std::string_view stem) {
  return analyse_stem(lex, stem, /*maybe_root=*/true);
}

std::optional<StemAnalysis> analyse_stem(const Lexicon& lex, std::string_view stem,
                                         bool maybe_root) {
  // 1. A lexicon word.
  if (const Entry* e = maybe_root ? lex.first_by_root(stem) : nullptr)
    return StemAnalysis{std::string(stem), std::string(e->category), {}};
  // 2. A case-inflected noun.
  if (std::optional<std::string_view> s = case_suffix(stem)) {
    if (std::optional<TagRoot> c = case_rules(lex, stem, *s)) {
      if (auto r = nominal(lex, c->root, std::move(c->tag))) return r;
    }
  }
  // 3. An adverb in "aaka" or "aay" whose root is in the lexicon.
  if (first_suffix(stem, kAdverbialSuffixes)) {
    if (std::optional<std::string> root = adverb_stem(lex, stem)) {
      if (const Entry* e = lex.first_by_root(*root))
        return StemAnalysis{std::move(*root), std::string(e->category), {}};
    }
  }
  // 4. A plain noun.
  if (auto r = nominal(lex, stem, std::string(kNominative), maybe_root)) return r;
  // 5. A verb.
  return analyse_verb(lex, stem);
}

std::optional<Analysis> general_rule(const Lexicon& lex, std::string_view word) {
  std::optional<StemTags> clitics;
  return general_rule(lex, word, lex.first_by_root(word) != nullptr, clitics);
}

std::optional<Analysis> general_rule(const Lexicon& lex, std::string_view word, bool is_root,
                                     std::optional<StemTags>& word_clitics) {
  auto [prefix, rest] =
      is_root ? std::pair{std::string_view(), word} : split_non_root(word);
  StemTags clitics = strip_clitics(lex, rest);
  // A stem that is the word itself is known to be no root, or a root.
  std::optional<StemAnalysis> s = analyse_stem(lex, clitics.stem, is_root || clitics.stem != word);
  if (!s) {
    if (prefix.empty()) word_clitics = std::move(clitics);
    return std::nullopt;
  }
  Analysis a;
  a.reserve(2 + s->tags.size() + clitics.tags.size());
  a.push_back(std::move(s->primary));
  a.push_back(concat(prefix, s->root));
  for (std::string& t : s->tags) a.push_back(std::move(t));
  for (std::string& t : clitics.tags) a.push_back(std::move(t));
  return a;
}

// ---- Driver ----

namespace {

// Makes `out` the analysis [tag, root], reusing the room it has.
void set_pair(Analysis& out, std::string_view tag, std::string_view root) {
  out.resize(2);
  out[0].assign(tag);
  out[1].assign(root);
}

}  // namespace

AnalysisList Analyser::analyse_sentence(std::string_view line,
                                        std::vector<std::string_view>* tokens) {
  AnalysisList out;
  if (tokens != nullptr) tokens->clear();
  std::size_t pos = 0;
  while (std::optional<std::string_view> token = next_token(line, pos)) {
    if (tokens != nullptr) tokens->push_back(*token);
    out.push_back(analyse_token(*token));
  }
  return out;
}

const Analysis& Analyser::analyse_token(std::string_view typed) {
  // From here on the token is read from current_token_, so that `typed`
  // may even be a view into the analysis this call overwrites.
  current_token_.assign(typed);
  const std::string_view token = current_token_;
  if (own_memo_ == nullptr) {
    // The first analysis of the token is final.
    analyse_into(drop_sandhi_consonant(token), scratch_);
    return scratch_;
  }
  own_memo_->clear_for(lexicon_.generation());
  if (memo_) memo_->clear_for(lexicon_.generation());
  // Keyed by the token as typed: with the current token it is all that
  // analyse_word reads besides the lexicon.
  const std::uint64_t h = TokenMemo::hash(token);
  // With a written form the own memo keeps no analyses (written_token).
  if (form_ == nullptr)
    if (const Analysis* a = own_memo_->peek(token, h)) return *a;
  if (!memo_ || !memo_->find(token, h, scratch_, form_ ? &written_ : nullptr)) {
    analyse_current(token);
    if (memo_) memo_->offer(token, h, scratch_, written_);
  }
  if (form_ == nullptr) own_memo_->offer(token, h, scratch_);
  return scratch_;
}

std::string_view Analyser::written_token(std::string_view typed) {
  current_token_.assign(typed);
  const std::string_view token = current_token_;
  if (own_memo_ == nullptr) {
    analyse_current(token, false);
    return written_;
  }
  own_memo_->clear_for(lexicon_.generation());
  if (memo_) memo_->clear_for(lexicon_.generation());
  const std::uint64_t h = TokenMemo::hash(token);
  std::string_view text;
  if (own_memo_->peek_text(token, h, text)) return text;
  if (!memo_ || !memo_->find_text(token, h, written_)) {
    // The shared memo keeps the analysis too.
    analyse_current(token, memo_ != nullptr);
    if (memo_) memo_->offer(token, h, scratch_, written_);
  }
  // The own memo keeps the text alone: half the memory, and a hit reads
  // nothing else.
  static const Analysis kNone;
  own_memo_->offer(token, h, kNone, written_);
  return written_;
}

void Analyser::analyse_current(std::string_view token, bool analysis_wanted) {
  written_.clear();
  std::string_view tag, root;
  if (analyse_pair(drop_sandhi_consonant(token), scratch_, tag, root)) {
    if (pair_form_ != nullptr && form_ != nullptr && !analysis_wanted) {
      pair_form_(written_, tag, root);
      return;
    }
    set_pair(scratch_, tag, root);
  }
  if (form_ != nullptr) form_(written_, scratch_);
}

Analysis Analyser::analyse_word(std::string_view word) {
  Analysis a;
  analyse_into(word, a);
  return a;
}

void Analyser::analyse_into(std::string_view word, Analysis& out) {
  std::string_view tag, root;
  if (analyse_pair(word, out, tag, root)) set_pair(out, tag, root);
}

bool Analyser::analyse_pair(std::string_view word, Analysis& out, std::string_view& tag,
                            std::string_view& root) {
  const auto pair = [&](std::string_view t, std::string_view r) {
    tag = t;
    root = r;
    return true;
  };
  // 1-6. Calendar words.
  for (const SpecialWord& w : kCalendarWords)
    if (word == w.word) return pair(w.tag, word);
  // 7. Pronoun genitives.
  if (std::optional<std::string_view> r = pair_lookup(word, kPronounGenitives))
    return pair(kPronounGenitive, *r);
  // 8. Currency.
  if (word == kCurrencyWord.word) return pair(kCurrencyWord.tag, word);
  // 9. Numerals of the lexicon, and 10. a lexicon root, which is never
  // decomposed: one pass over the word's entries answers both.
  const Entry* first = nullptr;
  const bool numeral = lexicon_.lexicon_by_root(word, [&](const Entry& e) {
    if (first == nullptr) first = &e;
    return e.category == "num";
  });
  if (numeral) return pair(kNumeral, word);
  if (first != nullptr)
    return pair(pair_lookup(first->category, kRootCategoryTags).value_or(first->category), word);
  // 11. The general rule, for a word that is no root (rule 10 says). The
  // verb roots that begin the stems tried are kept while the word lasts.
  const VerbPrefixScope prefixes(lexicon_);
  std::optional<StemTags> clitics;
  if (std::optional<Analysis> a = general_rule(lexicon_, word, false, clitics)) {
    out = std::move(*a);
    return false;
  }
  // The extended rule set's stage, only where the rules end here.
  if (fallback_) {
    if (std::optional<Analysis> a = fallback_->analyse(word, current_token_, clitics)) {
      out = std::move(*a);
      return false;
    }
  }
  // 12. Nothing accounts for the word.
  return pair(kUnaccounted, current_token_);
}

}  // namespace tamil
