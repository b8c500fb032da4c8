#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages), builds
# everything with warnings as errors, and runs every test; then the whole
# suite again under AddressSanitizer and UBSan, the tests that run threads
# under ThreadSanitizer, and each fuzz target briefly.
#   SANITIZE=0 skips the sanitizer runs, FUZZ_SECONDS=0 the fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian packages the build and the tests use; only missing ones are installed.
source scripts/packages.sh
install_missing "${build_packages[@]}" libgtest-dev tmux locales \
  texlive-xetex fonts-lohit-taml poppler-utils \
  emacs-nox enchant-2 libenchant-2-dev pkg-config clang libclang-rt-dev
# The cluster recipes (GNU parallel, Dask), the Python module, and the peer
# analyser of the benchmarks.
install_missing parallel python3-distributed pybind11-dev python3-dev foma
# The UD validator of the UD view's test.
install_missing python3-regex

# Wall time of each part, said at the end.
timings=()
timed() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  timings+=("$name: $((SECONDS - start))s")
}

# Tests passed and failed over every ctest run, for the closing line.
passed=0
failed=0
test_filter=()  # ctest arguments choosing the tests of a run; all when empty
build_and_test() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DTAMIL_WERROR=ON -DBUILD_TESTING=ON "$@"
  cmake --build "$dir" -j "$(nproc)"
  local log status=0
  log=$(mktemp)
  ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "${test_filter[@]}" 2>&1 | tee "$log" || status=1
  local summary total bad
  summary=$(grep -E '[0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
  rm -f "$log"
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
  bad=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$summary")
  if [ -n "$summary" ]; then
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  return $status
}

timed "build and tests" build_and_test "${BUILD_DIR:-build}" -DCMAKE_BUILD_TYPE=Release

if [ "${SANITIZE:-1}" != 0 ]; then
  export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
  export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  timed "sanitizer build and tests" build_and_test "${SANITIZE_BUILD_DIR:-build-sanitize}" \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DTAMIL_SANITIZE=ON
  unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
  # The tests whose programs share work between threads: the memo, the
  # --jobs pipeline, the converters' pieces and the UD view's memo.
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  test_filter=(--no-tests=error -R 'TokenMemo|OrderedLines|ParallelFilters[.](Jobs|LineBuffered)|SchemeHint[.]Threads|UdMemo|ConverterProgram[.]UnicodeJobs|ConvertFile[.]Pieces|cluster_gnu_parallel')
  timed "thread sanitizer build and tests" build_and_test "${TSAN_BUILD_DIR:-build-tsan}" \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DTAMIL_TSAN=ON
  test_filter=()
  unset TSAN_OPTIONS
fi

if [ "${FUZZ_SECONDS:-20}" != 0 ]; then
  timed "fuzzing" scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
fi

printf 'test.sh: %s\n' "${timings[@]}"
echo "$passed passed, $failed failed"
