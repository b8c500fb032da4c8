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
# ../shared/corpus/ttb-train.tsv) the treebank. Without the treebank its
# block is left as it stands.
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

names=(dictionary)
[ -r "$corpus" ] && names+=(corpus) || echo "readme_figures: no $corpus: corpus figures left as they are" >&2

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
