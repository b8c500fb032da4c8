#!/usr/bin/env python3
"""Suggestion benchmark of tamil-spell, with aspell's Tamil list on the same slips.

Takes the Unicode Tamil words of a held-out text that tamil-spell accepts,
makes one slip of the kinds Tamil writers make in each (l/L/zh, n/N/nd,
r/R, short/long vowels and signs, a doubled consonant dropped or added, a
pulli missing or extra), keeps the slipped words tamil-spell flags, and
prints: how often the intended word is among the first five suggestions,
milliseconds per misspelled word, correct words checked per second, and
aspell-ta's top-five rate on the same slips.

    bench/spell_bench.py [HELD_TEXT]     (BUILD_DIR=build, SLIPS=1000, SEED=1)
"""
import os
import random
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.environ.get("BUILD_DIR", os.path.join(ROOT, "build"))
# The held-out study text that scripts/study_text.sh makes beside the checkout.
HELD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "..", "study", "held.txt")
SLIPS = int(os.environ.get("SLIPS", "1000"))
SEED = int(os.environ.get("SEED", "1"))

PULLI = "\u0bcd"
CONSONANTS = "கஙசஞடணதநபமயரலவழளறனஜஷஸஹ"
# Letters written for one another.
SWAPS = [set("லளழ"), set("னணந"), set("ரற")]
# Vowel signs and independent vowels, short <-> long ("" is the inherent a).
SIGN_PAIRS = [("", "\u0bbe"), ("\u0bbf", "\u0bc0"), ("\u0bc1", "\u0bc2"),
              ("\u0bc6", "\u0bc7"), ("\u0bca", "\u0bcb")]
VOWEL_PAIRS = [("அ", "ஆ"), ("இ", "ஈ"), ("உ", "ஊ"), ("எ", "ஏ"), ("ஒ", "ஓ")]
SIGNS = "\u0bbe\u0bbf\u0bc0\u0bc1\u0bc2\u0bc6\u0bc7\u0bc8\u0bca\u0bcb\u0bcc" + PULLI


def slips(w):
    """Every word one slip away from w."""
    out = set()
    for i, ch in enumerate(w):
        for group in SWAPS:
            if ch in group:
                for other in group - {ch}:
                    out.add(w[:i] + other + w[i + 1:])
        for a, b in VOWEL_PAIRS:
            if ch == a:
                out.add(w[:i] + b + w[i + 1:])
            if ch == b:
                out.add(w[:i] + a + w[i + 1:])
        if ch in CONSONANTS:
            nxt = w[i + 1] if i + 1 < len(w) else ""
            sign = nxt if nxt in SIGNS else ""
            rest = w[i + 1 + len(sign):]
            for a, b in SIGN_PAIRS:
                if sign == a and sign != PULLI:
                    out.add(w[:i + 1] + b + rest)
                if sign == b:
                    out.add(w[:i + 1] + a + rest)
            if sign == PULLI:
                out.add(w[:i + 1] + rest)                    # pulli missing
                if rest[:1] == ch:
                    out.add(w[:i] + rest)                    # doubled consonant written once
            elif sign == "":
                out.add(w[:i + 1] + PULLI + rest)            # pulli where none belongs
                if i > 0 and w[i - 1] != PULLI:
                    out.add(w[:i] + ch + PULLI + w[i:])      # a consonant doubled
    out.discard(w)
    return sorted(out)


def run(cmd, text):
    start = time.perf_counter()
    p = subprocess.run(cmd, input=text.encode(), stdout=subprocess.PIPE, check=True)
    return p.stdout.decode(errors="replace"), time.perf_counter() - start


def replies(output):
    """Per checked line: None for correct, else the suggestion list."""
    out = []
    for line in output.split("\n")[1:]:
        if line.startswith("&"):
            out.append([s.strip() for s in line.split(":", 1)[1].split(",")])
        elif line.startswith("#"):
            out.append([])
        elif line.startswith("*"):
            out.append(None)
    return out


def main():
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release"],
                   stdout=subprocess.DEVNULL, check=True)
    subprocess.run(["cmake", "--build", BUILD, "-j8", "--target", "tamil-spell"],
                   stdout=subprocess.DEVNULL, check=True)
    import tempfile
    spell = [os.path.join(BUILD, "bin", "tamil-spell"), "-p",
             os.path.join(tempfile.mkdtemp(), "personal.dic")]

    text = open(HELD, encoding="utf-8", errors="replace").read()
    words = list(dict.fromkeys(re.findall("[\u0b80-\u0bff]+", text)))
    flagged_held, _ = run(spell + ["-l"], "\n".join(words) + "\n")
    wrong = set(flagged_held.split("\n"))
    correct = [w for w in words if w not in wrong]

    rng = random.Random(SEED)
    rng.shuffle(correct)
    cases = []
    for w in correct:
        options = slips(w)
        if options:
            cases.append((w, rng.choice(options)))
        if len(cases) >= SLIPS:
            break

    lines = "".join("^" + slip + "\n" for _, slip in cases)
    out, seconds = run(spell + ["-a"], lines)
    _, startup = run(spell + ["-a"], "")
    got = replies(out)
    assert len(got) == len(cases), (len(got), len(cases))
    flagged = [(w, s) for (w, _), s in zip(cases, got) if s is not None]
    top5 = sum(1 for w, s in flagged if w in s[:5])
    print(f"held-out words accepted: {len(correct)} of {len(words)} distinct ({HELD})")
    print(f"slips made: {len(cases)}; flagged: {len(flagged)} "
          f"(the rest are other correct words)")
    print(f"tamil-spell: intended word in the first five for {top5}/{len(flagged)} "
          f"= {100.0 * top5 / max(1, len(flagged)):.1f} % of flagged slips")
    print(f"tamil-spell: {1000.0 * max(0.0, seconds - startup) / max(1, len(flagged)):.2f} ms per "
          f"misspelled word (start-up {1000 * startup:.0f} ms left out)")

    # Correct words checked per second: the accepted words over and over.
    reps = max(1, 1_000_000 // max(1, len(correct)))
    stream = ("\n".join(correct) + "\n") * reps
    _, t = run(spell + ["-l"], stream)
    n = len(correct) * reps
    print(f"tamil-spell: {n / max(1e-9, t - startup):,.0f} correct words/s checked ({n} words)")

    if shutil.which("aspell") and subprocess.run(["aspell", "dump", "dicts"], stdout=subprocess.PIPE,
                                                 text=True).stdout.split().count("ta"):
        out, _ = run(["aspell", "-l", "ta", "-a"], lines)
        got = replies(out)
        flagged_a = [(w, s) for (w, _), s in zip(cases, got) if s is not None]
        hits = sum(1 for (w, _), s in zip(cases, got) if s is not None and w in s[:5])
        # On the slips tamil-spell flagged, as above.
        ours = {slip for (w, slip), s in zip(cases, replies(run(spell + ["-a"], lines)[0])) if s is not None}
        same = [(w, s) for (w, slip), s in zip(cases, got) if slip in ours and s is not None]
        hits_same = sum(1 for w, s in same if w in s[:5])
        print(f"aspell-ta: intended word in the first five for {hits}/{len(flagged_a)} "
              f"= {100.0 * hits / max(1, len(flagged_a)):.1f} % of the slips it flags; "
              f"{100.0 * hits_same / max(1, len(ours)):.1f} % of the slips tamil-spell flags")
    else:
        print("aspell-ta: not installed (apt-get install aspell-ta)")


if __name__ == "__main__":
    main()
