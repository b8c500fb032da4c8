#!/usr/bin/env bash
# What the UD view costs: words per second of `tamil analyse` in record form
# and in the UD formats (conllu, tsv, jsonl), on the same text in the same
# run: the treebank's training sentences repeated to about half a million
# words. The UD view should cost at most 20 % of the record form's
# throughput (ratio >= 0.80).
#
# TEXT=FILE measures FILE as it is, not repeated: running text, whose words
# are mostly new to the view, so the figures show what the view costs per
# new word rather than per remembered one. The ratios are then printed
# twice: of the whole runs, and with the time of a run on an empty input
# (start-up: the dictionary load) subtracted from each.
#
#   bench/ud_bench.sh            (BUILD_DIR=build, REPEAT=100, RUNS=5,
#                                 SCRIPT=roman or tamil, TEXT=FILE)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
shared="${SHARED_DIR:-$root/../shared}"
sentences="$shared/corpus/ttb-train-sentences.txt"
build="${BUILD_DIR:-$root/build}"
repeat="${REPEAT:-100}"
runs="${RUNS:-5}"
script="${SCRIPT:-roman}"
dict="${DICT:-$root/data/words.dat}"
text="${TEXT:-}"
tamil="$build/bin/tamil"
[ -x "$tamil" ] || { echo "ud_bench: build $tamil first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ -n "$text" ]; then
  [ -f "$text" ] || { echo "ud_bench: missing $text" >&2; exit 1; }
  cp "$text" "$work/text"
else
  [ -f "$sentences" ] || { echo "ud_bench: missing $sentences" >&2; exit 1; }
  for ((i = 0; i < repeat; i++)); do cat "$sentences"; done > "$work/text"
fi
: > "$work/empty"
words=$(wc -w < "$work/text")

now() { date +%s.%N; }
# One run of `tamil analyse` on `$2` (default the text) in seconds.
run() {
  local t0 t1
  t0=$(now)
  "$tamil" analyse --dict "$dict" --script "$script" --format "$1" "${2:-$work/text}" \
    > /dev/null 2> "$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
  t1=$(now)
  echo "$t0 $t1" | awk '{ print $2 - $1 }'
}
keep_best() { echo "$1 ${2:-}" | awk '{ print ($2 == "" || $1 < $2) ? $1 : $2 }'; }
# The formats take turns, RUNS rounds, and each keeps its best time: a
# machine whose load changes during the bench slows them alike.
formats=(record conllu tsv jsonl)
declare -A best
empty=
for ((r = 0; r < runs; r++)); do
  for format in "${formats[@]}"; do
    t=$(run "$format")
    best[$format]=$(keep_best "$t" "${best[$format]:-}")
  done
  if [ -n "$text" ]; then
    t=$(run record "$work/empty")
    empty=$(keep_best "$t" "$empty")
  fi
done
record=${best[record]}
echo "script $script, $words words${text:+ of $(basename "$text")}, best of $runs runs"
printf '%-8s %8.3f s  %9.0f words/s\n' record "$record" "$(echo "$words $record" | awk '{ print $1 / $2 }')"
for format in conllu tsv jsonl; do
  t=${best[$format]}
  line=$(printf '%-8s %8.3f s  %9.0f words/s  ratio to record %.2f' "$format" "$t" \
    "$(echo "$words $t" | awk '{ print $1 / $2 }')" "$(echo "$record $t" | awk '{ print $1 / $2 }')")
  if [ -n "$text" ]; then
    line+=$(echo "$record $t $empty" | awk '{
      d = $2 - $3
      if (d > 0) printf "  start-up subtracted %.2f", ($1 - $3) / d
      else printf "  start-up subtracted -"
    }')
  fi
  echo "$line"
done
[ -z "$text" ] || printf 'start-up %.3f s (an empty input)\n' "$empty"
