// Stem builders over the class table, and root_from_stem.
#include "analyser/verbs/verbs.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "analyser/strings.h"
#include "analyser/verbs/verb_classes.h"

namespace tamil {
namespace {

void build(StemKind kind, const ClassPieces& p, std::string& out) {
  out.assign(p.base);
  switch (kind) {
    case StemKind::kPast:
      out.append(p.past);
      break;
    case StemKind::kFuture:
      out.append(p.future_link);
      out.append(p.future);
      break;
    case StemKind::kInfinitive:
      out.append(p.infinitive);
      break;
    case StemKind::kParticiple:
      out.append(p.participle);
      break;
    case StemKind::kFutureNeuter:
      out.append(p.infinitive);
      out.pop_back();  // every infinitive ending is non-empty
      out.append("um");
      break;
  }
}

// Irregular stems, keyed by their first three and first four characters.
// clang-format off
constexpr Pair kThreeCharStems[] = {
    {"viT", "viTu"},
    {"koN", "koL"},
    {"kaN", "kaaN"},
    {"aaN", "aaL"},
    {"ndi", "ndiiL"},
    {"tar", "taa"},
    {"var", "vaa"},
};
// clang-format on

constexpr std::string_view kUEndings[] = {"in", "ina", "iya", "i"};

// clang-format off
constexpr Pair kFourCharStems[] = {
    {"conn", "col"},
    {"keeT", "keeL"},
    {"cenR", "cel"},
    {"vand", "vaa"},
    {"tand", "taa"},
    {"vend", "veeku"},
    {"konR", "kol"},
    {"uruN", "uruL"},
    {"ndin", "ndil"},
    {"ndiR", "ndil"},
};
// clang-format on

}  // namespace

namespace {

// The enumeration of for_each_stem: offers each row's pieces to `offer`
// (which returns true to accept) in the order for_each_stem gives them.
template <class Offer>
bool for_each_pieces(const Lexicon& lex, StemKind kind, std::string_view root, Offer&& offer) {
  if (kind == StemKind::kFuture) {
    // The first verb entry and its first applicable row, both final.
    const Entry* verb = nullptr;
    lex.lexicon_by_root(root, [&](const Entry& e) {
      if (!is_verb_entry(e)) return false;
      verb = &e;
      return true;
    });
    if (verb == nullptr) return false;
    bool accepted = false;
    for_each_class_row(root, verb->cls, [&](const ClassPieces& p) {
      accepted = offer(p);
      return true;
    });
    return accepted;
  }

  if (kind == StemKind::kPast) {
    // The first entry and row that give a stem are final.
    bool accepted = false;
    lex.lexicon_by_root(root, [&](const Entry& e) {
      bool gave = false;
      for_each_class_row(root, e.cls, [&](const ClassPieces& p) {
        gave = true;
        accepted = offer(p);
        return true;
      });
      return gave;
    });
    return accepted;
  }

  // Not final: next row of the class, then the next entry of the root.
  return lex.lexicon_by_root(root,
                             [&](const Entry& e) { return for_each_class_row(root, e.cls, offer); });
}

// True when the stem of `kind` that build() makes of `p` is `stem`,
// compared piece by piece where it stands, without building it.
bool builds(StemKind kind, const ClassPieces& p, std::string_view stem) {
  std::string_view pieces[3] = {p.base};
  std::size_t n = 1;
  switch (kind) {
    case StemKind::kPast: pieces[n++] = p.past; break;
    case StemKind::kFuture:
      pieces[n++] = p.future_link;
      pieces[n++] = p.future;
      break;
    case StemKind::kInfinitive: pieces[n++] = p.infinitive; break;
    case StemKind::kParticiple: pieces[n++] = p.participle; break;
    case StemKind::kFutureNeuter:
      pieces[n++] = p.infinitive.substr(0, p.infinitive.size() - 1);
      pieces[n++] = "um";
      break;
  }
  std::size_t size = 0;
  for (std::size_t i = 0; i < n; ++i) size += pieces[i].size();
  if (size != stem.size()) return false;
  for (std::size_t i = 0, at = 0; i < n; at += pieces[i++].size())
    if (stem.compare(at, pieces[i].size(), pieces[i]) != 0) return false;
  return true;
}

}  // namespace

bool for_each_stem(const Lexicon& lex, StemKind kind, std::string_view root,
                   FunctionRef<bool(std::string_view)> accept) {
  std::string stem;
  return for_each_pieces(lex, kind, root, [&](const ClassPieces& p) {
    build(kind, p, stem);
    return accept(stem);
  });
}

bool offers_stem(const Lexicon& lex, StemKind kind, std::string_view root, std::string_view stem) {
  return for_each_pieces(lex, kind, root, [&](const ClassPieces& p) { return builds(kind, p, stem); });
}

namespace {

// Two bits for each (kind, stem) that a row of the class table builds for
// an entry of the lexicon, every row of every entry with a class (what
// for_each_pieces offers is some of these): a stem without both bits set
// is offered for no root. About 16 bits a stem. Made once a lexicon has
// been asked about often enough to pay for it (a few milliseconds for
// the shipped one), so that a short input does not wait for it.
class OfferedStems {
 public:
  bool may_offer(const Lexicon& lex, StemKind kind, std::string_view stem) {
    if (lex.id() != lexicon_ || lex.generation() != generation_) {
      if (lex.id() != asked_for_ || lex.generation() != asked_at_) {
        asked_for_ = lex.id();
        asked_at_ = lex.generation();
        asked_ = 0;
      }
      if (++asked_ < kAskedBeforeBuilt) return true;
      build(lex);
    }
    const std::uint64_t k = key(kind, Lexicon::root_hash(stem));
    const std::uint64_t b = bits(k);
    return (words_[(k >> 40) & mask_] & b) == b;
  }

 private:
  static std::uint64_t key(StemKind kind, std::uint64_t text_hash) {
    const std::uint64_t h =
        (text_hash ^ (static_cast<std::uint64_t>(kind) + 1) * 0x9e3779b97f4a7c15ull) * 0xff51afd7ed558ccdull;
    return h ^ (h >> 32);
  }
  static std::uint64_t bits(std::uint64_t k) {
    return std::uint64_t{1} << (k & 63) | std::uint64_t{1} << ((k >> 6) & 63);
  }

  void build(const Lexicon& lex) {
    std::vector<std::uint64_t> keys;
    lex.for_each([&](const Entry& e) {
      if (e.cls.empty()) return false;
      for_each_class_row(e.root, e.cls, [&](const ClassPieces& p) {
        const std::uint64_t base = Lexicon::root_hash(p.base);
        keys.push_back(key(StemKind::kPast, Lexicon::root_hash(p.past, base)));
        keys.push_back(key(StemKind::kFuture, Lexicon::root_hash(p.future, Lexicon::root_hash(p.future_link, base))));
        keys.push_back(key(StemKind::kInfinitive, Lexicon::root_hash(p.infinitive, base)));
        keys.push_back(key(StemKind::kParticiple, Lexicon::root_hash(p.participle, base)));
        if (!p.infinitive.empty()) {
          const std::string_view neuter_front = p.infinitive.substr(0, p.infinitive.size() - 1);
          keys.push_back(key(StemKind::kFutureNeuter, Lexicon::root_hash("um", Lexicon::root_hash(neuter_front, base))));
        }
        return false;  // every row
      });
      return false;
    });
    std::size_t words = 64;
    while (64 * words < 16 * keys.size()) words *= 2;
    words_.assign(words, 0);
    mask_ = words - 1;
    for (std::uint64_t k : keys) words_[(k >> 40) & mask_] |= bits(k);
    lexicon_ = lex.id();
    generation_ = lex.generation();
  }

  static constexpr std::size_t kAskedBeforeBuilt = 1024;
  std::uint64_t lexicon_ = 0;  // the table's lexicon and generation; no lexicon has id 0
  std::uint64_t generation_ = 0;
  std::uint64_t asked_for_ = 0;  // the lexicon and generation asked about before the table
  std::uint64_t asked_at_ = 0;
  std::size_t asked_ = 0;
  std::vector<std::uint64_t> words_;
  std::size_t mask_ = 0;  // the number of words less one (a power of two less one)
};
thread_local OfferedStems t_offered;

}  // namespace

bool may_offer_stem(const Lexicon& lex, StemKind kind, std::string_view stem) {
  return t_offered.may_offer(lex, kind, stem);
}

std::optional<std::string> first_stem(const Lexicon& lex, StemKind kind, std::string_view root) {
  std::optional<std::string> result;
  for_each_stem(lex, kind, root, [&](std::string_view s) {
    result.emplace(s);
    return true;
  });
  return result;
}

std::optional<std::string> past_stem(const Lexicon& lex, std::string_view root) {
  return first_stem(lex, StemKind::kPast, root);
}

std::optional<std::string> future_stem(const Lexicon& lex, std::string_view root) {
  return first_stem(lex, StemKind::kFuture, root);
}

namespace {
thread_local VerbPrefixScope* t_scope = nullptr;

bool has_verb_entry(const Lexicon& lex, std::string_view root) {
  return lex.lexicon_by_root(root, [](const Entry& e) { return is_verb_entry(e); });
}
}  // namespace

VerbPrefixScope::VerbPrefixScope(const Lexicon& lex) : lex_(lex) {
  if (t_scope == nullptr) {
    t_scope = this;
    owner_ = true;
  }
}

VerbPrefixScope::~VerbPrefixScope() {
  if (owner_) t_scope = nullptr;
}

const Entry* first_verb_prefix(const Lexicon& lex, std::string_view stem) {
  VerbPrefixScope* scope = t_scope;
  if (scope == nullptr || &scope->lex_ != &lex || stem.size() > VerbPrefixScope::kLongest)
    return lex.first_root_prefixing(stem, "tr", "intr");
  for (std::size_t i = 0; i < scope->count_; ++i) {
    const VerbPrefixScope::Item& item = scope->items_[i];
    const std::string_view text(item.text, item.size);
    if (text.size() <= stem.size() && stem.starts_with(text)) {
      // The stem's prefixes are those of `text` and the longer ones: the
      // answer stays unless one of those is a verb root.
      // Each longer prefix's hash extends the last one's; most are turned
      // away by it.
      std::uint64_t h = Lexicon::root_hash(text);
      std::size_t n = text.size() + 1;
      for (; n <= stem.size(); ++n) {
        h = Lexicon::root_hash(stem.substr(n - 1, 1), h);
        if (lex.may_have_root(h) && has_verb_entry(lex, stem.substr(0, n))) break;
      }
      if (n > stem.size()) return item.root;
    } else if (text.starts_with(stem)) {
      // The stem's prefixes are some of those of `text`: its answer, when
      // that is one of them, or none when `text` has none.
      if (item.root == nullptr || item.root->root.size() <= stem.size()) return item.root;
    }
  }
  const Entry* root = lex.first_root_prefixing(stem, "tr", "intr");
  VerbPrefixScope::Item& item = scope->items_[scope->next_];
  scope->next_ = (scope->next_ + 1) % VerbPrefixScope::kItems;
  if (scope->count_ < VerbPrefixScope::kItems) ++scope->count_;
  item.root = root;
  item.size = static_cast<std::uint8_t>(stem.size());
  std::copy(stem.begin(), stem.end(), item.text);
  return root;
}

std::optional<std::string> root_from_stem(const Lexicon& lex, std::string_view stem) {
  // 1. The first verb root of the lexicon that begins the stem (final).
  if (const Entry* e = first_verb_prefix(lex, stem)) return std::string(e->root);
  // 2. Irregular stems by their first three characters.
  if (stem.size() >= 3)
    if (auto root = pair_lookup(stem.substr(0, 3), kThreeCharStems)) return std::string(*root);
  // 3. A final "in", "ina", "iya" or "i" stands for the root's final "u".
  static constexpr SuffixIndex kUIndex(kUEndings);
  if (auto s = kUIndex.first(stem)) return concat(*minus(stem, *s), "u");
  // 4. Irregular stems by their first four characters.
  if (stem.size() >= 4)
    if (auto root = pair_lookup(stem.substr(0, 4), kFourCharStems)) return std::string(*root);
  // 5. A doubled "TT" or "Ta" at the end belongs to a root in "Tu".
  if (auto parts = split_tail(2, stem); parts && (parts->second == "TT" || parts->second == "Ta"))
    return concat(parts->first, "Tu");
  return std::nullopt;
}

}  // namespace tamil
