#!/usr/bin/env bash
# Batch tagging ("f" in the tagger, driven in tmux) against `tamil analyse
# --rules original` on the same word list, in the same run: the time of each
# and their ratio. Input: the surface words of the treebank corpus repeated
# to about WORDS lines (default 1,000,000), one word per line.
#
#   bench/tagger_batch_bench.sh        (BUILD_DIR=build, WORDS=1000000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
shared="${SHARED_DIR:-$root/../shared}"
corpus="$shared/corpus/ttb-train.tsv"
build="${BUILD_DIR:-$root/build}"
target="${WORDS:-1000000}"
[ -f "$corpus" ] || { echo "tagger_batch_bench: missing $corpus" >&2; exit 1; }
command -v tmux >/dev/null || { echo "tagger_batch_bench: needs tmux" >&2; exit 1; }
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target tamil tagger >/dev/null
build="$(cd "$build" && pwd)"

work="$(mktemp -d)"
sock="tagger_bench_$$"
trap 'tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
awk -F'\t' 'NR > 1 && ($7 == "no" || $7 == "whole") { print $3 }' "$corpus" > "$work/one"
n=$(wc -l < "$work/one")
reps=$(( (target + n - 1) / n ))
for ((i = 0; i < reps; i++)); do cat "$work/one"; done > "$work/words.txt"
words=$(( n * reps ))
cp "$root/data/words.dat" "$work/"

now() { date +%s.%N; }
t0=$(now)
"$build/bin/tamil" analyse --rules original --dict "$work/words.dat" "$work/words.txt" > /dev/null
t1=$(now)
analyse=$(echo "$t1 - $t0" | bc -l)

screen() { tmux -L "$sock" capture-pane -p -t t; }
wait_for() {  # TEXT SECONDS
  local deadline=$(( $(date +%s) + $2 ))
  until screen | grep -qF -- "$1"; do
    [ "$(date +%s)" -lt "$deadline" ] || { echo "tagger_batch_bench: no '$1' on screen" >&2; screen >&2; exit 1; }
    sleep 0.02
  done
}
tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 25 \
  "cd '$work' && TERM=screen-256color LC_ALL=C.UTF-8 '$build/bin/tagger'; sleep 60"
wait_for "Press any key to continue." 10
tmux -L "$sock" send-keys -t t x
wait_for "Enter a Tamil word" 10
tmux -L "$sock" send-keys -t t f Enter
wait_for "Enter the name of your input file" 10
tmux -L "$sock" send-keys -t t words.txt Enter
wait_for "store words with tags" 10
tmux -L "$sock" send-keys -t t tagged.txt Enter
wait_for "store problematic words" 10
t0=$(now)
tmux -L "$sock" send-keys -t t problems.txt Enter
wait_for "problem words into" 600  # the summary in window 1
t1=$(now)
batch=$(echo "$t1 - $t0" | bc -l)

printf 'words: %d\n' "$words"
printf 'tamil analyse --rules original: %.2f s\n' "$analyse"
printf 'tagger batch "f":               %.2f s\n' "$batch"
printf 'ratio batch / analyse:          %.2f (target: at most 3)\n' "$(echo "$batch / $analyse" | bc -l)"
