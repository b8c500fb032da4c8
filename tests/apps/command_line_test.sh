#!/usr/bin/env bash
# The command lines of the programs that take no options: --help shows the
# usage on standard output and succeeds; an argument they do not take is a
# usage error that never reaches a file or the terminal.
# Usage: command_line_test.sh BIN_DIR
set -u
bin=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"  # no words.dat here: an accepted run would fail on it
failures=0
# program|arguments|expected status|"usage" when stdout holds the usage
while IFS='|' read -r program args status out; do
  [ -z "$program" ] && continue
  # shellcheck disable=SC2086
  "$bin/$program" $args >stdout 2>stderr </dev/null
  got=$?
  ok=yes
  [ "$got" = "$status" ] || ok=no
  if [ "$out" = usage ]; then
    [ "$(head -c 7 stdout)" = "usage: " ] && grep -q "^usage: $program" stdout || ok=no
  else
    [ -s stdout ] && ok=no
    grep -q "^usage: $program" stderr || ok=no
  fi
  [ -z "$(ls -A | grep -v '^std\(out\|err\)$')" ] || ok=no  # no file made
  if [ "$ok" = no ]; then
    echo "FAIL: $program $args: status $got (want $status)"
    echo "  stdout: $(head -c 300 stdout)"
    echo "  stderr: $(cat stderr)"
    echo "  files: $(ls -A)"
    failures=$((failures + 1))
  fi
  find . -mindepth 1 ! -name stdout ! -name stderr -exec rm -rf {} +
done <<'CASES'
tagger|--help|0|usage
tagger|-h|2|
tagger|words.dat|2|
tagger|--help x|2|
tagger|--rules|2|
tagger|--rules new|2|
tagger|--rules original x|2|
speller|--help|0|usage
speller|list.txt|2|
speller|--version|2|
speller|--help x|2|
speller|--rules=bogus|2|
speller|--rules extended words.dat|2|
make_vondrel|--help|0|usage
make_vondrel|-x|2|
make_vondrel|a b|2|
make_tagger_data|--help|0|usage
make_tagger_data|-x|2|
make_tagger_data||2|
CASES
[ "$failures" -eq 0 ] && echo "all command line cases pass"
exit "$failures"
