#!/usr/bin/env bash
# `tamil analyse` at corpus scale, each figure against its baseline measured
# in the same run:
#   1. one thread on distinct words (each word once) against the peer
#      analyser (foma's flookup over the ThamizhiMorph cascade, which reads
#      Unicode Tamil) on the same words;
#   2. words a second on news text (the corpus sentences repeated), and the
#      memo: news text and distinct words with it and without (--memo 0);
#   3. --jobs 8 against one thread on a 10-million-word input, time (also
#      with the start-up of section 1 subtracted) and peak memory;
#   4. start-up with the shipped dictionary (empty input), and with a
#      dictionary ten times its size.
# Times are the best of several runs, so that a busy moment of a shared
# machine does not decide a ratio.
#
#   bench/scale_bench.sh        (BUILD_DIR=build; WORDS_FILES: word lists;
#                                MISSES=1: section 1 also counted by cachegrind)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The shared test data beside the checkout (or beside its worktree folder).
up="$root/.."
[ -d "$up/shared" ] || up="$root/../.."
shared="${SHARED_DIR:-$up/shared}"
build="${BUILD_DIR:-$root/build}"
dict="$root/data/words.dat"
fst="$shared/peers/thamizhimorph/cascade.fst"
sentences="$shared/corpus/ttb-train-sentences.txt"
# Distinct words: the word lists given, else the corpus words.
words_files="${WORDS_FILES:-$(for d in "$root/.." "$root/../.."; do
  echo "$d/ref/words.txt $d/study/dev-roman.txt"; done)}"
jobs_words="${JOBS_WORDS:-10000000}"

command -v flookup >/dev/null || { echo "scale_bench: needs flookup (apt-get install foma)" >&2; exit 1; }
for f in "$fst" "$sentences" "$dict"; do
  [ -f "$f" ] || { echo "scale_bench: missing $f" >&2; exit 1; }
done
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 8 --target tamil >/dev/null
tamil="$build/bin/tamil"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# best N INPUT COMMAND...: the shortest wall time of N runs of COMMAND < INPUT.
best() {
  local n="$1" input="$2" b=""
  shift 2
  for ((i = 0; i < n; i++)); do
    local t0 t1
    t0=$(date +%s.%N)
    "$@" < "$input" > /dev/null 2>&1
    t1=$(date +%s.%N)
    b=$(awk -v a="$t0" -v z="$t1" -v m="$b" 'BEGIN { t = z - a; if (m == "" || t < m) m = t; printf "%.4f", m }')
  done
  echo "$b"
}
# peak_kb INPUT COMMAND...: the peak resident memory of one run, in KB.
peak_kb() {
  local input="$1"
  shift
  /usr/bin/time -f %M -o "$work/rss" "$@" < "$input" > /dev/null
  cat "$work/rss"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
rate() { awk -v w="$1" -v t="$2" 'BEGIN { printf "%.0f", w / t }'; }

# ---- 1. distinct words against the peer ----
existing=""
for f in $words_files; do
  [ -f "$f" ] && ! [[ " $existing " == *" $(realpath "$f") "* ]] && existing="$existing $(realpath "$f")"
done
if [ -n "$existing" ]; then
  cat $existing | tr ' \t\r' '\n\n\n' | grep -v '^$' | awk '!seen[$0]++' > "$work/distinct"
else
  tr ' \t\r' '\n\n\n' < "$sentences" | grep -v '^$' | awk '!seen[$0]++' > "$work/distinct"
fi
"$tamil" unicode < "$work/distinct" > "$work/distinct.ta" 2>/dev/null
n_distinct=$(wc -l < "$work/distinct")
: > "$work/empty"
t_start=$(best 7 "$work/empty" "$tamil" analyse --dict "$dict")
t_peer_start=$(best 3 "$work/empty" flookup -x -a "$fst")
t_ours=$(best 9 "$work/distinct" "$tamil" analyse --dict "$dict")
t_peer=$(best 3 "$work/distinct.ta" flookup -x -a "$fst")
net_ours=$(awk -v a="$t_ours" -v b="$t_start" 'BEGIN { printf "%.4f", a - b }')
net_peer=$(awk -v a="$t_peer" -v b="$t_peer_start" 'BEGIN { printf "%.4f", a - b }')
echo "distinct words: $n_distinct (each once); start-up subtracted from both"
echo "  tamil analyse:  $(rate "$n_distinct" "$net_ours") words/s ($t_ours s with start-up $t_start s)"
echo "  flookup -x -a:  $(rate "$n_distinct" "$net_peer") words/s ($t_peer s with start-up $t_peer_start s)"
echo "  ratio (tamil analyse / flookup): $(ratio "$net_peer" "$net_ours")   (with start-up: $(ratio "$t_peer" "$t_ours"))"
# MISSES=1: what a distinct word waits on, counted by cachegrind, a figure
# that does not move with the machine's load as wall time does: per word,
# start-up subtracted, instructions and data misses of a 32 KiB first-level
# cache and of a 512 KiB one standing for the second level.
if [ "${MISSES:-0}" = 1 ] && command -v valgrind >/dev/null; then
  counts() {
    valgrind --tool=cachegrind --cache-sim=yes --D1=32768,8,64 --LL=524288,8,64 \
      --cachegrind-out-file=/dev/null "$tamil" analyse --dict "$dict" < "$1" 2>&1 >/dev/null |
      awk '$2 == "I" && $3 == "refs:" { i = $4 } $2 == "D1" && $3 == "misses:" { d = $4 }
           $2 == "LLd" && $3 == "misses:" { l = $4 } END { gsub(",", "", i); gsub(",", "", d); gsub(",", "", l); print i, d, l }'
  }
  read -r i0 d0 l0 < <(counts "$work/empty")
  read -r i1 d1 l1 < <(counts "$work/distinct")
  awk -v n="$n_distinct" -v i="$((i1 - i0))" -v d="$((d1 - d0))" -v l="$((l1 - l0))" \
    'BEGIN { printf "  per distinct word (cachegrind): %.0f instructions, %.2f first-level and %.2f second-level data misses\n", i / n, d / n, l / n }'
fi

# ---- 2. news text and the memo ----
n_sent=$(wc -w < "$sentences")
reps=$(( (3000000 + n_sent - 1) / n_sent ))
for ((i = 0; i < reps; i++)); do cat "$sentences"; done > "$work/news"
n_news=$(( n_sent * reps ))
t_news=$(best 3 "$work/news" "$tamil" analyse --dict "$dict")
t_news0=$(best 3 "$work/news" "$tamil" analyse --dict "$dict" --memo 0)
# Distinct words with and without the memo, the runs taken in turn: runs of
# a few tens of milliseconds, so many, that a busy moment does not decide.
t_dist=""; t_dist0=""
for ((k = 0; k < 8; k++)); do
  t_dist=$(printf '%s\n%s\n' "$t_dist" "$(best 2 "$work/distinct" "$tamil" analyse --dict "$dict")" | awk 'NF' | sort -g | head -1)
  t_dist0=$(printf '%s\n%s\n' "$t_dist0" "$(best 2 "$work/distinct" "$tamil" analyse --dict "$dict" --memo 0)" | awk 'NF' | sort -g | head -1)
done
echo "news text: $n_news words ($reps x the corpus sentences)"
echo "  with the memo:  $(rate "$n_news" "$t_news") words/s; without: $(rate "$n_news" "$t_news0") words/s"
echo "  memo gain on news (without / with): $(ratio "$t_news0" "$t_news")"
echo "  memo cost on distinct words (with / without): $(ratio "$t_dist" "$t_dist0")"

# ---- 3. threads ----
reps=$(( (jobs_words + n_sent - 1) / n_sent ))
for ((i = 0; i < reps / 10; i++)); do cat "$sentences"; done > "$work/news10"
for ((i = 0; i < 10; i++)); do cat "$work/news10"; done > "$work/big"
n_big=$(wc -w < "$work/big")
# Taken in turn, the best of each, so that a busy moment of the machine
# weighs on both alike.
t_one=""; t_eight=""
for ((k = 0; k < 5; k++)); do
  t_one=$(printf '%s\n%s\n' "$t_one" "$(best 1 "$work/big" "$tamil" analyse --dict "$dict")" | awk 'NF' | sort -g | head -1)
  t_eight=$(printf '%s\n%s\n' "$t_eight" "$(best 1 "$work/big" "$tamil" analyse --dict "$dict" --jobs 8)" | awk 'NF' | sort -g | head -1)
done
m_one=$(peak_kb "$work/big" "$tamil" analyse --dict "$dict")
m_eight=$(peak_kb "$work/big" "$tamil" analyse --dict "$dict" --jobs 8)
echo "threads: $n_big words of news text; $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
echo "  one thread: $t_one s, $m_one KB; --jobs 8: $t_eight s, $m_eight KB"
echo "  speed-up (--jobs 8 / one): $(ratio "$t_one" "$t_eight")   memory (--jobs 8 / one): $(ratio "$m_eight" "$m_one")"
echo "  start-up ($t_start s) subtracted from both: speed-up $(awk -v a="$t_one" -v b="$t_eight" -v s="$t_start" 'BEGIN { printf "%.2f", (a - s) / (b - s) }')"

# ---- 4. start-up ----
# Ten copies of the dictionary, the roots of each copy made distinct.
: > "$work/dict10"
for ((i = 0; i < 10; i++)); do
  if [ "$i" = 0 ]; then cat "$dict"; else sed "s/^word(\"\([^\"]*\)\"/word(\"\1q$i\"/" "$dict"; fi
done > "$work/dict10"
t_true=$(best 7 "$work/empty" /bin/true)
# The two dictionaries taken in turn, the best of each, so that a busy
# moment of the machine weighs on both alike.
t_load=""; t_load10=""
for ((k = 0; k < 5; k++)); do
  t_load=$(printf '%s\n%s\n' "$t_load" "$(best 3 "$work/empty" "$tamil" analyse --dict "$dict")" | awk 'NF' | sort -g | head -1)
  t_load10=$(printf '%s\n%s\n' "$t_load10" "$(best 2 "$work/empty" "$tamil" analyse --dict "$work/dict10")" | awk 'NF' | sort -g | head -1)
done
echo "start-up (empty input): shipped dictionary $(wc -l < "$dict") lines: $t_load s; ten times its size: $t_load10 s; /bin/true: $t_true s"
echo "  ratio (10x dictionary / shipped): $(ratio "$t_load10" "$t_load")"
