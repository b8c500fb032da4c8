#!/usr/bin/env bash
# What the UD view costs: words per second of `tamil analyse` in record form
# and in the UD formats (conllu, tsv, jsonl), on the same text in the same
# run: the treebank's training sentences repeated to about half a million
# words. The UD view should cost at most 20 % of the record form's
# throughput (ratio >= 0.80).
#
#   bench/ud_bench.sh            (BUILD_DIR=build, REPEAT=100, RUNS=5,
#                                 SCRIPT=roman or tamil)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
shared="${SHARED_DIR:-$root/../shared}"
sentences="$shared/corpus/ttb-train-sentences.txt"
build="${BUILD_DIR:-$root/build}"
repeat="${REPEAT:-100}"
runs="${RUNS:-5}"
script="${SCRIPT:-roman}"
dict="${DICT:-$root/data/words.dat}"
[ -f "$sentences" ] || { echo "ud_bench: missing $sentences" >&2; exit 1; }
tamil="$build/bin/tamil"
[ -x "$tamil" ] || { echo "ud_bench: build $tamil first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for ((i = 0; i < repeat; i++)); do cat "$sentences"; done > "$work/text"
words=$(wc -w < "$work/text")

now() { date +%s.%N; }
# One run of `tamil analyse` in seconds.
run() {
  local t0 t1
  t0=$(now)
  "$tamil" analyse --dict "$dict" --script "$script" --format "$1" "$work/text" > /dev/null
  t1=$(now)
  echo "$t0 $t1" | awk '{ print $2 - $1 }'
}
# The formats take turns, RUNS rounds, and each keeps its best time: a
# machine whose load changes during the bench slows them alike.
formats=(record conllu tsv jsonl)
declare -A best
for ((r = 0; r < runs; r++)); do
  for format in "${formats[@]}"; do
    t=$(run "$format")
    best[$format]=$(echo "$t ${best[$format]:-}" | awk '{ print ($2 == "" || $1 < $2) ? $1 : $2 }')
  done
done
record=${best[record]}
echo "script $script, $words words, best of $runs runs"
printf '%-8s %8.3f s  %9.0f words/s\n' record "$record" "$(echo "$words $record" | awk '{ print $1 / $2 }')"
for format in conllu tsv jsonl; do
  t=${best[$format]}
  printf '%-8s %8.3f s  %9.0f words/s  ratio to record %.2f\n' "$format" "$t" \
    "$(echo "$words $t" | awk '{ print $1 / $2 }')" "$(echo "$record $t" | awk '{ print $1 / $2 }')"
done
