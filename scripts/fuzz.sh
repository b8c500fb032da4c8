#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, ASan, UBSan) in
# their own build folder and runs each for SECONDS (default 20), starting
# from its seed corpus in fuzz/corpus/NAME. Stops with status 1 at the first
# finding; the crashing input is left in the build folder.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(dictionary analyser glyphs romanize converter ispell)

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ not found (apt-get install clang libclang-rt-dev)" >&2
  exit 2
fi
build=${FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAMIL_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "${FUZZ_JOBS:-$(nproc)}" \
  --target "${targets[@]/%/_fuzzer}" >/dev/null

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
for t in "${targets[@]}"; do
  # A working copy of the seeds: what the run finds stays out of the tree.
  work="$build/corpus/$t"
  mkdir -p "$work" "$build/findings"
  [ -d "fuzz/corpus/$t" ] && cp -n fuzz/corpus/"$t"/* "$work"/ 2>/dev/null || true
  log="$build/findings/$t.log"
  if ! "$build/bin/${t}_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$build/findings/$t-" -print_final_stats=1 \
      "$work" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz.sh: $t: finding, input in $build/findings/" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz.sh: $t: ${seconds}s, ${runs:-?} inputs, nothing found"
done
