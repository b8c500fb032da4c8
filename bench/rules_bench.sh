#!/usr/bin/env bash
# What the extended rule set costs on text the original rules already
# cover: the treebank words that `tamil analyse --rules original` does not
# leave "nul", repeated to about a million, one word per line, analysed
# with each rule set in the same run (alternating, best of five each, the token memo
# off so that every word is analysed). Prints words per second of both and
# the ratio extended / original; the extension runs only for "nul" words,
# so the ratio should be close to 1.
#
#   bench/rules_bench.sh            (BUILD_DIR=build, WORDS=1000000, DICT=data/words.dat)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
shared="${SHARED_DIR:-$root/../shared}"
corpus="$shared/corpus/ttb-train.tsv"
build="${BUILD_DIR:-$root/build}"
target="${WORDS:-1000000}"
dict="${DICT:-$root/data/words.dat}"

for f in "$corpus" "$dict"; do
  [ -f "$f" ] || { echo "rules_bench: missing $f" >&2; exit 1; }
done
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target tamil >/dev/null
tamil="$build/bin/tamil"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
awk -F'\t' 'NR > 1 && ($7 == "no" || $7 == "whole") { print $3 }' "$corpus" > "$work/all"
# One analysis line per input line: keep the words none of whose tokens is "nul".
"$tamil" analyse --rules original --dict "$dict" "$work/all" | paste "$work/all" - |
  awk -F'\t' 'index($2, "[\"nul\"") == 0 { print $1 }' > "$work/covered1"
n=$(wc -l < "$work/covered1")
reps=$(( (target + n - 1) / n ))
for ((i = 0; i < reps; i++)); do cat "$work/covered1"; done > "$work/covered"
words=$(( n * reps ))

now() { date +%s.%N; }
# Seconds of one run with rule set $1.
run() {
  local t0 t1
  t0=$(now)
  "$tamil" analyse --memo 0 --dict "$dict" --rules "$1" < "$work/covered" > /dev/null
  t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }'
}
min() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
# The runs alternate, so that a busy moment of the machine weighs on both;
# the best of five of each counts.
t_orig="" t_ext=""
for _ in 1 2 3 4 5; do
  t_orig=$(min "$t_orig" "$(run original)")
  t_ext=$(min "$t_ext" "$(run extended)")
done
echo "words: $words ($n covered treebank words x $reps)"
awk -v w="$words" -v o="$t_orig" -v e="$t_ext" 'BEGIN {
  printf "original  %9.0f words/s\nextended  %9.0f words/s\nthroughput ratio extended/original: %.3f\n", w / o, w / e, o / e }'
