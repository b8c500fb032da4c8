#!/usr/bin/env bash
# Builds the toolkit and starts `tagger` on the shipped data, in a scratch
# working directory so that use never modifies the files in data/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target tagger >/dev/null
work="${TAMIL_WORKDIR:-$root/build/work}"
mkdir -p "$work"
for f in words.dat tag.dat tagtable.tam examples.dat; do
  [ -f "$root/data/$f" ] && cp "$root/data/$f" "$work/$f"
done
cd "$work"
exec "$root/build/bin/tagger" "$@"
