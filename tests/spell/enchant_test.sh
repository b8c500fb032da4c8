#!/usr/bin/env bash
# The enchant-2 provider as enchant loads it: `enchant-2 -d ta -a` checks
# and suggests through it. enchant reads providers from one fixed folder,
# so the test mounts a folder holding the built provider over it in a
# private mount namespace (nothing outside the test sees it). Skipped (77)
# when enchant-2 is missing or no mount namespace can be made.
#     enchant_test.sh PROVIDER_SO DATA_DIR
set -uo pipefail
command -v enchant-2 >/dev/null || { echo "enchant-2 not installed: skipped"; exit 77; }
provider=$(realpath "$1")
data=$(realpath "$2")
system_dir=$(pkg-config --variable=libdir enchant-2 2>/dev/null)/enchant-2
[ -d "$system_dir" ] || system_dir=/usr/lib/x86_64-linux-gnu/enchant-2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/providers" "$work/config"
cp "$provider" "$work/providers/"
echo "ta:tamil" > "$work/config/enchant.ordering"

# Runs enchant-2 ARGS... with the built provider in place.
in_namespace() {
  local cmd="mount --bind '$work/providers' '$system_dir' && exec \"\$@\""
  for flags in -m -rm; do
    if unshare $flags true 2>/dev/null; then
      TAMIL_DATA_DIR="$data" ENCHANT_CONFIG_DIR="$work/config" LC_ALL=C.UTF-8 \
        unshare $flags sh -c "$cmd" sh "$@"
      return
    fi
  done
  return 77
}
in_namespace true || { echo "no private mount namespace here: skipped"; exit 77; }

failures=0
expect() {  # what, got, expected
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1"; echo "got:"; echo "$2"; echo "expected:"; echo "$3"
    failures=$((failures + 1))
  fi
}

got=$(in_namespace enchant-lsmod-2 -list-dicts)
expect "dictionaries" "$got" "ta (tamil)"

got=$(printf 'அவன் வந்தாந் vandtaaN 1998\n@vandtaaN\nvandtaaN\n' | in_namespace enchant-2 -d ta -a)
first=$(printf '%s\n' "$got" | sed -n 2p)
tamil=$(printf '%s\n' "$got" | sed -n 3p)
roman=$(printf '%s\n' "$got" | sed -n 4p)
expect "correct word" "$first" "*"
expect "Tamil word" "${tamil%%, *}" "& வந்தாந் 10 5: வந்தான்"
expect "romanized word" "${roman%%, *}" "& vandtaaN 10 13: vandtaan"
expect "accepted for the session" "$(printf '%s\n' "$got" | sed -n 7p)" "*"

got=$(printf 'avan vandtaaN\nவந்தாந்\n' | in_namespace enchant-2 -d ta -l)
expect "list" "$got" $'vandtaaN\nவந்தாந்'

[ $failures -eq 0 ] && echo "ok: enchant-2 checks Tamil through the provider"
exit $((failures > 0))
