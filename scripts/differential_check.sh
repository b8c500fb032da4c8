#!/usr/bin/env bash
# Broad differential check of two builds of the toolkit: the analyses of the
# original rules, the display conversion and the converter bytes of NEW_BIN
# against those of REF_BIN, an earlier build, on inputs generated with a
# fixed seed (words built from the dictionary's roots and the analyser's
# suffix strings, random bytes, long lines) and on any TEXT files given
# (a .tsv file gives the words of its first column).
#
#   scripts/differential_check.sh REF_BIN NEW_BIN DICT [TEXT...]
#
# DICT is the words.dat both analyse with. Environment: SEED (default 1),
# WORDS (generated words, default 1000000), KEEP=1 keeps the work folder.
# A z not followed by h is now read as zh and the byte after it is read as
# usual: romanized lines holding one are compared against the reference
# output of the line with that z written zh. Standard error may differ;
# standard output, written files and exit statuses may not.
# Prints one DIFF line per difference; exit 1 when there is any.
set -u
[ $# -ge 3 ] || { sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
REF=$(realpath "$1") NEW=$(realpath "$2") DICT=$(realpath "$3")
shift 3
root=$(cd "$(dirname "$0")/.." && pwd)
W=$(mktemp -d /tmp/differential-XXXXXX)
[ "${KEEP:-0}" = 1 ] && echo "work folder: $W" || trap 'rm -rf "$W"' EXIT
rc=0

# Inputs -------------------------------------------------------------------
grep -rhoE '"[a-zA-Z]{1,16}"' "$root/src/analyser" --include='*.cpp' |
  tr -d '"' | sort -u > "$W/suffixes"
sed -n 's/^word("\([^"]*\)".*/\1/p' "$DICT" > "$W/roots"
: > "$W/text.raw"
for f in "$@"; do
  case $f in
    *.tsv) tail -n +2 "$f" | cut -f1 >> "$W/text.raw" ;;
    *) cat "$f" >> "$W/text.raw" ;;
  esac
done
# Unicode lines romanized by the reference, to get real word forms.
"$REF/tamil" romanize < "$W/text.raw" > "$W/text.roman" 2>/dev/null
tr -s ' \t\r' '\n\n\n' < "$W/text.roman" | grep -E '^[a-zA-Z]+$' | sort -u > "$W/forms"

python3 - "$W" "${SEED:-1}" "${WORDS:-1000000}" <<'EOF'
import random, sys
w, seed, n = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rnd = random.Random(seed)
read = lambda name: [l for l in open(f"{w}/{name}").read().split("\n") if l]
roots, suffixes, forms = read("roots"), read("suffixes"), read("forms") or ["a"]
letters = ("a aa i ii u uu e ee ai o oo au k ng c nj T N t nd p m y r l v zh L R n "
           "s sh j h ksh kk cc TT tt pp RR").split()
def word():
    r = rnd.random()
    if r < 0.55:  # root, joined consonant, up to three suffixes or clitics
        s = rnd.choice(roots)
        if rnd.random() < 0.3: s += rnd.choice("kctp") * rnd.choice((1, 2))
        for _ in range(rnd.choice((0, 1, 1, 2, 2, 3))): s += rnd.choice(suffixes)
        return s
    if r < 0.75:  # a real form, maybe cut short, with a suffix
        s = rnd.choice(forms)
        if rnd.random() < 0.5: s = s[:rnd.randrange(1, len(s) + 1)]
        return s + (rnd.choice(suffixes) if rnd.random() < 0.6 else "")
    if r < 0.9:  # a root cut short
        s = rnd.choice(roots)
        return s[:rnd.randrange(1, len(s) + 1)] + rnd.choice(suffixes)
    return "".join(rnd.choice(letters) for _ in range(rnd.randrange(1, 8)))
with open(f"{w}/words", "w") as out:
    k = 0
    while k < n:
        m = rnd.randrange(1, 13)
        out.write(" ".join(word() for _ in range(m)) + "\n")
        k += m
with open(f"{w}/bytes", "wb") as out:  # random bytes, CR, NUL, long lines
    for i in range(20000):
        size = rnd.choice((0, 1, 3, 10, 40, 200)) if i % 500 else 70000
        pool = rnd.choice((range(256), b"aikT zhnR \r\x00\x80\xe0\xff\t",
                           b"abcdefghijklmnopqrstuvwxyzTNLRZ .,;'{}\\$%"))
        out.write(bytes(rnd.choice(pool) for _ in range(size)).replace(b"\n", b"\r") + b"\n")
    out.write(b"no final line feed")
EOF
{ printf 'ka\0ka \t\0 \n'; LC_ALL=C grep -a -P '\x00' "$W/bytes"; } > "$W/nul"
LC_ALL=C grep -a -v -P '\x00' "$W/bytes" > "$W/bytes.1" && mv "$W/bytes.1" "$W/bytes"
cat "$W/text.raw" "$W/text.roman" > "$W/text"
inputs="text words bytes nul"

# A line of romanized input with a z not followed by h, and the same line
# with that z written zh, which the earlier build must convert alike. Lines
# with TeX specials or NUL are left out of that model (a TeX command keeps
# its z; a NUL may make the input look like UTF-16).
split_lone_z() { # FILE: FILE.plain (no lone z), FILE.z, FILE.zh
  LC_ALL=C grep -av 'z\([^h]\|$\)' "$1" > "$1.plain"
  LC_ALL=C grep -a 'z\([^h]\|$\)' "$1" | LC_ALL=C grep -av -P '[\\$%{}\x00]' > "$1.z"
  LC_ALL=C sed 's/z\([^h]\|$\)/zh\1/g; s/z\([^h]\|$\)/zh\1/g' "$1.z" > "$1.zh"
}
for f in $inputs; do split_lone_z "$W/$f"; done

# compare NAME REF_INPUT NEW_INPUT COMMAND: COMMAND run with $B (the
# programs), $O (--rules original for the new build), $J (for the new build
# the options in J given to compare, for the old none), $IN (the input) and
# $D (a fresh folder); standard output and the exit status compared.
n_cmp=0
compare() {
  local name=$1 rin=$2 nin=$3 cmd=$4 d r n
  d=$(mktemp -d "$W/run-XXXXXX")
  (B=$REF O= J= IN=$rin D=$d/ref; mkdir "$D"; eval "$cmd"; echo "exit $?") > "$W/$name.ref" 2>/dev/null
  (B=$NEW O="--rules original" J=${J:-} IN=$nin D=$d/new; mkdir "$D"; eval "$cmd"; echo "exit $?") > "$W/$name.new" 2>/dev/null
  rm -rf "$d"
  n_cmp=$((n_cmp + 1))
  if ! cmp -s "$W/$name.ref" "$W/$name.new"; then
    echo "DIFF $name ($(wc -l < "$nin") input lines)"
    diff -a "$W/$name.ref" "$W/$name.new" | head -6 | cut -c1-300
    rc=1
  fi
}
# The new build's jsonl adds the UD view to each analysis; those fields go.
strip_ud='s/,"(?:upos|feats|lemma)":"(?:[^"\\]|\\.)*"|,"guessed":(?:true|false)//g'

for f in $inputs; do
  I=$W/$f
  for s in roman tamil; do
    compare "analyse-$f-$s-record" "$I" "$I" \
      '$B/tamil analyse $O --dict '"$DICT"' --script '$s' "$IN"'
    compare "analyse-$f-$s-jsonl" "$I" "$I" \
      '$B/tamil analyse $O --dict '"$DICT"' --script '$s' --format jsonl "$IN" | perl -pe '"'$strip_ud'"
    compare "analyse-$f-$s-tsv" "$I" "$I" \
      '$B/tamil analyse $O --dict '"$DICT"' --script '$s' --format tsv "$IN" | cut -f1-4'
  done
  compare "analyse-$f-stdin" "$I" "$I" '$B/tamil analyse $O --dict '"$DICT"' < "$IN"'
  # CoNLL-U: ID, FORM and XPOS (the tag) of each word, and the comments.
  compare "analyse-$f-conllu" "$I" "$I" \
    '$B/tamil analyse $O --dict '"$DICT"' --format conllu "$IN" | awk -F"\t" '"'"'/^#/ || NF < 5 {print; next} {print $1 FS $2 FS $5}'"'"
  # Threads and the memo change nothing in the output.
  J="--jobs 4" compare "analyse-$f-jobs" "$I" "$I" '$B/tamil analyse $O $J --dict '"$DICT"' "$IN"'
  J="--memo 0" compare "analyse-$f-memo0" "$I" "$I" '$B/tamil analyse $O $J --dict '"$DICT"' "$IN"'
  J="--jobs 3" compare "unicode-$f-jobs" "$I.plain" "$I.plain" '$B/tamil unicode $J < "$IN" | md5sum'
  J="--jobs 3" compare "romanize-$f-jobs" "$I" "$I" '$B/tamil romanize $J < "$IN" | md5sum'
  compare "romanize-$f" "$I" "$I" '$B/tamil romanize < "$IN" | od -An -tx1 -v'
  compare "decode-$f" "$I" "$I" '$B/tamil decode < "$IN" | od -An -tx1 -v'
  # toscript is the display conversion: a lone z is refused there, as before.
  compare "toscript-$f" "$I" "$I" '$B/tamil toscript < "$IN" | od -An -tx1 -v'
  compare "decode-toscript-$f" "$I" "$I" '$B/tamil toscript < "$IN" | $B/tamil decode | od -An -tx1 -v'
  for v in plain:plain zh:z; do
    r=${v%:*} n=${v#*:}
    compare "unicode-$f-$n" "$I.$r" "$I.$n" '$B/tamil unicode < "$IN" | od -An -tx1 -v'
    compare "roundtrip-$f-$n" "$I.$r" "$I.$n" '$B/tamil unicode < "$IN" | $B/tamil romanize | od -An -tx1 -v'
    compare "scriptify-$f-$n" "$I.$r" "$I.$n" '$B/scriptify "$IN" $D/o; echo "exit $?"; od -An -tx1 -v $D/o'
    compare "typeset-$f-$n" "$I.$r" "$I.$n" '$B/typeset "$IN" $D/o; echo "exit $?"; od -An -tx1 -v $D/o'
  done
done
# A file large enough to be converted in pieces on several threads, with
# TeX specials, CR and bytes above 7F throughout.
for i in 1 2 3 4; do cat "$W/bytes.plain" "$W/text.plain"; done > "$W/big"
compare scriptify-big "$W/big" "$W/big" '$B/scriptify "$IN" $D/o; echo "exit $?"; md5sum < $D/o'
compare typeset-big "$W/big" "$W/big" '$B/typeset "$IN" $D/o; echo "exit $?"; md5sum < $D/o'
compare unicode-big "$W/big" "$W/big" '$B/tamil unicode "$IN" | md5sum'
compare unicode-big-stdin "$W/big" "$W/big" '$B/tamil unicode < "$IN" | md5sum'
# Failures: a missing input, a folder that cannot be written.
compare fail-scriptify /nonexistent /nonexistent '$B/scriptify "$IN" $D/o'
compare fail-typeset /nonexistent /nonexistent '$B/typeset "$IN" $D/o'
compare fail-scriptify-out "$W/text" "$W/text" '$B/scriptify "$IN" /nonexistent/o'
compare fail-analyse /nonexistent /nonexistent '$B/tamil analyse $O --dict '"$DICT"' "$IN"'

echo "differential check: $n_cmp comparisons; inputs: $(wc -l < "$W/text") text lines," \
  "$(wc -w < "$W/words") generated words, $(cat "$W/bytes" "$W/nul" | wc -l) byte lines"
[ $rc = 0 ] && echo "differential check: no difference"
exit $rc
