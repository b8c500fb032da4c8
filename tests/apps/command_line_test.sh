#!/usr/bin/env bash
# The command lines of the interactive programs: both take no arguments;
# --help shows the usage and succeeds, anything else is a usage error that
# never reaches the dictionary or the terminal.
# Usage: command_line_test.sh TAGGER SPELLER
set -u
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"  # no words.dat here: an accepted run would fail on it
failures=0
# program, arguments, expected status, expected stdout ("" for none), stderr
# must hold the usage (yes/no)
while IFS='|' read -r program args status out usage_on_err; do
  [ -z "$program" ] && continue
  bin=$1
  [ "$program" = speller ] && bin=$2
  # shellcheck disable=SC2086
  "$bin" $args >stdout 2>stderr </dev/null
  got=$?
  want_out=""
  [ "$out" = usage ] && want_out="usage: $program (no arguments; run it in the directory that holds words.dat)"
  if [ "$got" != "$status" ] || [ "$(cat stdout)" != "$want_out" ] ||
     { [ "$usage_on_err" = yes ] && ! grep -q "^usage: $program " stderr; }; then
    echo "FAIL: $program $args: status $got (want $status)"
    echo "  stdout: $(cat stdout)"
    echo "  stderr: $(cat stderr)"
    failures=$((failures + 1))
  fi
done <<'CASES'
tagger|--help|0|usage|no
tagger|-h|2||yes
tagger|words.dat|2||yes
tagger|--help x|2||yes
speller|--help|0|usage|no
speller|list.txt|2||yes
speller|--version|2||yes
speller|--help x|2||yes
CASES
[ "$failures" -eq 0 ] && echo "all command line cases pass"
exit "$failures"
