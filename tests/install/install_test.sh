#!/usr/bin/env bash
# Installs the build into a scratch prefix and uses it as a user would: every
# installed program answers --help and --version (and refuses an unknown
# option), has a manual page, every manual page is clean
# for `man --warnings`, no path of the build or source tree is compiled into
# a program, the tagger starts in an empty folder on the shipped data, and
# the speller copies the shipped dictionary into an empty folder.
#     install_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
prefix=$(mktemp -d)
sock="install_test_$$"
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  tmux -L "${sock}_speller" kill-server 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix/usr" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
bin=$prefix/usr/bin
share=$prefix/usr/share

for f in words.dat tag.dat tagtable.tam examples.dat vondrel.tex; do
  [ -f "$share/tamil/$f" ] && [ ! -L "$share/tamil/$f" ] || fail "share/tamil/$f not installed as a file"
done
for p in tamil tagger speller scriptify typeset build_dictionary corpus_report; do
  [ -x "$bin/$p" ] || fail "bin/$p not installed"
done

empty=$prefix/empty
mkdir -p "$empty"
cd "$empty" || exit 1
for p in "$bin"/*; do
  name=$(basename "$p")
  "$p" --help >out 2>err </dev/null; st=$?
  { [ $st = 0 ] && [ -s out ] && [ ! -s err ]; } || fail "$name --help: status $st, stderr: $(head -c 200 err)"
  "$p" --version >out 2>err </dev/null; st=$?
  { [ $st = 0 ] && grep -q "$name" out; } || fail "$name --version: status $st, stdout: $(head -c 200 out)"
  "$p" --no-such-option >out 2>err </dev/null; st=$?
  { [ $st = 2 ] && [ -s err ]; } || fail "$name --no-such-option: status $st (want 2 and a message)"
  [ -f "$share/man/man1/$name.1" ] || fail "no manual page for $name"
  for dir in "$build" "$source_dir"; do
    if grep -qaF -- "$dir/" "$p"; then fail "$name has the path $dir compiled in"; fi
  done
done
rm -f out err

export LC_ALL=C.UTF-8
for page in "$share"/man/man1/*.1; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "NAME" || fail "$(basename "$page") shows no page"
done

# The installed analyser finds the shipped dictionary from an empty folder.
got=$(printf 'kaN\n' | "$bin/tamil" analyse 2>&1)
[ "$got" = '[["nom","kaN"]]' ] || fail "tamil analyse in an empty folder: $got"

screen() { tmux -L "$sock" capture-pane -p -t t 2>/dev/null; }
wait_for() {
  for _ in $(seq 100); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
# The tagger in an empty folder: the help window, then an analysis on the
# shipped dictionary; nothing is written into the folder.
tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 25 \
  "cd '$empty' && TERM=screen-256color '$bin/tagger'; echo \$? >'$prefix/status'; sleep 60"
if wait_for "Press any key to continue."; then
  tmux -L "$sock" send-keys -t t x
  wait_for "Enter a Tamil word or sentence" || fail "tagger: no prompt"
  tmux -L "$sock" send-keys -t t kaN Enter
  wait_for '["nom","kaN"]' || fail "tagger: no analysis on the shipped dictionary"
  tmux -L "$sock" send-keys -t t q Enter
  for _ in $(seq 50); do [ -f "$prefix/status" ] && break; sleep 0.1; done
  [ "$(cat "$prefix/status" 2>/dev/null)" = 0 ] || fail "tagger did not end with status 0"
else
  fail "installed tagger did not start in an empty folder: $(screen)"
fi
[ -z "$(ls -A "$empty")" ] || fail "the tagger wrote into the folder: $(ls -A "$empty")"
tmux -L "$sock" kill-server 2>/dev/null

# The speller in an empty folder copies the shipped words.dat there first.
rm -f "$prefix/status"
sock="${sock}_speller"
tmux -L "$sock" -f /dev/null new-session -d -s t -x 80 -y 25 \
  "cd '$empty' && TERM=screen-256color '$bin/speller' 2>'$prefix/speller.err'; echo \$? >'$prefix/status'; sleep 60"
for _ in $(seq 50); do [ -f "$empty/words.dat" ] && break; sleep 0.1; done
tmux -L "$sock" kill-server 2>/dev/null
cmp -s "$empty/words.dat" "$share/tamil/words.dat" || fail "speller: words.dat not copied into the empty folder"
cmp -s "$share/tamil/words.dat" "$source_dir/data/words.dat" || fail "speller changed the installed words.dat"

if [ $failures -gt 0 ]; then echo "$failures failures"; exit 1; fi
echo "install test: all checks passed"
