#!/usr/bin/env bash
# Builds the toolkit and starts `tagger` on the shipped data, in a scratch
# working directory so that use never modifies the files in data/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"
install_missing "${build_packages[@]}"
# The tests are configured only where their library is installed
# (scripts/test.sh installs it).
testing=ON
dpkg -s libgtest-dev >/dev/null 2>&1 || testing=OFF
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$testing >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target tagger >/dev/null
work="${TAMIL_WORKDIR:-$root/build/work}"
mkdir -p "$work"
for f in tag.dat tagtable.tam examples.dat; do
  [ -f "$root/data/$f" ] && cp "$root/data/$f" "$work/$f"
done
# The speller, if run here, adds roots to words.dat. The copy is renewed
# only while it is still the one copied last time, so no root is lost.
shipped="$work/.words.dat.copied"
if [ ! -f "$work/words.dat" ] || cmp -s "$work/words.dat" "$shipped" ||
   cmp -s "$work/words.dat" "$root/data/words.dat"; then
  cp "$root/data/words.dat" "$work/words.dat"
  cp "$root/data/words.dat" "$shipped"
elif ! cmp -s "$root/data/words.dat" "$shipped"; then
  echo "tagger.sh: keeping $work/words.dat, changed since it was copied;" \
       "remove it to start from $root/data/words.dat" >&2
fi
# Relative file names given to batch tagging ("f") are the caller's.
caller="$PWD"
cd "$work"
exec "$root/build/bin/tagger" --batch-dir "$caller" "$@"
