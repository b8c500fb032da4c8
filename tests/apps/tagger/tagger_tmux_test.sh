#!/usr/bin/env bash
# Drives the real tagger in a tmux terminal of 80x25 in a UTF-8 locale, in a
# scratch copy of data/: types a word, checks the screen, tags a small file
# with "f", quits with "q" and checks the two output files.
#     tagger_tmux_test.sh TAGGER DATA_DIR
set -euo pipefail
tagger=$1
data=$2
work=$(mktemp -d)
sock="tagger_test_$$"
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  tmux -L "$sock" capture-pane -p -t t >&2 2>/dev/null || true
  exit 1
}

export LC_ALL=C.UTF-8
cp "$data"/words.dat "$data"/tag.dat "$data"/tagtable.tam "$data"/examples.dat "$work"/
printf 'colliviTTeen\nzzzz\ncolliviTTeen\n' >"$work/in.txt"

screen() { tmux -L "$sock" capture-pane -p -t t; }
# Waits until the screen shows the fixed text $1.
wait_for() {
  for _ in $(seq 100); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "the screen never showed: $1"
}
keys() { tmux -L "$sock" send-keys -t t "$@"; }

tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 25 \
  "cd '$work' && TERM=screen-256color LC_ALL=C.UTF-8 '$tagger'; echo \$? >'$work/status'; sleep 60"

wait_for "Press any key to continue."
wait_for "Help Menu"
# PC attributes as colours: frames 0x6A bright green on brown, text 0x1B
# bright cyan on blue, the help frame 0x7C bright red on light grey.
colours=$(tmux -L "$sock" capture-pane -e -p -t t)
grep -qF $'\e[92m\e[43m\u250c' <<<"$colours" || fail "frame colours of 0x6A"
grep -qF $'\e[96m\e[44m ' <<<"$colours" || fail "window colours of 0x1B"
grep -qF $'\e[91m\e[47m\u250c' <<<"$colours" || fail "frame colours of 0x7C"
keys x
wait_for "Enter a Tamil word or sentence: Ex. vandta, colliviTTeen, paTittup paarungkaL"

keys colliviTTeen Enter
wait_for "சொல்லிவிட்டேன்"
expected=$(grep -a -A2 $'^colliviTTeen\r$' "$work/examples.dat" | sed -n 3p | tr -d '\r')
[ -n "$expected" ] || fail "examples.dat has no analysis of colliviTTeen"
shot=$(screen)
# Window 1: the line on its row 1 (screen row 2), the record form on row 3.
[ "$(sed -n 3p <<<"$shot")" = "│colliviTTeen$(printf '%66s' '')│" ] || fail "window 1 row 1"
sed -n 5p <<<"$shot" | grep -qF -- "│$expected" || fail "window 1 record form: $expected"
# Window 2: Tamil letters on row 1 (screen row 11) and in the list on row 3.
sed -n 11p <<<"$shot" | grep -qF "│சொல்லிவிட்டேன் " || fail "window 2 row 1"
sed -n 13p <<<"$shot" | grep -qF '"சொல்' || fail "window 2 record form"
# Frames intact: every row is 80 columns wide and ends in a frame piece.
while IFS= read -r line; do
  [ "$(printf '%s' "$line" | wc -L)" -eq 80 ] || fail "row not 80 columns wide: $line"
  case "$line" in *│ | *┐ | *┘) ;; *) fail "row does not end in the frame: $line" ;; esac
done <<<"$shot"

# Tamil typed in Unicode is echoed in Tamil letters and analysed romanized.
keys -l 'கண் சொல்லிவிட்டேன்'
wait_for "│கண் சொல்லிவிட்டேன் "
keys BSpace BSpace Enter
wait_for "│kaN colliviTTee "
shot=$(screen)
sed -n 11p <<<"$shot" | grep -qF "│கண் சொல்லிவிட்டே " || fail "window 2 row 1 after Tamil input"
while IFS= read -r line; do
  [ "$(printf '%s' "$line" | wc -L)" -eq 80 ] || fail "row not 80 columns wide: $line"
done <<<"$shot"

# A terminal made too small shows a message; what is typed meanwhile is
# kept and analysed once the terminal is large enough again.
tmux -L "$sock" resize-window -t t -x 60 -y 20
wait_for "This program needs a terminal of at least 80 columns"
keys kaN Enter
sleep 0.3
tmux -L "$sock" resize-window -t t -x 80 -y 25
wait_for '[["nom","kaN"]]'
[ "$(screen | sed -n 3p)" = "│kaN$(printf '%75s' '')│" ] || fail "the line typed while too small"

keys f Enter
wait_for "Enter the name of your input file now. q will return to main window."
keys in.txt Enter
wait_for "Enter the name of output file to store words with tags."
keys out.txt Enter
wait_for "Enter another filename to store problematic words."
keys prob.txt Enter
wait_for "Type h and <RETURN> to see help window and q <RETURN> to quit."
keys q Enter
for _ in $(seq 50); do [ -s "$work/status" ] && break; sleep 0.1; done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "tagger did not end with status 0 after q"

[ "$(grep -c '^wd("colliviTTeen",\[\[' "$work/out.txt")" -eq 2 ] || fail "tagged file: $(cat -A "$work/out.txt")"
[ "$(wc -l <"$work/out.txt")" -eq 2 ] || fail "tagged file has other lines"
[ "$(cat "$work/prob.txt")" = $'zzzz\r' ] || fail "problem file: $(cat -A "$work/prob.txt")"
grep -q $'\r$' "$work/out.txt" || fail "tagged lines must end with CR LF"
# SIGTERM while waiting at the prompt: the terminal is restored and the
# program ends with 128 + 15.
tmux -L "$sock" new-window -t t \
  "cd '$work' && bash -c 'TERM=screen-256color \"$tagger\" <&0 & echo \$! >pid2; wait \$!; echo \$? >status2'; sleep 60"
wait_for "Press any key to continue."
kill -TERM "$(cat "$work/pid2")"
for _ in $(seq 50); do [ -s "$work/status2" ] && break; sleep 0.1; done
[ "$(cat "$work/status2" 2>/dev/null)" = 143 ] || fail "status after SIGTERM: $(cat "$work/status2" 2>/dev/null)"
sleep 0.2
! screen | grep -qF "Help Menu" || fail "the terminal was not restored after SIGTERM"

# A terminal that cannot place the cursor gets a message, not a broken screen.
tmux -L "$sock" kill-window -t t:1 2>/dev/null || true
tmux -L "$sock" new-window -t t \
  "cd '$work' && TERM=dumb '$tagger'; echo \$? >status3; sleep 60"
wait_for 'tagger: The terminal type "dumb" cannot place the cursor'
for _ in $(seq 50); do [ -s "$work/status3" ] && break; sleep 0.1; done
[ "$(cat "$work/status3" 2>/dev/null)" = 1 ] || fail "status on a dumb terminal"

# Without a UTF-8 locale in the environment (LANG unset) the screen is
# still drawn in UTF-8: frames and Tamil letters, no byte escapes.
tmux -L "$sock" kill-window -t t:1 2>/dev/null || true
tmux -L "$sock" new-window -t t \
  "cd '$work' && env -u LANG -u LC_ALL -u LC_CTYPE TERM=screen-256color '$tagger'; sleep 60"
wait_for "Press any key to continue."
shot=$(screen)
grep -qF "┌─>sh ழ் > " <<<"$shot" || fail "frame or legend not in UTF-8 without a UTF-8 locale"
! grep -qF "~" <<<"$shot" || fail "byte escapes on the screen without a UTF-8 locale"
keys q

echo "tagger tmux test passed"
