#include "dictionary/builder.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace tamil::dictionary {
namespace {

// Among the entries of one root, without a first.tsv line: the noun first,
// since a bare noun is far commoner in text than a bare imperative; then
// the verbs ("tr" before "intr"), adjectives, adverbs and numerals. A verb
// of class 3 goes before the noun: its past in "in" (peecin) is read by the
// rule that accepts a root only when its first entry is a verb.
int category_rank(const OwnedEntry& e) {
  if (e.category == "noun") return 2;
  if (e.category == "tr") return e.cls == "3" ? 0 : 3;
  if (e.category == "intr") return e.cls == "3" ? 1 : 4;
  if (e.category == "adj") return 5;
  if (e.category == "adv") return 6;
  if (e.category == "num") return 7;
  return 2;
}

bool matches(const RootCategory& key, const OwnedEntry& e) {
  return key.root == e.root && (key.category.empty() || key.category == e.category) &&
         (key.cls.empty() || key.cls == e.cls);
}

std::string key_of(const OwnedEntry& e) { return e.root + '\t' + e.category + '\t' + e.cls; }

}  // namespace

BuildResult build_dictionary(const Sources& sources) {
  BuildResult result;
  std::vector<OwnedEntry> all;
  std::vector<int> first_rank;  // by id: index in first.tsv, or its size
  std::unordered_set<std::string> seen;
  for (const SourceEntry& s : sources.entries) {
    const OwnedEntry& e = s.entry;
    if (std::any_of(sources.withheld.begin(), sources.withheld.end(),
                    [&](const RootCategory& k) { return matches(k, e); }))
      continue;
    if (!seen.insert(key_of(e)).second) {
      result.notes.push_back(s.file + ":" + std::to_string(s.line) + ": repeats " + e.root +
                             " " + e.category + " " + e.cls);
      continue;
    }
    int rank = static_cast<int>(sources.first.size());
    for (std::size_t i = 0; i < sources.first.size(); ++i)
      if (matches(sources.first[i], e)) {
        rank = static_cast<int>(i);
        break;
      }
    first_rank.push_back(rank);
    all.push_back(e);
  }

  // The entries of each root in the order the queries should give them.
  std::unordered_map<std::string, std::vector<int>> by_root;
  for (int id = 0; id < static_cast<int>(all.size()); ++id) by_root[all[id].root].push_back(id);
  for (auto& [root, ids] : by_root)
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
      if (first_rank[a] != first_rank[b]) return first_rank[a] < first_rank[b];
      return category_rank(all[a]) < category_rank(all[b]);
    });

  std::vector<int> tr, intr, rest;
  for (int id = 0; id < static_cast<int>(all.size()); ++id)
    (all[id].category == "tr" ? tr : all[id].category == "intr" ? intr : rest).push_back(id);
  auto longest_first = [&](int a, int b) { return all[a].root.size() > all[b].root.size(); };
  std::stable_sort(tr.begin(), tr.end(), longest_first);
  std::stable_sort(intr.begin(), intr.end(), longest_first);

  std::vector<int> sequence;
  std::vector<bool> placed(all.size(), false);
  auto place = [&](int id) {
    for (int p : by_root[all[id].root]) {
      if (!placed[p]) {
        placed[p] = true;
        sequence.push_back(p);
      }
      if (p == id) break;
    }
  };
  for (int id : tr) place(id);
  for (int id : intr) place(id);
  for (int id : rest) place(id);

  Lexicon lex;
  for (int id : sequence) {
    lex.append(all[id]);
    result.entries.push_back(all[id]);
  }
  result.failures = check_round_trip(lex);
  return result;
}

std::string dictionary_text(const std::vector<OwnedEntry>& entries) {
  std::string text;
  for (const OwnedEntry& e : entries) {
    text += word_record(e);
    text += "\r\n";
  }
  return text;
}

std::map<std::string, int> count_by_category(const std::vector<OwnedEntry>& entries) {
  std::map<std::string, int> counts;
  for (const OwnedEntry& e : entries) ++counts[e.category];
  return counts;
}

}  // namespace tamil::dictionary
