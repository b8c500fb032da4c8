#!/usr/bin/env bash
# What the UD view costs: words per second of `tamil analyse` in record form
# and in the UD formats (conllu, tsv, jsonl), on the same text in the same
# run: the treebank's training sentences repeated to about half a million
# words. The UD view should cost at most 20 % of the record form's
# throughput (ratio >= 0.80).
#
#   bench/ud_bench.sh            (BUILD_DIR=build, REPEAT=100)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
shared="${SHARED_DIR:-$root/../shared}"
sentences="$shared/corpus/ttb-train-sentences.txt"
build="${BUILD_DIR:-$root/build}"
repeat="${REPEAT:-100}"
dict="${DICT:-$root/data/words.dat}"
[ -f "$sentences" ] || { echo "ud_bench: missing $sentences" >&2; exit 1; }
tamil="$build/bin/tamil"
[ -x "$tamil" ] || { echo "ud_bench: build $tamil first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for ((i = 0; i < repeat; i++)); do cat "$sentences"; done > "$work/text"
words=$(wc -w < "$work/text")

now() { date +%s.%N; }
# The best of three runs, in seconds.
best() {
  local best_t=""
  for _ in 1 2 3; do
    local t0 t1
    t0=$(now)
    "$tamil" analyse --dict "$dict" "$@" "$work/text" > /dev/null
    t1=$(now)
    best_t=$(echo "$t0 $t1 ${best_t:-}" | awk '{ t = $2 - $1; if ($3 == "" || t < $3) print t; else print $3 }')
  done
  echo "$best_t"
}
record=$(best --format record)
printf '%-8s %8.3f s  %9.0f words/s\n' record "$record" "$(echo "$words $record" | awk '{ print $1 / $2 }')"
for format in conllu tsv jsonl; do
  t=$(best --format "$format")
  printf '%-8s %8.3f s  %9.0f words/s  ratio to record %.2f\n' "$format" "$t" \
    "$(echo "$words $t" | awk '{ print $1 / $2 }')" "$(echo "$record $t" | awk '{ print $1 / $2 }')"
done
