#!/usr/bin/env bash
# The real speller in a terminal (tmux, 80x25, C.UTF-8), in a scratch
# directory: a word list with two unknown words, one corrected and one
# taught to the dictionary with "d"; then a second run killed with SIGKILL
# right after its first answer must still have that answer in error.dat.
set -euo pipefail

speller=$(readlink -f "$1")
. "$(dirname "$0")/../../support/tmux.sh"
tmux_setup speller
dir=$scratch

press_space() { tmux_keys -l " "; }

start() {
  rm -f "$dir/status" "$dir/pid"
  tmux_start "cd '$dir' && sh -c 'echo \$\$ > pid; exec \"$speller\"'; echo \"exit=\$?\" > status; sleep 60"
}

printf 'word("kaN","noun","atu")\r\nword("maram","noun","atu")\r\n' > "$dir/words.dat"
printf 'k -> ka\n' > "$dir/tagtable.tam"
printf 'kaN\npaaku\nkaaTTai\nmaram\nkaaTu\nkaaTTil\n' > "$dir/list.dat"

# A folder without a dictionary gets a copy of the shipped one (beside the
# program: share/tamil), and the speller says so.
mkdir "$dir/empty"
if (cd "$dir/empty" && "$speller" </dev/null >out 2>err); then tmux_fail "ran without a terminal"; fi
shipped="$(dirname "$speller")/../share/tamil/words.dat"
cmp -s "$dir/empty/words.dat" "$shipped" || tmux_fail "the shipped words.dat was not copied"
grep -qF "copied the shipped dictionary" "$dir/empty/err" || tmux_fail "no message about the copy: $(cat "$dir/empty/err")"

# First run.
start
tmux_wait_for "Help Menu" "TAMIL SPELL CHECKER." "Press any key to continue."
press_space
tmux_wait_for "INPUT FILE.  Press q to quit." "Input file:>"
tmux_type list.dat
tmux_wait_for "paaku" "பாகு" "ட் is T, த் is t, ந் is nd, ஞ் is nj,ங் is ng, ஈ is ii" \
  "The above word is either misspelled"
tmux_type paakku
tmux_wait_for "kaaTTai" "காட்டை"
tmux_type d
tmux_wait_for "Updating dictionary." "The word is kaaTTai" "Write the root form of this word."
tmux_type kaaTu
tmux_wait_for "Choose the appropriate category for this word"
tmux_type noun
tmux_wait_for "Word: kaaTu, noun" "Choose the personal termination"
tmux_type atu
tmux_wait_for "The above word is either misspelled"
tmux_type ""
tmux_wait_file "$dir/status"
grep -qx "exit=0" "$dir/status" || tmux_fail "exit status: $(cat "$dir/status")"

expected=$(printf 'paaku,paakku\r\nkaaTTai,kaaTTai\r\n' | od -c)
[ "$(od -c < "$dir/error.dat")" = "$expected" ] || tmux_fail "error.dat: $(od -c < "$dir/error.dat")"
last=$(tail -n 1 "$dir/words.dat" | od -c)
[ "$last" = "$(printf 'word("kaaTu","noun","atu")\r\n' | od -c)" ] || tmux_fail "words.dat ends: $last"
[ "$(wc -l < "$dir/words.dat")" = 3 ] || tmux_fail "words.dat has $(wc -l < "$dir/words.dat") lines"
# The closing text stays on the normal screen after the program ends.
tmux_wait_for "Done checking words.  Now you can enter the following commands:" \
  "You can also get help by running the program guide.exe"

# Second run, killed right after the first answer.
printf 'kuTTai\ncuTaa\n' > "$dir/list2.dat"
start
tmux_wait_for "Press any key to continue."
press_space
tmux_wait_for "Input file:>"
tmux_type list2.dat
tmux_wait_for "kuTTai" "The above word is either misspelled"
tmux_type kuTai
tmux_wait_for "cuTaa"
kill -KILL "$(cat "$dir/pid")"
tmux_wait_file "$dir/status"
grep -qx "exit=137" "$dir/status" || tmux_fail "not killed: $(cat "$dir/status")"
expected=$(printf 'kuTTai,kuTai\r\n' | od -c)
[ "$(od -c < "$dir/error.dat")" = "$expected" ] || tmux_fail "error.dat after kill: $(od -c < "$dir/error.dat")"

echo "speller tmux test passed"
