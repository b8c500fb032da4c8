#!/usr/bin/env bash
# Throughput of the converters scriptify, typeset and tamil unicode on a
# large romanized file (default 100 MB), next to cat copying the same file,
# in the same run and on the same disk; each the best of three runs. Prints
# each converter's time as a multiple of cat's. "from a pipe" is tamil unicode
# reading the file through cat and a pipe.
#
# scriptify and typeset make their output durable (flushed to disk before it
# replaces file2), which cat does not. "durable cat" is cat followed by an
# fdatasync of its copy, the same guarantee for the input's bytes, and each
# of the two is also shown as a multiple of that. The last lines copy each
# of their outputs durably the same way: the time the device alone needs for
# that many bytes, which bounds the converter from below.
#   bench/scriptify_bench.sh [SIZE_MB]      (BUILD_DIR: default build)
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${1:-100}
build=${BUILD_DIR:-build}
for p in scriptify typeset tamil; do
  [ -x "$build/bin/$p" ] || { echo "no $build/bin/$p: build first" >&2; exit 1; }
done
bin=$(cd "$build/bin" && pwd)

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

seconds() { # command... : wall-clock seconds of the best of three runs
  local best="" start end t
  for _ in 1 2 3; do
    start=$(date +%s.%N)
    "$@"
    end=$(date +%s.%N)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
    best=$(awk -v a="$t" -v b="${best:-$t}" 'BEGIN { print (a < b ? a : b) }')
  done
  echo "$best"
}

cat "$input" > /dev/null  # warm the page cache for all
t_cat=$(seconds sh -c "cat '$input' > '$work/cat.out'")
t_scriptify=$(seconds sh -c "'$bin/scriptify' '$input' '$work/scriptify.out' > /dev/null 2>&1")
t_typeset=$(seconds sh -c "'$bin/typeset' '$input' '$work/typeset.out' > /dev/null 2>&1")
t_unicode=$(seconds sh -c "'$bin/tamil' unicode '$input' > '$work/unicode.out' 2>/dev/null")
t_unicode_pipe=$(seconds sh -c "cat '$input' | '$bin/tamil' unicode > '$work/unicode.out' 2>/dev/null")
durable_cat() { cat "$1" > "$2" && sync -d "$2"; }
t_durable=$(seconds durable_cat "$input" "$work/durable.out")
t_dev_scriptify=$(seconds durable_cat "$work/scriptify.out" "$work/durable.out")
t_dev_typeset=$(seconds durable_cat "$work/typeset.out" "$work/durable.out")

mbps() { awk -v s="$size_mb" -v t="$1" 'BEGIN { printf "%.1f", s / t }'; }
ratio() { awk -v a="$1" -v b="${2:-$t_cat}" 'BEGIN { printf "%.2f", a / b }'; }
printf 'input               %d MB\n' "$size_mb"
printf 'cat                 %6.2f s  %8s MB/s\n' "$t_cat" "$(mbps "$t_cat")"
printf 'durable cat         %6.2f s  %8s MB/s\n' "$t_durable" "$(mbps "$t_durable")"
for p in scriptify typeset unicode unicode_pipe; do
  t_var="t_$p"
  t=${!t_var}
  name=$p; [ "$p" = unicode ] && name="tamil unicode"; [ "$p" = unicode_pipe ] && name="  from a pipe"
  printf '%-19s %6.2f s  %8s MB/s  %6s x cat' "$name" "$t" "$(mbps "$t")" "$(ratio "$t")"
  # tamil unicode writes to standard output and flushes nothing.
  [ "${p#unicode}" = "$p" ] && printf '  %6s x durable cat' "$(ratio "$t" "$t_durable")"
  printf '\n'
done
for p in scriptify typeset; do
  t_var="t_$p" d_var="t_dev_$p"
  out_mb=$(awk -v b="$(stat -c %s "$work/$p.out")" 'BEGIN { printf "%.0f", b / 1048576 }')
  printf 'durable cat of the %-9s output, %d MB: %.2f s; %s %s x it\n' "$p" "$out_mb" \
    "${!d_var}" "$p" "$(ratio "${!t_var}" "${!d_var}")"
done
