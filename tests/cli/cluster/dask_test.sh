#!/usr/bin/env bash
# Runs dask_test.py on a generated corpus with Debian's Python (where
# python3-distributed is installed), bounded in time.
#   dask_test.sh TAMIL DICTIONARY
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/corpus.sh"
write_corpus "$work/corpus"
cd "$work"
timeout 120 /usr/bin/python3 "$here/dask_test.py" "$1" "$2" "$work/corpus"
