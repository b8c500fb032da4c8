#!/usr/bin/env bash
# Emacs (emacs-nox, batch mode) with tamil-spell as its ispell program:
# flyspell-buffer over Tamil and romanized text marks exactly the
# misspelled words. Skipped (77) when Emacs is not installed.
#     emacs_test.sh TAMIL_SPELL WORDS_DAT
set -uo pipefail
command -v emacs >/dev/null || { echo "emacs not installed: skipped"; exit 77; }
spell=$(realpath "$1")
dict=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The wrapper fixes the dictionary and the personal dictionary; Emacs
# passes its own flags, which tamil-spell ignores.
cat > "$work/spell" <<SH
#!/bin/sh
exec "$spell" --dict "$dict" -p "$work/personal.dic" "\$@"
SH
chmod +x "$work/spell"

cat > "$work/text.txt" <<'TXT'
அவன் நேற்று வந்தான். அவள் பாடம் படித்தாள்.
அவன் வந்தாந் avan vandtaaN, Hello 1998.
TXT

cat > "$work/check.el" <<'EL'
(require 'ispell)
(require 'flyspell)
(setq ispell-program-name (car command-line-args-left))
(setq ispell-local-dictionary-alist
      '(("tamil" "[[:alpha:]]" "[^[:alpha:]]" "" nil nil nil utf-8)))
(setq ispell-dictionary "tamil")
(setq flyspell-issue-message-flag nil)
(with-temp-buffer
  (insert-file-contents (cadr command-line-args-left))
  (text-mode)
  (flyspell-mode 1)
  (flyspell-buffer)
  (let (marked)
    (dolist (o (overlays-in (point-min) (point-max)))
      (when (flyspell-overlay-p o)
        (push (cons (overlay-start o) (buffer-substring-no-properties (overlay-start o) (overlay-end o)))
              marked)))
    (dolist (m (sort marked (lambda (a b) (< (car a) (car b)))))
      (princ (format "%s\n" (cdr m))))))
(setq command-line-args-left nil)
EL

got=$(cd "$work" && LC_ALL=C.UTF-8 timeout 60 emacs --batch -Q -l "$work/check.el" "$work/spell" "$work/text.txt" 2>"$work/err")
expected=$'வந்தாந்\nvandtaaN'
if [ "$got" != "$expected" ]; then
  echo "FAIL: marked words:"
  echo "$got"
  echo "expected:"
  echo "$expected"
  cat "$work/err"
  exit 1
fi
echo "ok: Emacs marks exactly the misspelled words"
