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
# Text as editors and interface files write it: vowels in two parts (not
# the composed form UD asks for), a joiner after a word, Tamil digits, OM.
printf '%s\n' $'\u0b95\u0bc6\u0bbe\u0b9f\u0bc1 \u0b92\u0bd7\u0bb5\u0bc8 \u0b95\u0bc7\u0bbe\u0bb2\u0bae\u0bcd' \
  $'\u0b8e\u0ba8\u0bcd\u0ba4\u200c \u0b87\u0b9f\u0bae\u0bcd \u0be7\u0be8 \u0bd0 \u0b95\u0bbe\u0bbe' \
  > "$work/written.txt"
for script in roman tamil; do
  for memo in 0 65536; do
    "$tamil" analyse --dict "$dict" --format conllu --script $script --memo $memo \
      "$work/written.txt" "$work/written.txt" > "$work/written.conllu" || rc=1
    validate "$work/written.conllu" "text as written, $script, memo $memo"
  done
done
python3 "$root/bench/ud_accuracy.py" --tamil "$tamil" --dict "$dict" --confusions 0 \
  --write-input "$work/gold.conllu" "$corpus" > /dev/null || rc=1
"$tamil" analyse --dict "$dict" --input conllu "$work/gold.conllu" > "$work/tagged.conllu" || rc=1
validate "$work/tagged.conllu" "tagged gold tokens"
[ $rc = 0 ] && echo "validator: all pass"
exit $rc
