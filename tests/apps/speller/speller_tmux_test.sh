#!/usr/bin/env bash
# The real speller in a terminal (tmux, 80x25, C.UTF-8), in a scratch
# directory: a word list with two unknown words, one corrected and one
# taught to the dictionary with "d"; then a second run killed with SIGKILL
# right after its first answer must still have that answer in error.dat.
set -euo pipefail

speller=$(readlink -f "$1")
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset TMUX  # a private server, also when the tests run inside tmux
dir=$(mktemp -d "${TMPDIR:-/tmp}/speller-tmux-XXXXXX")
sock="speller-test-$$"
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  tmux -L "$sock" capture-pane -p -t speller 2>/dev/null >&2 || true
  exit 1
}

screen() { tmux -L "$sock" capture-pane -p -t speller; }

# Waits until the screen shows every one of the given texts.
wait_for() {
  for _ in $(seq 1 300); do
    local all=1 s
    s=$(screen 2>/dev/null || true)
    for t in "$@"; do
      grep -qF -- "$t" <<<"$s" || { all=0; break; }
    done
    [ "$all" = 1 ] && return 0
    sleep 0.1
  done
  fail "screen never showed: $*"
}

type_line() {
  tmux -L "$sock" send-keys -t speller -l -- "$1"
  tmux -L "$sock" send-keys -t speller Enter
}

press_space() { tmux -L "$sock" send-keys -t speller -l " "; }

start() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  rm -f "$dir/status" "$dir/pid"
  tmux -L "$sock" -f /dev/null new-session -d -s speller -x 80 -y 25 \
    "cd '$dir' && sh -c 'echo \$\$ > pid; exec \"$speller\"'; echo \"exit=\$?\" > status; sleep 60"
}

wait_status() {
  for _ in $(seq 1 300); do
    [ -s "$dir/status" ] && return 0
    sleep 0.1
  done
  fail "speller did not end"
}

printf 'word("kaN","noun","atu")\r\nword("maram","noun","atu")\r\n' > "$dir/words.dat"
printf 'k -> ka\n' > "$dir/tagtable.tam"
printf 'kaN\npaaku\nkaaTTai\nmaram\nkaaTu\nkaaTTil\n' > "$dir/list.dat"

# A folder without a dictionary gets a copy of the shipped one (beside the
# program: share/tamil), and the speller says so.
mkdir "$dir/empty"
if (cd "$dir/empty" && "$speller" </dev/null >out 2>err); then fail "ran without a terminal"; fi
shipped="$(dirname "$speller")/../share/tamil/words.dat"
cmp -s "$dir/empty/words.dat" "$shipped" || fail "the shipped words.dat was not copied"
grep -qF "copied the shipped dictionary" "$dir/empty/err" || fail "no message about the copy: $(cat "$dir/empty/err")"

# First run.
start
wait_for "Help Menu" "TAMIL SPELL CHECKER." "Press any key to continue."
press_space
wait_for "INPUT FILE.  Press q to quit." "Input file:>"
type_line list.dat
wait_for "paaku" "பாகு" "ட் is T, த் is t, ந் is nd, ஞ் is nj,ங் is ng, ஈ is ii" \
  "The above word is either misspelled"
type_line paakku
wait_for "kaaTTai" "காட்டை"
type_line d
wait_for "Updating dictionary." "The word is kaaTTai" "Write the root form of this word."
type_line kaaTu
wait_for "Choose the appropriate category for this word"
type_line noun
wait_for "Word: kaaTu, noun" "Choose the personal termination"
type_line atu
wait_for "The above word is either misspelled"
type_line ""
wait_status
grep -qx "exit=0" "$dir/status" || fail "exit status: $(cat "$dir/status")"

expected=$(printf 'paaku,paakku\r\nkaaTTai,kaaTTai\r\n' | od -c)
[ "$(od -c < "$dir/error.dat")" = "$expected" ] || fail "error.dat: $(od -c < "$dir/error.dat")"
last=$(tail -n 1 "$dir/words.dat" | od -c)
[ "$last" = "$(printf 'word("kaaTu","noun","atu")\r\n' | od -c)" ] || fail "words.dat ends: $last"
[ "$(wc -l < "$dir/words.dat")" = 3 ] || fail "words.dat has $(wc -l < "$dir/words.dat") lines"
# The closing text stays on the normal screen after the program ends.
wait_for "Done checking words.  Now you can enter the following commands:" \
  "You can also get help by running the program guide.exe"

# Second run, killed right after the first answer.
printf 'kuTTai\ncuTaa\n' > "$dir/list2.dat"
start
wait_for "Press any key to continue."
press_space
wait_for "Input file:>"
type_line list2.dat
wait_for "kuTTai" "The above word is either misspelled"
type_line kuTai
wait_for "cuTaa"
kill -KILL "$(cat "$dir/pid")"
wait_status
grep -qx "exit=137" "$dir/status" || fail "not killed: $(cat "$dir/status")"
expected=$(printf 'kuTTai,kuTai\r\n' | od -c)
[ "$(od -c < "$dir/error.dat")" = "$expected" ] || fail "error.dat after kill: $(od -c < "$dir/error.dat")"

echo "speller tmux test passed"
