#!/usr/bin/env bash
# The command line every program shares: --help and -h show the usage on
# standard output and succeed, --version shows "PROGRAM (Tamil toolkit)
# VERSION" and succeeds, an unknown option is a usage error (status 2, on
# standard error, nothing on standard output); and the arguments each
# program refuses. No case makes a file or touches the terminal.
# Usage: command_line_test.sh BIN_DIR VERSION
set -u
bin=$(cd "$1" && pwd)
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"  # no words.dat here: an accepted run would fail on it
failures=0

# check PROGRAM ARGS STATUS WHAT: WHAT is "usage" (stdout starts with the
# usage), "version" (stdout is the version line) or "error" (stdout empty,
# stderr names the program and holds its usage or help hint).
check() {
  local program=$1 args=$2 status=$3 what=$4 ok=yes got
  # shellcheck disable=SC2086
  "$bin/"$program $args >stdout 2>stderr </dev/null
  got=$?
  [ "$got" = "$status" ] || ok=no
  case $what in
    usage) grep -q "^usage: $program" stdout && [ ! -s stderr ] || ok=no ;;
    version) [ "$(cat stdout)" = "$program (Tamil toolkit) $version" ] || ok=no ;;
    error)
      [ -s stdout ] && ok=no
      grep -q "^$program: " stderr && grep -q "$program --help" stderr || ok=no ;;
  esac
  [ -z "$(ls -A | grep -v '^std\(out\|err\)$')" ] || ok=no  # no file made
  if [ "$ok" = no ]; then
    echo "FAIL: $program $args: status $got (want $status, $what)"
    echo "  stdout: $(head -c 300 stdout)"
    echo "  stderr: $(head -c 300 stderr)"
    echo "  files: $(ls -A)"
    failures=$((failures + 1))
  fi
  find . -mindepth 1 ! -name stdout ! -name stderr -exec rm -rf {} +
}

for program in tagger speller scriptify typeset build_dictionary corpus_report make_vondrel \
               make_tagger_data tamil "tamil analyse" "tamil romanize" "tamil decode" \
               "tamil toscript" "tamil unicode" "tamil spell" "tamil pdf" tamil-spell harvest \
               correct make_word_frequencies; do
  check "$program" --help 0 usage
  check "$program" -h 0 usage
  check "$program" --version 0 version
  check "$program" --bogus 2 error
  check "$program" "-x --help" 2 error  # an error anywhere wins over --help
done

# program|arguments|expected status|what
while IFS='|' read -r program args status what; do
  [ -z "$program" ] && continue
  check "$program" "$args" "$status" "$what"
done <<'CASES'
tagger|words.dat|2|error
tagger|--help x|2|error
speller|list.txt|2|error
speller|--help x|2|error
make_vondrel|a b|2|error
make_tagger_data||2|error
make_tagger_data|a b|2|error
build_dictionary|lexicon|2|error
corpus_report|words.dat|2|error
tamil||2|error
tamil|nonsense|2|error
tamil analyse|--format xml|2|error
tamil decode|--from|2|error
scriptify|--help in out|0|usage
tagger|--rules|2|error
tagger|--rules new|2|error
tagger|--rules original x|2|error
speller|--rules=bogus|2|error
speller|--rules extended words.dat|2|error
CASES
[ "$failures" -eq 0 ] && echo "all command line cases pass"
exit "$failures"
