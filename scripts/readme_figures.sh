#!/usr/bin/env bash
# The figures the README shows, from the built programs: the dictionary's
# size and verb check (build_dictionary --check) and the treebank measures
# (corpus_report). Each stands in README.md between a line
# "<!-- figures: NAME -->" and the end of the code block that follows it.
#
#   scripts/readme_figures.sh            print the blocks
#   scripts/readme_figures.sh --update   rewrite them in README.md
#   scripts/readme_figures.sh --check    exit 1 when README.md differs
#
# BUILD_DIR (default build) holds the programs; TAMIL_CORPUS (default
# ../shared/corpus/ttb-train.tsv) the treebank; STUDY_TEXTS (default
# ../study/dev.txt ../study/held.txt, those that exist) the plain texts of
# the rule-set block. Without the treebank (or, for the rule-set block, the
# texts) a block is left as it stands.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${BUILD_DIR:-build}/bin
corpus=${TAMIL_CORPUS:-../shared/corpus/ttb-train.tsv}
mode=${1:-print}

# The dictionary block: the size by category and the count of each group of
# the verb check, without the verbs themselves.
dictionary() {
  "$bin"/build_dictionary --check data/lexicon data/words.dat |
    awk '/^entries:/ { e = 1; print; next }
         e && /^  / { print; next }
         { e = 0 }
         /^[a-z][^:]*: [0-9]+$/ { print }'
}
corpus() { "$bin"/corpus_report data/words.dat "$corpus"; }
# The UD view block: UPOS, FEATS and LEMMA on the treebank's gold tokens.
ud() { python3 bench/ud_accuracy.py --tamil "$bin"/tamil --dict data/words.dat "$corpus"; }

# The rule-set block: word tokens, coverage and lemma accuracy of both rule
# sets on the treebank, and coverage on the plain texts.
read -r -a texts <<< "${STUDY_TEXTS:-}"
if [ -z "${STUDY_TEXTS:-}" ]; then
  for f in ../study/dev.txt ../study/held.txt; do [ -r "$f" ] && texts+=("$f"); done
fi
rules() {
  printf '%-24s %-9s %7s %9s %9s\n' text rules tokens coverage lemma
  local name rules args
  for name in treebank "${texts[@]}"; do
    for rules in original extended; do
      if [ "$name" = treebank ]; then args=("$corpus"); else args=(--text "$name"); fi
      "$bin"/corpus_report --rules "$rules" data/words.dat "${args[@]}" |
        awk -v text="$( [ "$name" = treebank ] && basename "$corpus" || basename "$name")" -v rules="$rules" '
          /^word tokens/ { n = $3 }
          /^coverage/ { c = $2 " %" }
          /^lemma accuracy/ { l = $3 " %" }
          END { printf "%-24s %-9s %7s %9s %9s\n", text, rules, n, c, (l == "" ? "-" : l) }'
    done
  done
}

names=(dictionary)
[ -r "$corpus" ] && names+=(corpus ud) || echo "readme_figures: no $corpus: corpus figures left as they are" >&2
if [ -r "$corpus" ] && [ ${#texts[@]} -gt 0 ]; then
  names+=(rules)
else
  echo "readme_figures: no treebank or no study texts: rule-set figures left as they are" >&2
fi

case $mode in
  print)
    for n in "${names[@]}"; do echo "<!-- figures: $n -->"; "$n"; echo; done ;;
  --update|--check)
    out=$(mktemp)
    trap 'rm -f "$out" "$out".*' EXIT
    cp README.md "$out"
    for n in "${names[@]}"; do
      "$n" > "$out.block"
      grep -q "^<!-- figures: $n -->\$" "$out" || { echo "readme_figures: README.md: no '<!-- figures: $n -->' line" >&2; exit 1; }
      # Keep the marker and the opening fence, put the block, drop the old
      # lines up to the closing fence.
      awk -v marker="<!-- figures: $n -->" -v block="$out.block" '
        state == 0 && $0 == marker { print; state = 1; next }
        state == 1 && /^```/ { print; while ((getline l < block) > 0) print l; state = 2; next }
        state == 2 { if (/^```$/) { print; state = 3 } ; next }
        { print }' "$out" > "$out.new"
      mv "$out.new" "$out"
    done
    if [ "$mode" = --update ]; then
      cmp -s "$out" README.md || cp "$out" README.md
    elif ! cmp -s "$out" README.md; then
      diff README.md "$out" >&2 || true
      echo "readme_figures: README.md figures are stale: run scripts/readme_figures.sh --update" >&2
      exit 1
    fi ;;
  *) echo "usage: scripts/readme_figures.sh [--update|--check]" >&2; exit 2 ;;
esac
