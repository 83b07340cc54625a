#!/bin/sh
# kry in a real terminal (tmux): a line typed with a cursor key, F1 with a
# *KEY string, Escape stopping a loop, Ctrl-C ending a loop under *ESC OFF
# and a wait for a key, and the terminal's own settings back after each. Skipped without tmux.
kry=$1
command -v tmux >/dev/null 2>&1 || { echo "tmux not found: skipped"; exit 0; }
tmp=$(mktemp -d)
sock="$tmp/tmux.sock"
trap 'tmux -S "$sock" kill-server 2>/dev/null; rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
fail=0

# Runs a program in a fresh pane; the shell (catching Ctrl-C, so kry
# starts with the default action rather than an inherited ignore)
# prints DONE with the exit code and keeps the terminal's settings from
# before and after.
start() {  # program text
  printf '%s\n' "$1" > t.bas
  rm -f before.txt after.txt
  tmux -S "$sock" kill-server 2>/dev/null
  while [ -S "$sock" ] && tmux -S "$sock" has-session 2>/dev/null; do sleep 0.1; done
  tmux -S "$sock" -f /dev/null new-session -d -x 80 -y 25 \
    "sh -c 'trap : INT; stty -a > before.txt; \"$kry\" t.bas; echo DONE \$?; stty -a > after.txt; sleep 30'" ||
    { echo "tmux cannot start a session here: skipped"; exit 0; }
}
wait_for() {  # text to appear in the pane
  i=0
  while [ $i -lt 50 ]; do
    tmux -S "$sock" capture-pane -p > pane.txt 2>/dev/null || :
    grep -q "$1" pane.txt && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
keys() { tmux -S "$sock" send-keys "$@"; }
expect() {  # name, text
  if wait_for "$2"; then
    echo "ok   $1"
  else
    echo "FAIL $1: no [$2] in"
    cat pane.txt
    fail=1
  fi
}
restored() {  # name
  wait_for "DONE" && sleep 0.2
  if cmp -s before.txt after.txt; then
    echo "ok   $1 terminal restored"
  else
    echo "FAIL $1: terminal settings differ after the run"
    diff before.txt after.txt
    fail=1
  fi
}

start 'INPUT LINE A$:PRINT "[";A$;"]"'
wait_for '?' ; keys 'A' 'C' Left 'B' Enter
expect line-with-cursor-key '\[ABC\]'
restored line-with-cursor-key

start '*KEY 1 "PRINT|M"
INPUT LINE A$:PRINT "[";A$;"]"'
wait_for '?' ; keys F1
expect f1-key-string '\[PRINT\]'
restored f1-key-string

start 'PRINT "looping":REPEAT:UNTIL FALSE'
wait_for 'looping' ; keys Escape
expect escape-stops-loop 'Escape at line 1'
restored escape-stops-loop

start '*ESC OFF
PRINT "looping":REPEAT:UNTIL FALSE'
wait_for 'looping' ; keys Escape C-c
expect ctrl-c-under-esc-off 'DONE 130'
restored ctrl-c-under-esc-off

start 'PRINT "waiting":A=GET'
wait_for 'waiting' ; keys C-c
expect ctrl-c-while-waiting 'DONE 130'
restored ctrl-c-while-waiting

exit $fail
