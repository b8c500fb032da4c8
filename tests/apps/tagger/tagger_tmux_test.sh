#!/usr/bin/env bash
# Drives the real tagger in a tmux terminal of 80x25 in a UTF-8 locale, in a
# scratch copy of data/: types a word, checks the screen, tags a small file
# with "f", quits with "q" and checks the two output files.
#     tagger_tmux_test.sh TAGGER DATA_DIR
set -euo pipefail
tagger=$1
data=$2
. "$(dirname "$0")/../../support/tmux.sh"
tmux_setup tagger
work=$scratch
cp "$data"/words.dat "$data"/tag.dat "$data"/tagtable.tam "$data"/examples.dat "$work"/
printf 'colliviTTeen\nzzzz\ncolliviTTeen\n' >"$work/in.txt"

tmux_start \
  "cd '$work' && TERM=screen-256color LC_ALL=C.UTF-8 '$tagger'; echo \$? >'$work/status'; sleep 60"

tmux_wait_for "Press any key to continue."
tmux_wait_for "Help Menu"
# PC attributes as colours: frames 0x6A bright green on brown, text 0x1B
# bright cyan on blue, the help frame 0x7C bright red on light grey.
colours=$(tmux_screen -e)
grep -qF $'\e[92m\e[43m\u250c' <<<"$colours" || tmux_fail "frame colours of 0x6A"
grep -qF $'\e[96m\e[44m ' <<<"$colours" || tmux_fail "window colours of 0x1B"
grep -qF $'\e[91m\e[47m\u250c' <<<"$colours" || tmux_fail "frame colours of 0x7C"
tmux_keys x
tmux_wait_for "Enter a Tamil word or sentence: Ex. vandta, colliviTTeen, paTittup paarungkaL"

tmux_keys colliviTTeen Enter
tmux_wait_for "சொல்லிவிட்டேன்"
expected=$(grep -a -A2 $'^colliviTTeen\r$' "$work/examples.dat" | sed -n 3p | tr -d '\r')
[ -n "$expected" ] || tmux_fail "examples.dat has no analysis of colliviTTeen"
shot=$(tmux_screen)
# Window 1: the line on its row 1 (screen row 2), the record form on row 3.
[ "$(sed -n 3p <<<"$shot")" = "│colliviTTeen$(printf '%66s' '')│" ] || tmux_fail "window 1 row 1"
sed -n 5p <<<"$shot" | grep -qF -- "│$expected" || tmux_fail "window 1 record form: $expected"
# Window 2: Tamil letters on row 1 (screen row 11) and in the list on row 3.
sed -n 11p <<<"$shot" | grep -qF "│சொல்லிவிட்டேன் " || tmux_fail "window 2 row 1"
sed -n 13p <<<"$shot" | grep -qF '"சொல்' || tmux_fail "window 2 record form"
# Frames intact: every row is 80 columns wide and ends in a frame piece.
while IFS= read -r line; do
  [ "$(printf '%s' "$line" | wc -L)" -eq 80 ] || tmux_fail "row not 80 columns wide: $line"
  case "$line" in *│ | *┐ | *┘) ;; *) tmux_fail "row does not end in the frame: $line" ;; esac
done <<<"$shot"

# Tamil typed in Unicode is echoed in Tamil letters and analysed romanized.
tmux_keys -l 'கண் சொல்லிவிட்டேன்'
tmux_wait_for "│கண் சொல்லிவிட்டேன் "
tmux_keys BSpace BSpace Enter
tmux_wait_for "│kaN colliviTTee "
shot=$(tmux_screen)
sed -n 11p <<<"$shot" | grep -qF "│கண் சொல்லிவிட்டே " || tmux_fail "window 2 row 1 after Tamil input"
while IFS= read -r line; do
  [ "$(printf '%s' "$line" | wc -L)" -eq 80 ] || tmux_fail "row not 80 columns wide: $line"
done <<<"$shot"

# A terminal made too small shows a message; what is typed meanwhile is
# kept and analysed once the terminal is large enough again.
tmux_run resize-window -t t -x 60 -y 20
tmux_wait_for "This program needs a terminal of at least 80 columns"
tmux_keys kaN Enter
sleep 0.3
tmux_run resize-window -t t -x 80 -y 25
tmux_wait_for '[["nom","kaN"]]'
[ "$(tmux_screen | sed -n 3p)" = "│kaN$(printf '%75s' '')│" ] || tmux_fail "the line typed while too small"

tmux_keys f Enter
tmux_wait_for "Enter the name of your input file now. q will return to main window."
tmux_keys in.txt Enter
tmux_wait_for "Enter the name of output file to store words with tags."
tmux_keys out.txt Enter
tmux_wait_for "Enter another filename to store problematic words."
tmux_keys prob.txt Enter
tmux_wait_for "Type h and <RETURN> to see help window and q <RETURN> to quit."
tmux_keys q Enter
tmux_wait_file "$work/status"
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || tmux_fail "tagger did not end with status 0 after q"

[ "$(grep -c '^wd("colliviTTeen",\[\[' "$work/out.txt")" -eq 2 ] || tmux_fail "tagged file: $(cat -A "$work/out.txt")"
[ "$(wc -l <"$work/out.txt")" -eq 2 ] || tmux_fail "tagged file has other lines"
[ "$(cat "$work/prob.txt")" = $'zzzz\r' ] || tmux_fail "problem file: $(cat -A "$work/prob.txt")"
grep -q $'\r$' "$work/out.txt" || tmux_fail "tagged lines must end with CR LF"
# SIGTERM while waiting at the prompt: the terminal is restored and the
# program ends with 128 + 15.
tmux_run new-window -t t \
  "cd '$work' && bash -c 'TERM=screen-256color \"$tagger\" <&0 & echo \$! >pid2; wait \$!; echo \$? >status2'; sleep 60"
tmux_wait_for "Press any key to continue."
kill -TERM "$(cat "$work/pid2")"
tmux_wait_file "$work/status2"
[ "$(cat "$work/status2" 2>/dev/null)" = 143 ] || tmux_fail "status after SIGTERM: $(cat "$work/status2" 2>/dev/null)"
sleep 0.2
! tmux_screen | grep -qF "Help Menu" || tmux_fail "the terminal was not restored after SIGTERM"

# A terminal that cannot place the cursor gets a message, not a broken screen.
tmux_run kill-window -t t:1 2>/dev/null || true
tmux_run new-window -t t \
  "cd '$work' && TERM=dumb '$tagger'; echo \$? >status3; sleep 60"
tmux_wait_for 'tagger: The terminal type "dumb" cannot place the cursor'
tmux_wait_file "$work/status3"
[ "$(cat "$work/status3" 2>/dev/null)" = 1 ] || tmux_fail "status on a dumb terminal"

# Without a UTF-8 locale in the environment (LANG unset) the screen is
# still drawn in UTF-8: frames and Tamil letters, no byte escapes.
tmux_run kill-window -t t:1 2>/dev/null || true
tmux_run new-window -t t \
  "cd '$work' && env -u LANG -u LC_ALL -u LC_CTYPE TERM=screen-256color '$tagger'; sleep 60"
tmux_wait_for "Press any key to continue."
shot=$(tmux_screen)
grep -qF "┌─>sh ழ் > " <<<"$shot" || tmux_fail "frame or legend not in UTF-8 without a UTF-8 locale"
! grep -qF "~" <<<"$shot" || tmux_fail "byte escapes on the screen without a UTF-8 locale"
tmux_keys q

echo "tagger tmux test passed"
