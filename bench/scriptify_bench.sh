#!/usr/bin/env bash
# Throughput of the converters scriptify, typeset and tamil unicode on a
# large romanized file (default 100 MB), next to cat copying the same file,
# in the same run and on the same disk. The lines take turns for RUNS rounds
# (default 3) and each keeps its best time; every run writes a new output
# file (the one of the run before is removed first, outside the time), as
# the first run of each would. Prints each converter's time as a multiple of
# cat's. "from a pipe" is tamil unicode reading the file through cat and a
# pipe.
#
# What cat's line measures: GNU cat copies a file to a file with
# copy_file_range, so the bytes never pass through user space; the copy is
# the kernel's, from page cache to page cache, and nothing waits for the
# device.
#
# scriptify and typeset make their output durable (flushed to disk before it
# replaces file2), which cat does not. "durable cat" is cat followed by an
# fdatasync of its copy, the same guarantee for the input's bytes, and each
# of the two is also shown as a multiple of that. The last lines copy each
# of their outputs durably the same way: the time the device alone needs for
# that many bytes, which bounds the converter from below.
#
# "over its copy" and "over its output" write over an existing file of the
# same size that is on the disk, as a user converting again would: the file
# system frees the old file's blocks (cat: the shell's truncation; typeset:
# the rename that replaces file2), which on a file system mounted with
# discard waits for the device to be told of every block. A file truncated
# to nothing and written again is sent to the disk when it is closed (ext4's
# auto_da_alloc): after cat's run over its copy the bench waits for that,
# outside the time, so that the next line does not share the device with it.
#   RUNS=N bench/scriptify_bench.sh [SIZE_MB]      (BUILD_DIR: default build)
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

runs=${RUNS:-3}
# The lines: NAME OUTPUT command... OUTPUT is removed before each run
# (outside the time), so that no line pays for freeing what an earlier run
# left; "-" keeps what is there.
declare -a names
declare -A out cmd best
declare -A settle
line() { local n=$1; names+=("$n"); out[$n]=$2; shift 2; cmd[$n]=$(printf '%q ' "$@"); }
durable_cat() { cat "$1" > "$2" && sync -d "$2"; }
line cat "$work/cat.out" sh -c "cat '$input' > '$work/cat.out'"
line durable "$work/durable.out" durable_cat "$input" "$work/durable.out"
line cat_over - sh -c "cat '$input' > '$work/cat_over.out'"
settle[cat_over]="$work/cat_over.out"
line scriptify "$work/scriptify.out" sh -c "'$bin/scriptify' '$input' '$work/scriptify.out' > /dev/null 2>&1"
line typeset "$work/typeset.out" sh -c "'$bin/typeset' '$input' '$work/typeset.out' > /dev/null 2>&1"
line typeset_over - sh -c "'$bin/typeset' '$input' '$work/typeset_over.out' > /dev/null 2>&1"
line unicode "$work/unicode.out" sh -c "'$bin/tamil' unicode '$input' > '$work/unicode.out' 2>/dev/null"
line unicode_pipe "$work/unicode_pipe.out" \
  sh -c "cat '$input' | '$bin/tamil' unicode > '$work/unicode_pipe.out' 2>/dev/null"
# After the converters in each round: their outputs copied durably.
line dev_scriptify "$work/durable.out" durable_cat "$work/scriptify.out" "$work/durable.out"
line dev_typeset "$work/durable.out" durable_cat "$work/typeset.out" "$work/durable.out"

cat "$input" > /dev/null  # warm the page cache for all
cat "$input" > "$work/cat_over.out" && sync "$work/cat_over.out"
"$bin/typeset" "$input" "$work/typeset_over.out" > /dev/null 2>&1
# The lines take turns, round after round, so that each ratio compares runs
# made in the same minutes; each line keeps its best time.
for _ in $(seq 1 "$runs"); do
  for n in "${names[@]}"; do
    [ "${out[$n]}" = - ] || rm -f "${out[$n]}"
    start=$(date +%s.%N)
    eval "${cmd[$n]}"
    end=$(date +%s.%N)
    best[$n]=$(awk -v a="$start" -v b="$end" -v t="${best[$n]:-}" \
      'BEGIN { d = b - a; if (t != "" && t + 0 < d) d = t; printf "%.3f", d }')
    [ -z "${settle[$n]:-}" ] || sync "${settle[$n]}"
  done
done
for n in "${names[@]}"; do printf -v "t_$n" '%s' "${best[$n]}"; done

mbps() { awk -v s="$size_mb" -v t="$1" 'BEGIN { printf "%.1f", s / t }'; }
ratio() { awk -v a="$1" -v b="${2:-$t_cat}" 'BEGIN { printf "%.2f", a / b }'; }
printf 'input               %d MB\n' "$size_mb"
printf 'cat                 %6.2f s  %8s MB/s\n' "$t_cat" "$(mbps "$t_cat")"
printf 'durable cat         %6.2f s  %8s MB/s\n' "$t_durable" "$(mbps "$t_durable")"
printf 'cat over its copy   %6.2f s  %8s MB/s  %6s x cat\n' "$t_cat_over" "$(mbps "$t_cat_over")" "$(ratio "$t_cat_over")"
for p in scriptify typeset typeset_over unicode unicode_pipe; do
  t_var="t_$p"
  t=${!t_var}
  name=$p; [ "$p" = typeset_over ] && name="  over its output"; [ "$p" = unicode ] && name="tamil unicode"; [ "$p" = unicode_pipe ] && name="  from a pipe"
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
