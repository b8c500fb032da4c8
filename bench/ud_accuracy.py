#!/usr/bin/env python3
"""UPOS, exact FEATS and LEMMA accuracy of the UD view on a treebank given
its gold tokens: the words of a romanized treebank TSV (columns sent_id,
token_id, form, lemma, upos, feats, mwt, form_ta, lemma_ta) are written as
tokenised CoNLL-U, tagged by `tamil analyse --input conllu`, and compared
word by word (multiword tokens by their parts, punctuation included).

    bench/ud_accuracy.py [--tamil BIN] [--dict FILE] [--script roman|tamil]
                         [--confusions N] [TSV]
"""
import argparse
import collections
import os
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ap = argparse.ArgumentParser()
ap.add_argument("--tamil", default=os.path.join(root, "build", "bin", "tamil"))
ap.add_argument("--dict", default=os.path.join(root, "data", "words.dat"))
ap.add_argument("--script", default="roman", choices=["roman", "tamil"])
ap.add_argument("--confusions", type=int, default=10)
ap.add_argument("--write-input", help="write the tokenised input here too")
ap.add_argument("tsv", nargs="?",
                default=os.path.join(os.environ.get("SHARED_DIR", os.path.join(root, "..", "shared")),
                                     "corpus", "ttb-train.tsv"))
args = ap.parse_args()

form_col, lemma_col = (2, 3) if args.script == "roman" else (7, 8)
sentences = collections.OrderedDict()
with open(args.tsv, encoding="utf-8") as f:
    next(f)
    for line in f:
        r = line.rstrip("\n").split("\t")
        sentences.setdefault(r[0], []).append(r)

lines, gold = [], []
for sid, rows in sentences.items():
    lines.append("# sent_id = " + sid)
    for r in rows:
        if r[6] == "whole":
            lines.append("\t".join([r[1], r[form_col]] + ["_"] * 8))
        else:
            lines.append("\t".join([r[1], r[form_col]] + ["_"] * 8))
            gold.append((r[lemma_col], r[4], r[5] or "_"))
    lines.append("")
text = "\n".join(lines) + "\n"
if args.write_input:
    with open(args.write_input, "w", encoding="utf-8") as f:
        f.write(text)
out = subprocess.run([args.tamil, "analyse", "--dict", args.dict, "--input", "conllu",
                      "--script", args.script],
                     input=text.encode(), capture_output=True, check=True).stdout.decode()
pred = []
for line in out.split("\n"):
    f = line.split("\t")
    if len(f) == 10 and f[0].isdigit():
        pred.append((f[2], f[3], f[5]))
assert len(pred) == len(gold), (len(pred), len(gold))

n = len(gold)
upos = sum(p[1] == g[1] for p, g in zip(pred, gold))
feats = sum(p[2] == g[2] for p, g in zip(pred, gold))
lemma = sum(p[0] == g[0] for p, g in zip(pred, gold))
print(f"words {n}  UPOS {100 * upos / n:.1f} %  FEATS {100 * feats / n:.1f} %  "
      f"LEMMA {100 * lemma / n:.1f} %")
if args.confusions:
    c = collections.Counter((g[1], p[1]) for p, g in zip(pred, gold) if p[1] != g[1])
    print("commonest UPOS confusions (gold -> ours):")
    for (g, p), k in c.most_common(args.confusions):
        print(f"  {k:5d}  {g} -> {p}")
