#!/usr/bin/env bash
# Makes the study text of everyday Tamil from Debian's LibreOffice Tamil
# interface (libreoffice-l10n-ta): every translated message that holds Tamil
# letters, one line each, in DIR (default ../study beside the source tree):
#   libreoffice-ta.txt  all lines (Unicode Tamil)
#   dev.txt, held.txt   every fifth line held out for measuring, the rest
#                       for study
#   dev-roman.txt       dev.txt romanized
# The text is study material for finding missing roots and for measuring;
# none of it is copied into data/.
#     scripts/study_text.sh [DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/../study}"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
source "$root/scripts/packages.sh"
install_missing gettext python3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download libreoffice-l10n-ta >/dev/null 2>&1 ||
  { apt-get update -qq && apt-get download libreoffice-l10n-ta >/dev/null; })
dpkg -x "$work"/libreoffice-l10n-ta_*.deb "$work/x"
find "$work/x" -name '*.mo' -print0 | sort -z | xargs -0 -n1 msgunfmt > "$work/all.po"
python3 - "$work/all.po" "$dir/libreoffice-ta.txt" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8", errors="replace").read()
strings, current = [], None
for line in text.split("\n"):
    if line.startswith("msgstr"):
        current = [re.sub(r'^msgstr(\[\d+\])? "', "", line)[:-1]]
        strings.append(current)
    elif line.startswith('"') and current is not None:
        current.append(line[1:-1])
    else:
        current = None
lines = []
for parts in strings:
    s = "".join(parts).replace("\\n", "\n").replace('\\"', '"').replace("\\t", " ")
    for l in s.split("\n"):
        l = l.strip()
        if l and re.search("[\u0B80-\u0BFF]", l):
            lines.append(l)
open(sys.argv[2], "w", encoding="utf-8").write("\n".join(lines) + "\n")
PY
awk 'NR % 5 == 0' "$dir/libreoffice-ta.txt" > "$dir/held.txt"
awk 'NR % 5 != 0' "$dir/libreoffice-ta.txt" > "$dir/dev.txt"
tamil="${TAMIL:-$root/build/bin/tamil}"
if [ -x "$tamil" ]; then
  "$tamil" romanize < "$dir/dev.txt" > "$dir/dev-roman.txt"
else
  echo "study_text: build tamil first for dev-roman.txt ($tamil)" >&2
fi
wc -l "$dir"/*.txt
