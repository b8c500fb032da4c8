#!/usr/bin/env bash
# Words per second of `tamil analyse` and, in the same run on the same words,
# of the peer analyser (foma's flookup on the ThamizhiMorph cascade, which
# reads Unicode Tamil). Input: the surface words of the treebank corpus,
# repeated to about a million, one word per line.
#
#   bench/analyse_bench.sh            (BUILD_DIR=build, WORDS=1000000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
shared="${SHARED_DIR:-$root/../shared}"
corpus="$shared/corpus/ttb-train.tsv"
fst="$shared/peers/thamizhimorph/cascade.fst"
build="${BUILD_DIR:-$root/build}"
target="${WORDS:-1000000}"
dict="${DICT:-$root/data/words.dat}"

for f in "$corpus" "$fst" "$dict"; do
  [ -f "$f" ] || { echo "analyse_bench: missing $f" >&2; exit 1; }
done
if ! command -v flookup >/dev/null; then
  echo "installing foma (flookup)"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq foma >/dev/null ||
    { $sudo_cmd apt-get update -qq &&
      DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq foma >/dev/null; }
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target tamil >/dev/null
tamil="$build/bin/tamil"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Surface tokens: rows whose mwt column is "no" or "whole".
awk -F'\t' 'NR > 1 && ($7 == "no" || $7 == "whole") { print $3 > "'"$work"'/roman1"; print $8 > "'"$work"'/tamil1" }' "$corpus"
n=$(wc -l < "$work/roman1")
reps=$(( (target + n - 1) / n ))
for ((i = 0; i < reps; i++)); do cat "$work/roman1"; done > "$work/roman"
for ((i = 0; i < reps; i++)); do cat "$work/tamil1"; done > "$work/tamil"
words=$(( n * reps ))

now() { date +%s.%N; }
# best INPUT COMMAND...: the best of three runs of COMMAND < INPUT, in
# seconds, so that a busy moment of the machine does not decide the ratio.
best() {
  local input="$1" best_t=""
  shift
  for _ in 1 2 3; do
    local t0 t1
    t0=$(now)
    "$@" < "$input" > /dev/null
    t1=$(now)
    best_t=$(awk -v a="$t0" -v b="$t1" -v m="$best_t" 'BEGIN { t = b - a; if (m == "" || t < m) m = t; print m }')
  done
  echo "$best_t"
}
t_ours=$(best "$work/roman" "$tamil" analyse --dict "$dict")
t_peer=$(best "$work/tamil" flookup -x -a "$fst")
entries=$(grep -c . "$dict" || true)
echo "words: $words ($n corpus words x $reps); dictionary: $dict ($entries lines)"
awk -v w="$words" -v a="$t_ours" -v b="$t_peer" 'BEGIN {
  printf "tamil analyse:     %8.3f s  %12.0f words/s\n", a, w / a
  printf "flookup -x -a:     %8.3f s  %12.0f words/s\n", b, w / b
  printf "ratio (tamil analyse / flookup): %.2f\n", b / a
}'
