// The analysis driver: a line in, one analysis per token out.
#ifndef TAMIL_ANALYSER_DRIVER_DRIVER_H_
#define TAMIL_ANALYSER_DRIVER_DRIVER_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyser/analysis.h"
#include "analyser/driver/token_memo.h"
#include "analyser/lexicon/lexicon.h"
#include "analyser/stage_types.h"

namespace tamil {

// The token rule. Skips blanks (space, tab, LF, VT, FF, CR) from `pos` and
// returns the token that starts there, a view into `line`, leaving `pos`
// just after it; nullopt when only blanks remain. A token is a letter (A-Z,
// a-z, bytes 80-9A and A0-A5) with the letters, digits and "_" after it; or
// a number (digits, then "." and digits if a digit follows the ".", then
// "e"/"E", an optional sign and digits if a digit follows); or any other
// single byte.
std::optional<std::string_view> next_token(std::string_view line, std::size_t& pos);

// (prefix, rest) of the general rule: the word itself when it is a lexicon
// root, else split before the leftmost "cey", "paar" or "koTu", else
// ("", word).
std::pair<std::string_view, std::string_view> split_light_verb(const Lexicon& lex,
                                                               std::string_view word);

// Up to three clitic layers off the end of `word`; the tags come innermost
// clitic first. Never fails: a layer that finds nothing removes nothing.
StemTags strip_clitics(const Lexicon& lex, std::string_view word);

// Root, primary tag and stem tags of a stem after clitic removal.
struct StemAnalysis {
  std::string root;
  std::string primary;
  std::vector<std::string> tags;
};

// A lexicon word, a case-inflected noun, an "aaka"/"aay" adverb, a plain
// noun, or a verb, in that order; nullopt when none applies.
std::optional<StemAnalysis> analyse_stem(const Lexicon& lex, std::string_view stem);
// The same for a stem known to be no lexicon root unless `maybe_root`.
std::optional<StemAnalysis> analyse_stem(const Lexicon& lex, std::string_view stem,
                                         bool maybe_root);

// A non-finite form, else a finite form with its person-number-gender tags.
std::optional<StemAnalysis> analyse_verb(const Lexicon& lex, std::string_view stem);

// Rule 11 of analyse_word on its own: light verb, clitics, stem.
std::optional<Analysis> general_rule(const Lexicon& lex, std::string_view word);
// The same for a word whose lexicon lookup was made (`is_root`). When it
// fails and no light verb split the word, `word_clitics` receives
// strip_clitics of the word, for a later stage that needs it too.
std::optional<Analysis> general_rule(const Lexicon& lex, std::string_view word, bool is_root,
                                     std::optional<StemTags>& word_clitics);

// A stage consulted for a word that the rules leave "nul" (the extended rule
// set plugs in here, from a folder above this one). `token` is the token as
// typed, before drop_sandhi_consonant; `clitics` holds strip_clitics of the
// word when the rules made it, and may be filled and kept by the stage.
class WordFallback {
 public:
  virtual ~WordFallback() = default;
  virtual std::optional<Analysis> analyse(std::string_view word, std::string_view token,
                                          std::optional<StemTags>& clitics) = 0;
};

class Analyser {
 public:
  // The lexicon must outlive the analyser; entries added to it later are
  // seen by later analyses. The current token starts as "nul". Analysers
  // may share one lexicon across threads as long as nothing is added to it;
  // an analyser itself belongs to one thread. Without a fallback the
  // analyser runs the original rules alone.
  explicit Analyser(const Lexicon& lexicon, std::unique_ptr<WordFallback> fallback = nullptr)
      : lexicon_(lexicon), fallback_(std::move(fallback)) {}

  // Keeps the analyses of up to about `entries` frequent tokens (0: none,
  // the default). The analysis of a token depends only on the token and
  // the lexicon, so the memo changes no result; it is emptied whenever the
  // lexicon gains an entry.
  void set_memo_capacity(std::size_t entries) {
    memo_ = nullptr;
    own_memo_ = entries == 0 ? nullptr
                            : std::make_unique<TokenMemo>(entries, TokenMemo::Use::kOneThread);
  }
  // Uses `memo` (thread-safe), which other analysers may share, behind a
  // small memo of this analyser's own, so that the words every thread meets
  // all the time do not make the threads wait for one another.
  void share_memo(std::shared_ptr<TokenMemo> memo) {
    memo_ = std::move(memo);
    own_memo_ = memo_ == nullptr
                    ? nullptr
                    : std::make_unique<TokenMemo>(kOwnMemo, TokenMemo::Use::kOneThread);
  }
  static constexpr std::size_t kOwnMemo = 1 << 13;

  // How the caller writes an analysis (a record, say). With one set, the
  // memos keep each token's written text beside its analysis, and a
  // frequent token costs a copy of those bytes. Analysers that share a memo
  // must all write alike. Such an analyser's own memo keeps the written
  // text alone, for written_token; analyse_token then asks the shared memo.
  using WrittenForm = void (*)(std::string& out, const Analysis& analysis);
  // The same form for an analysis [tag, root], from the two texts: most
  // words get one (a lexicon root, "nul"), and so no list is built for
  // them. It must write what `form` writes for that list.
  using WrittenPair = void (*)(std::string& out, std::string_view tag, std::string_view root);
  void set_written_form(WrittenForm form, WrittenPair pair = nullptr) {
    form_ = form;
    pair_form_ = pair;
  }
  static constexpr std::size_t kDefaultMemo = 1 << 16;

  // Tokenises `line` and returns exactly one analysis per token, the first
  // that the ordered rules produce. The empty line and a line of blanks give
  // the empty list. Never fails. When `tokens` is given it receives the
  // tokens as typed (views into `line`), one per analysis.
  AnalysisList analyse_sentence(std::string_view line,
                                std::vector<std::string_view>* tokens = nullptr);

  // The analysis of one word (a token after drop_sandhi_consonant). Total:
  // a word nothing accounts for gives ["nul", current token].
  Analysis analyse_word(std::string_view word);

  // The analysis analyse_sentence gives `token` (as typed), which becomes
  // the current token. Valid until the next call on this analyser.
  const Analysis& analyse_token(std::string_view token);

  // Calls f(token, analysis) for each token of `line` in order, as
  // analyse_sentence would list them, without building the list.
  template <class F>
  void for_each_token(std::string_view line, F&& f) {
    std::size_t pos = 0;
    // At the end of the line there is no token to look for.
    while (pos < line.size()) {
      const std::optional<std::string_view> token = next_token(line, pos);
      if (!token) break;
      f(*token, analyse_token(*token));
    }
  }

  // The analysis of `token` (as typed, which becomes the current token) as
  // the written form writes it; needs one set. Valid until the next call.
  std::string_view written_token(std::string_view token);
  // Calls f(token, written text) for each token of `line` in order.
  template <class F>
  void for_each_written(std::string_view line, F&& f) {
    std::size_t pos = 0;
    while (pos < line.size()) {
      const std::optional<std::string_view> token = next_token(line, pos);
      if (!token) break;
      f(*token, written_token(*token));
    }
  }

  // The last token taken from the input, as typed; "nul" before the first.
  const std::string& current_token() const { return current_token_; }
  void set_current_token(std::string_view token) { current_token_.assign(token); }

  const Lexicon& lexicon() const { return lexicon_; }

 private:
  // analyse_word into `out`, reusing its room.
  void analyse_into(std::string_view word, Analysis& out);
  // analyse_word, where an analysis [tag, root] comes back as those two
  // views (into constants, the lexicon or current_token_) and true; else
  // false with the analysis in `out`.
  bool analyse_pair(std::string_view word, Analysis& out, std::string_view& tag,
                    std::string_view& root);
  // The current token analysed into scratch_ and, with a written form,
  // written into written_. Unless the analysis is wanted, an analysis
  // [tag, root] that the pair form writes is left out of scratch_.
  void analyse_current(std::string_view token, bool analysis_wanted = true);

  const Lexicon& lexicon_;
  std::unique_ptr<WordFallback> fallback_;
  std::string current_token_ = "nul";
  std::unique_ptr<TokenMemo> own_memo_;  // this analyser's alone
  std::shared_ptr<TokenMemo> memo_;      // shared, behind own_memo_
  Analysis scratch_;
  WrittenForm form_ = nullptr;
  WrittenPair pair_form_ = nullptr;
  std::string written_;  // scratch_ as form_ writes it
};

}  // namespace tamil

#endif  // TAMIL_ANALYSER_DRIVER_DRIVER_H_
