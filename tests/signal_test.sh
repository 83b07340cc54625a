#!/bin/bash
# SIGINT and SIGTERM: kry ends by the signal itself after its process exit,
# so that a shell loop around it stops on Ctrl-C (bash goes on with a loop
# whose command merely exited with 130); files written before the signal
# are complete; a SIGINT ignored at start stays ignored.
kry=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
fail=0
# A runaway program that has written a file through its buffer first.
printf 'X=OPENOUT "out.txt":BPUT#X,75:REPEAT UNTIL FALSE\n' > runaway.bas
# Waits (up to 5 s) for the file the runaway program writes first.
started() { for _ in $(seq 50); do [ -e out.txt ] && return 0; sleep 0.1; done; return 1; }
# Runs a command in a process group of its own with SIGINT at its default,
# as a terminal's foreground job; sets $pid.
run_job() { perl -e '$SIG{INT} = "DEFAULT"; setpgrp(0, 0); exec @ARGV or die' "$@" & pid=$!; }
# Ends a job that is still running after a test gave up on it.
kill_job() { kill -KILL -- -"$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }

# Ctrl-C at the terminal: SIGINT to the whole group, the shell included.
printf 'for i in 1 2 3; do "%s" runaway.bas; done\necho "the loop went on"\n' "$kry" > loop.sh
run_job bash loop.sh > loop.txt 2>&1
started || { echo "FAIL the runaway program did not start"; fail=1; }
kill -INT -- -"$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL the shell loop did not stop on SIGINT"; kill_job; fail=1
else
  wait "$pid"; status=$?
  [ "$status" -eq 130 ] || { echo "FAIL the shell ended with $status, not by SIGINT (130)"; fail=1; }
  ! grep -q "went on" loop.txt || { echo "FAIL the loop went on after SIGINT"; fail=1; }
fi
[ "$(cat out.txt 2>/dev/null)" = "K" ] || { echo "FAIL the file was not flushed at SIGINT"; fail=1; }

# SIGTERM to kry alone: it ends by SIGTERM (143 in the shell).
rm -f out.txt
run_job "$kry" runaway.bas
started
kill -TERM "$pid"
wait "$pid"; status=$?
[ "$status" -eq 143 ] || { echo "FAIL SIGTERM gave $status, not 143"; fail=1; }
[ "$(cat out.txt 2>/dev/null)" = "K" ] || { echo "FAIL the file was not flushed at SIGTERM"; fail=1; }

# SIGINT ignored when kry starts (a background job's): it stays ignored.
rm -f out.txt
perl -e '$SIG{INT} = "IGNORE"; setpgrp(0, 0); exec @ARGV or die' "$kry" runaway.bas & pid=$!
started
kill -INT "$pid"
sleep 0.5
if kill -0 "$pid" 2>/dev/null; then
  kill -TERM "$pid"; wait "$pid"
else
  echo "FAIL an ignored SIGINT ended kry"; fail=1
fi

[ $fail -eq 0 ] && echo "all signal checks passed"
exit $fail
