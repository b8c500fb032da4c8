#include "dictionary/builder.h"

#include <algorithm>
#include <queue>
#include <set>
#include <unordered_map>
#include <utility>

namespace tamil::dictionary {
namespace {

// Among the entries of one root, without a first.tsv line: verbs first, so
// that the recognisers that look at a root's first entry see the verb (the
// past in "in" of class 3), then nominals.
int category_rank(std::string_view category) {
  if (category == "tr") return 0;
  if (category == "intr") return 1;
  if (category == "noun") return 2;
  if (category == "adj") return 4;
  if (category == "adv") return 5;
  if (category == "num") return 6;
  return 3;
}

bool matches(const RootCategory& key, const Entry& e) {
  return key.root == e.root && (key.category.empty() || key.category == e.category) &&
         (key.cls.empty() || key.cls == e.cls);
}

std::string key_of(const Entry& e) { return e.root + '\t' + e.category + '\t' + e.cls; }

using Constraints = std::set<std::pair<int, int>>;  // (a, b): a comes before b

// Orders the ids of one verb category: the default order (`ids`), changed
// only as far as the constraints demand. Where constraints form a cycle the
// earliest id in default order is taken as it stands.
std::vector<int> order_chain(const std::vector<int>& ids, const Constraints& before,
                             std::vector<std::string>* cycles, const std::vector<Entry>& all) {
  std::unordered_map<int, int> position;
  for (std::size_t i = 0; i < ids.size(); ++i) position[ids[i]] = static_cast<int>(i);
  std::unordered_map<int, std::vector<int>> after;
  std::unordered_map<int, int> pending;
  for (const auto& [a, b] : before) {
    if (!position.count(a) || !position.count(b)) continue;
    after[a].push_back(b);
    ++pending[b];
  }
  std::priority_queue<int, std::vector<int>, std::greater<>> ready;  // by position
  for (int id : ids)
    if (pending[id] == 0) ready.push(position[id]);
  std::vector<int> out;
  std::vector<bool> done(ids.size(), false);
  std::size_t next_unplaced = 0;
  while (out.size() < ids.size()) {
    int pos;
    if (!ready.empty()) {
      pos = ready.top();
      ready.pop();
      if (done[pos]) continue;
    } else {
      while (done[next_unplaced]) ++next_unplaced;
      pos = static_cast<int>(next_unplaced);
      if (cycles) cycles->push_back("order cycle: " + key_of(all[ids[pos]]));
    }
    done[pos] = true;
    int id = ids[pos];
    out.push_back(id);
    for (int b : after[id])
      if (--pending[b] == 0) ready.push(position[b]);
  }
  return out;
}

}  // namespace

BuildResult build_dictionary(const Sources& sources) {
  BuildResult result;
  std::vector<Entry> all;
  std::vector<int> first_rank;  // by id: index in first.tsv, or its size
  std::unordered_map<std::string, int> id_of;
  for (const SourceEntry& s : sources.entries) {
    const Entry& e = s.entry;
    if (std::any_of(sources.withheld.begin(), sources.withheld.end(),
                    [&](const RootCategory& k) { return matches(k, e); }))
      continue;
    if (!id_of.emplace(key_of(e), static_cast<int>(all.size())).second) {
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
      return category_rank(all[a].category) < category_rank(all[b].category);
    });

  std::vector<int> tr, intr, rest;
  for (int id = 0; id < static_cast<int>(all.size()); ++id)
    (all[id].category == "tr" ? tr : all[id].category == "intr" ? intr : rest).push_back(id);
  auto longest_first = [&](int a, int b) { return all[a].root.size() > all[b].root.size(); };
  std::stable_sort(tr.begin(), tr.end(), longest_first);
  std::stable_sort(intr.begin(), intr.end(), longest_first);

  Constraints before;
  while (true) {
    ++result.order_passes;
    std::vector<std::string> cycles;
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
    for (int id : order_chain(tr, before, &cycles, all)) place(id);
    for (int id : order_chain(intr, before, &cycles, all)) place(id);
    for (int id : rest) place(id);

    Lexicon lex;
    for (int id : sequence) lex.append(all[id]);
    result.failures = check_round_trip(lex);
    result.entries.clear();
    for (int id : sequence) result.entries.push_back(all[id]);

    bool changed = false;
    for (const StemFailure& f : result.failures) {
      if (f.kind != FailureKind::kShadowed || !f.order_can_fix) continue;
      auto v = id_of.find(key_of(f.entry));
      auto s = id_of.find(key_of(f.shadow));
      if (v == id_of.end() || s == id_of.end()) continue;
      changed |= before.emplace(v->second, s->second).second;
    }
    if (!changed || result.order_passes >= 20) {
      result.notes.insert(result.notes.end(), cycles.begin(), cycles.end());
      break;
    }
  }
  return result;
}

std::string dictionary_text(const std::vector<Entry>& entries) {
  std::string text;
  for (const Entry& e : entries) {
    text += word_record(e);
    text += "\r\n";
  }
  return text;
}

std::map<std::string, int> count_by_category(const std::vector<Entry>& entries) {
  std::map<std::string, int> counts;
  for (const Entry& e : entries) ++counts[e.category];
  return counts;
}

}  // namespace tamil::dictionary
