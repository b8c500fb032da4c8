#!/usr/bin/env bash
# The UD validator (level 1) on `tamil analyse --format conllu` for the
# training sentences, romanized and in Tamil script, and on the tagged gold
# tokens. Skipped (77) when ../shared with the validator is not there.
set -u
tamil=$1
root=$2
shared="${SHARED_DIR:-$root/../shared}"
validator="$shared/tools/udvalidate"
sentences="$shared/corpus/ttb-train-sentences.txt"
corpus="$shared/corpus/ttb-train.tsv"
[ -f "$validator/validate.py" ] && [ -f "$sentences" ] || { echo "no ../shared: skipped"; exit 77; }
command -v python3 >/dev/null || { echo "no python3: skipped"; exit 77; }
python3 -c 'import regex' 2>/dev/null || { echo "no python3 regex module (python3-regex): skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dict="$root/data/words.dat"
rc=0
validate() {
  if ! PYTHONPATH="$validator" python3 "$validator/validate.py" --lang ta --level 1 "$1" \
      > "$work/log" 2>&1; then
    echo "FAIL: $2"; head -20 "$work/log"; rc=1
  fi
}
"$tamil" analyse --dict "$dict" --format conllu "$sentences" > "$work/roman.conllu" || rc=1
validate "$work/roman.conllu" "romanized"
"$tamil" analyse --dict "$dict" --format conllu --script tamil --sent-id-prefix ta \
  "$sentences" > "$work/tamil.conllu" || rc=1
validate "$work/tamil.conllu" "Tamil script"
grep -q '^# sent_id = ta-1$' "$work/tamil.conllu" || { echo "FAIL: sent-id prefix"; rc=1; }
"$tamil" unicode < "$sentences" 2>/dev/null | "$tamil" analyse --dict "$dict" --format conllu \
  > "$work/unicode.conllu" || rc=1
validate "$work/unicode.conllu" "Unicode input"
python3 "$root/bench/ud_accuracy.py" --tamil "$tamil" --dict "$dict" --confusions 0 \
  --write-input "$work/gold.conllu" "$corpus" > /dev/null || rc=1
"$tamil" analyse --dict "$dict" --input conllu "$work/gold.conllu" > "$work/tagged.conllu" || rc=1
validate "$work/tagged.conllu" "tagged gold tokens"
[ $rc = 0 ] && echo "validator: all pass"
exit $rc
