// The verb class table: (root, class code) to the pieces of the stems.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "analyser/strings.h"
#include "analyser/verbs/verb_classes.h"

namespace tamil {
namespace {

// When a row applies, beyond its class code.
struct Condition {
  enum Kind { kAlways, kEndsWith, kRootIs } kind;
  std::string_view text;

  bool holds(std::string_view root) const {
    switch (kind) {
      case kAlways: return true;
      case kEndsWith: return ends_with(root, text);
      case kRootIs: return root == text;
    }
    return false;
  }
};
constexpr Condition always() { return {Condition::kAlways, ""}; }
constexpr Condition last_three(std::string_view t) { return {Condition::kEndsWith, t}; }
constexpr Condition root_is(std::string_view t) { return {Condition::kRootIs, t}; }

// How `base` and `future link` come from the root.
struct BaseRule {
  enum Kind {
    kWhole,      // base = root, link = ""
    kSplit,      // (base, link) = split_tail(n, root)
    kSplitLink,  // base = root without its last character, link = text
    kFixed,      // base = text, link = link
  } kind;
  std::size_t n;
  std::string_view text;
  std::string_view link;

  // False when the split is impossible.
  bool apply(std::string_view root, ClassPieces& p) const {
    switch (kind) {
      case kWhole:
        p.base = root;
        p.future_link = "";
        return true;
      case kSplit: {
        auto parts = split_tail(n, root);
        if (!parts) return false;
        p.base = parts->first;
        p.future_link = parts->second;
        return true;
      }
      case kSplitLink: {
        auto front = drop_last(root, 1);
        if (!front) return false;
        p.base = *front;
        p.future_link = text;
        return true;
      }
      case kFixed:
        p.base = text;
        p.future_link = link;
        return true;
    }
    return false;
  }
};
constexpr BaseRule whole() { return {BaseRule::kWhole, 0, "", ""}; }
constexpr BaseRule split(std::size_t n) { return {BaseRule::kSplit, n, "", ""}; }
constexpr BaseRule split1_link(std::string_view link) { return {BaseRule::kSplitLink, 1, link, ""}; }
constexpr BaseRule fixed(std::string_view base, std::string_view link) {
  return {BaseRule::kFixed, 0, base, link};
}

struct ClassRow {
  std::string_view cls;
  Condition condition;
  BaseRule base;
  std::string_view past, future, infinitive, participle;
  bool commits;               // no later row is tried once this one applied
  std::string_view examples;  // model roots of the class
};

constexpr bool kCommits = true;
constexpr bool kOffersNext = false;

// Rows in order; the first that applies is used (see `commits`).
// clang-format off
constexpr ClassRow kClassTable[] = {
    // class condition            base / future link   past    fut   inf     part    commit       examples
    {"1",  always(),           whole(),            "t",    "v",  "ya",   "tu",   kCommits,    "cey, vai"},
    {"1a", always(),           split(1),           "NT",   "v",  "La",   "NTu",  kCommits,    "aaL"},
    {"1b", always(),           split(1),           "nR",   "v",  "lla",  "nRu",  kCommits,    "kol"},
    {"1c", always(),           split(1),           "ut",   "v",  "a",    "ndtu", kCommits,    "azhu"},
    {"2",  always(),           whole(),            "ndt",  "v",  "ya",   "ndtu", kCommits,    "aRi, teri"},
    {"2a", always(),           split(1),           "undt", "uv", "a",    "ntu",  kCommits,    "vizhu"},
    {"2b", always(),           whole(),            "ndt",  "v",  "a",    "ndtu", kCommits,    "vaLar, aaray"},
    {"2c", last_three("eku"),  split(3),           "ndt",  "v",  "eka",  "ndtu", kOffersNext, "veeku"},
    {"2c", always(),           split(3),           "ndt",  "v",  "oka",  "ndtu", kOffersNext, "ndooku"},
    {"2d", always(),           split1_link("ru"),  "ndt",  "v",  "ra",   "ndtu", kCommits,    "taa, vaa"},
    {"3",  always(),           split(1),           "in",   "v",  "a",    "i",    kCommits,    "peecu"},
    {"3a", always(),           split(1),           "nn",   "v",  "lla",  "lli",  kCommits,    "col"},
    {"3b", root_is("aaku"),    fixed("aa", "ku"),  "n",    "v",  "ka",   "y",    kCommits,    "(aaku)"},
    {"3b", always(),           whole(),            "n",    "v",  "ka",   "y",    kCommits,    "poo"},
    {"4",  always(),           split(1),           "T",    "v",  "a",    "Tu",   kCommits,    "cuTu"},
    {"4a", always(),           split(1),           "R",    "v",  "a",    "Ru",   kCommits,    "peRu"},
    {"5",  always(),           whole(),            "T",    "p",  "Na",   "Tu",   kCommits,    "uN"},
    {"5a", always(),           split(2),           "NT",   "p",  "aNa",  "NTu",  kCommits,    "kaaN"},
    {"5b", always(),           whole(),            "R",    "p",  "nka",  "Ru",   kCommits,    "tin"},
    {"5c", always(),           split1_link("T"),   "TT",   "p",  "Tka",  "TTu",  kCommits,    "keeL"},
    {"5d", always(),           split1_link("R"),   "RR",   "p",  "Rka",  "RRu",  kCommits,    "kal"},
    {"5e", always(),           split1_link("R"),   "nR",   "p",  "Rka",  "nRu",  kCommits,    "ndil"},
    {"5f", always(),           split1_link("l"),   "nR",   "v",  "lla",  "nRu",  kCommits,    ""},
    {"5g", always(),           split1_link("L"),   "NT",   "v",  "LLa",  "nTu",  kCommits,    ""},
    {"6",  always(),           whole(),            "tt",   "pp", "kka",  "ttu",  kCommits,    "paar"},
    {"7",  always(),           whole(),            "ndt",  "pp", "kka",  "ndtu", kCommits,    "ndaTa"},
};
// clang-format on

// The rows whose class code may be `cls`, one bit each by position, found
// by the code's first two bytes (codes are a byte or two); a row of the
// bucket is still compared with the whole code.
constexpr std::size_t code_bucket(std::string_view cls) {
  const unsigned a = cls.empty() ? 0 : static_cast<unsigned char>(cls[0]);
  const unsigned b = cls.size() < 2 ? 0 : static_cast<unsigned char>(cls[1]);
  return (a * 31 + b) & 63;
}
static_assert(std::size(kClassTable) <= 32, "one bit per row");
constexpr std::array<std::uint32_t, 64> kRowsByCode = [] {
  std::array<std::uint32_t, 64> by{};
  for (std::size_t i = 0; i < std::size(kClassTable); ++i)
    by[code_bucket(kClassTable[i].cls)] |= std::uint32_t{1} << i;
  return by;
}();

// The future neuter drops the infinitive's last character.
static_assert(std::ranges::none_of(kClassTable,
                                   [](const ClassRow& r) { return r.infinitive.empty(); }));

}  // namespace

bool for_each_class_row(std::string_view root, std::string_view cls,
                        FunctionRef<bool(const ClassPieces&)> f) {
  for (std::uint32_t rows = kRowsByCode[code_bucket(cls)]; rows != 0; rows &= rows - 1) {
    const ClassRow& row = kClassTable[std::countr_zero(rows)];
    if (row.cls != cls || !row.condition.holds(root)) continue;
    ClassPieces p;
    if (!row.base.apply(root, p)) return false;
    p.past = row.past;
    p.future = row.future;
    p.infinitive = row.infinitive;
    p.participle = row.participle;
    if (f(p)) return true;
    if (row.commits) return false;
  }
  return false;
}

}  // namespace tamil
