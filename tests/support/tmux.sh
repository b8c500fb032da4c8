# Helpers for the tests that drive a screen program in a real terminal: a
# private tmux server with one 80x25 session in a UTF-8 locale, a scratch
# folder, and waiting for texts on the screen. Source it, then call
# tmux_setup NAME first:
#     . "$(dirname "$0")/../../support/tmux.sh"
#     tmux_setup tagger
#     tmux_start "cd '$scratch' && '$tagger'; echo \$? >'$scratch/status'; sleep 60"
#     tmux_wait_for "Help Menu"
#     tmux_keys x
# Both the server and the scratch folder go when the script exits.

# Sets up $scratch (a new folder), the server socket and the exit trap.
tmux_setup() {
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  unset TMUX  # a private server, also when the tests run inside tmux
  TMUX_SOCKET="$1-test-$$"
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/$1-tmux-XXXXXX")
  trap tmux_cleanup EXIT
}

tmux_cleanup() {
  tmux -L "$TMUX_SOCKET" kill-server 2>/dev/null || true
  rm -rf "$scratch"
}

# Starts (or restarts) the session "t" running the shell command $1. A
# server that is still going away is waited for: a new session started on
# it would die with it.
tmux_start() {
  tmux -L "$TMUX_SOCKET" kill-server 2>/dev/null || true
  for _ in $(seq 1 50); do
    tmux -L "$TMUX_SOCKET" list-sessions >/dev/null 2>&1 || break
    sleep 0.05
  done
  for _ in 1 2 3; do
    tmux -L "$TMUX_SOCKET" -f /dev/null new-session -d -s t -x 80 -y 25 "$1" && return 0
    sleep 0.2
  done
  tmux_fail "cannot start tmux"
}

# Runs tmux on the private server: tmux_run resize-window -t t -x 60 -y 20
tmux_run() { tmux -L "$TMUX_SOCKET" "$@"; }

# The screen as text; with -e, with its colour escapes.
tmux_screen() { tmux -L "$TMUX_SOCKET" capture-pane -p "$@" -t t; }

# Sends keys: tmux_keys x Enter; tmux_keys -l 'literal text'
tmux_keys() { tmux -L "$TMUX_SOCKET" send-keys -t t "$@"; }

# Types the line $1 literally and presses Enter.
tmux_type() {
  tmux_keys -l -- "$1"
  tmux_keys Enter
}

# Reports a failure with the screen as it stands, and ends the test.
tmux_fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  tmux_screen >&2 2>/dev/null || true
  exit 1
}

# Waits (up to 30 s) until the screen shows every one of the given texts.
tmux_wait_for() {
  local s t all
  for _ in $(seq 1 300); do
    all=1
    s=$(tmux_screen 2>/dev/null || true)
    for t in "$@"; do
      grep -qF -- "$t" <<<"$s" || { all=0; break; }
    done
    [ "$all" = 1 ] && return 0
    sleep 0.1
  done
  tmux_fail "the screen never showed: $*"
}

# Waits (up to 30 s) until the file $1 is not empty, e.g. a status file.
tmux_wait_file() {
  for _ in $(seq 1 300); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  tmux_fail "$1 was never written"
}
