#!/usr/bin/env bash
# The README's GNU parallel recipe, run for real: blocks of a corpus through
# `tamil analyse` on several processes, in order (-k), give what one process
# gives; in CoNLL-U each block's sentence ids carry its sequence number.
#   gnu_parallel_test.sh TAMIL DICTIONARY
set -euo pipefail
tamil=$1
dict=$2
command -v parallel >/dev/null || { echo "GNU parallel not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/corpus.sh"
write_corpus "$work/corpus"

"$tamil" analyse --dict "$dict" "$work/corpus" > "$work/one"
parallel --will-cite --pipe -k --block 20k -j 4 \
  "$tamil" analyse --dict "$dict" < "$work/corpus" > "$work/many"
cmp "$work/one" "$work/many"

"$tamil" analyse --dict "$dict" --format conllu "$work/corpus" > "$work/one.conllu"
parallel --will-cite --pipe -k --block 20k -j 4 \
  "$tamil" analyse --dict "$dict" --format conllu --sent-id-prefix 'block{#}' \
  < "$work/corpus" > "$work/many.conllu"
# More than one block, each numbering its own lines from 1.
grep -q '^# sent_id = block1-[12]$' "$work/many.conllu"
grep -q '^# sent_id = block2-[12]$' "$work/many.conllu"
# Equal up to the sentence ids.
grep -v '^# sent_id = ' "$work/one.conllu" > "$work/one.rest"
grep -v '^# sent_id = ' "$work/many.conllu" > "$work/many.rest"
cmp "$work/one.rest" "$work/many.rest"
[ "$(grep -c '^# sent_id = ' "$work/one.conllu")" = "$(grep -c '^# sent_id = ' "$work/many.conllu")" ]
echo "parallel: same output as one process"
