#!/usr/bin/env bash
# Throughput of scriptify on a large romanized file (default 100 MB),
# next to cat copying the same file, in the same run and on the same disk.
#   bench/scriptify_bench.sh [SIZE_MB]      (BUILD_DIR: default build)
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${1:-100}
build=${BUILD_DIR:-build}
scriptify="$build/bin/scriptify"
[ -x "$scriptify" ] || { echo "no $scriptify: build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input="$work/input.txt"

# A paragraph with every kind of spelling, repeated to the size asked for.
paragraph='ndaan nangkaL vandtaan colliviTTeen paTittup ndiingkaL kamalaa.
kai kau kow kei koi Ti Tii shi nuu Luu sri ksha xa q ah aw 12.5, (3)!
\par tamizh moozhi aRivu kaNkaL paaTal eezhuttu oLi vaazhkkai.
'
printf '%s' "$paragraph" > "$work/chunk"
for _ in $(seq 1 12); do cat "$work/chunk" "$work/chunk" > "$work/chunk2"; mv "$work/chunk2" "$work/chunk"; done
target=$((size_mb * 1024 * 1024))
: > "$input"
while [ "$(stat -c %s "$input")" -lt "$target" ]; do cat "$work/chunk" >> "$input"; done
truncate -s "$target" "$input"

seconds() { # command... : wall-clock seconds of one run
  local start end
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

cat "$input" > /dev/null  # warm the page cache for both
t_cat=$(seconds sh -c "cat '$input' > '$work/cat.out'")
t_scriptify=$(seconds sh -c "'$scriptify' '$input' '$work/scriptify.out' > /dev/null")

mbps() { awk -v s="$size_mb" -v t="$1" 'BEGIN { printf "%.1f", s / t }'; }
printf 'input               %d MB\n' "$size_mb"
printf 'cat                 %6.2f s  %8s MB/s\n' "$t_cat" "$(mbps "$t_cat")"
printf 'scriptify           %6.2f s  %8s MB/s\n' "$t_scriptify" "$(mbps "$t_scriptify")"
printf 'scriptify / cat     %6.2f x the time\n' "$(awk -v a="$t_scriptify" -v b="$t_cat" 'BEGIN { print a / b }')"
