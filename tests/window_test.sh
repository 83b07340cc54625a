#!/bin/bash
# The window backend. Without a display: a clear message and exit code 2.
# Under a virtual X server (Xvfb): the unit tests that need a display; kry's
# window with its last frame written out and compared with the screenshot;
# keys typed into the window by xdotool reaching GET; paged output waiting
# for the Shift key held in the window; closing the window ending a runaway
# program as *BYE does, and a program waiting for a key under *ESC OFF;
# Ctrl+Break ending a runaway program; the X server going away ending the
# program with its files written.
# Usage: window_test.sh KRY UNIT_TESTS CLOSE_REQUEST [--inside]
kry=$1
units=$2
close_request=$3
fail=0
# Under the sanitizers: the system's graphics libraries (Mesa's LLVM, D-Bus
# that SDL starts) free with the wrong call and leak at exit on their own.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}alloc_dealloc_mismatch=0:detect_leaks=0

if [ "$4" != --inside ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  cd "$tmp" || exit 1
  printf 'A%%=1\n' > idle.bas
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER KRY_DISPLAY=window "$kry" idle.bas 2>&1 >/dev/null)
  status=$?
  [ $status -eq 2 ] || { echo "FAIL without a display the exit code was $status, not 2"; fail=1; }
  [ "$err" = "kry: cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)" ] ||
    { echo "FAIL without a display: $err"; fail=1; }
  # A display nobody answers at: SDL's reason.
  err=$(env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9876 KRY_DISPLAY=window "$kry" idle.bas 2>&1 >/dev/null)
  status=$?
  [ $status -eq 2 ] || { echo "FAIL with an unreachable display the exit code was $status, not 2"; fail=1; }
  case "$err" in
    "kry: cannot open a window: "?*) ;;
    *) echo "FAIL with an unreachable display: $err"; fail=1 ;;
  esac
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "SKIP no Xvfb or xdotool: the window itself is not tried"
    [ $fail -eq 0 ] && exit 77
    exit $fail
  fi
  # Starts a virtual X server on a display number it picks itself
  # (xvfb-run -a can pick the same number as another run starting at the
  # same moment), not resetting when its last client goes (a client
  # connecting during a reset is refused). Sets xvfb (its process) and
  # x_display; false when it does not start.
  start_xvfb() {
    rm -f display.txt
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>display.txt 2>xvfb.log &
    xvfb=$!
    for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.05; done
    x_display=:$(head -1 display.txt 2>/dev/null)
    [ -s display.txt ] || { echo "FAIL the virtual X server did not start: $(cat xvfb.log)"; fail=1; return 1; }
  }
  trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
  if start_xvfb; then
    DISPLAY=$x_display "$0" "$kry" "$units" "$close_request" --inside || fail=1
    kill "$xvfb"; wait "$xvfb" 2>/dev/null
  fi

  # The X server going away while a program runs: the program ends as when
  # its window is closed, its file written; then exit code 1.
  printf 'X=OPENOUT "LOST":BPUT#X,75:REPEAT UNTIL FALSE\n' > lost.bas
  if start_xvfb; then
    env -u WAYLAND_DISPLAY DISPLAY=$x_display KRY_DISPLAY=window "$kry" lost.bas 2>lost.txt & pid=$!
    for _ in $(seq 100); do [ -e LOST.KRY ] && break; sleep 0.1; done
    kill "$xvfb"; wait "$xvfb" 2>/dev/null
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
      echo "FAIL the program went on without its X server"; kill -KILL "$pid"; fail=1
    fi
    wait "$pid"
    status=$?
    [ $status -eq 1 ] && [ "$(cat LOST.KRY)" = K ] && grep -q "^kry: the display has gone" lost.txt ||
      { echo "FAIL without its X server the program ended with $status: $(cat lost.txt)"; fail=1; }
  fi
  [ $fail -eq 0 ] && echo "all window checks passed"
  exit $fail
fi

# On the virtual display, in the scratch directory.
out=$(KRY_WINDOW_TESTS=1 timeout 60 "$units" --gtest_filter='SdlWindowOnDisplay.*' 2>&1)
if [ $? -ne 0 ] || grep -q SKIPPED <<<"$out"; then
  echo "FAIL the window unit tests on the display:"; echo "$out"; fail=1
fi

# Coloured text in a red border with the cursor hidden, and lines in the
# 320 x 200 mode in a blue border: the window's last frame is the
# screenshot, placed in the border (the 320 x 200 picture twice as wide
# and tall).
printf 'VDU 19,255,4,0,0,0\nCOLOUR 129: COLOUR 14: PRINT "HELLO"\nCOLOUR 2: COLOUR 128: PRINT "GREEN";\nVDU 23,1,0;0;0;0;\n' > text.bas
printf 'MODE 1\nGCOL 0,1: MOVE 0,0: DRAW 1279,799\nGCOL 0,2: MOVE 0,799: DRAW 1279,0\nCOLOUR 3: PRINT "MODE 1"\nVDU 19,255,1,0,0,0\n' > lines.bas
for case in "text 170,0,0" "lines 0,0,170"; do
  set -- $case
  err=$(env -u WAYLAND_DISPLAY KRY_DISPLAY=window KRY_WINDOW_CAPTURE=$1-window.png KRY_SCREENSHOT=$1-screen.png \
        timeout 20 "$kry" $1.bas 2>&1)
  status=$?
  [ $status -eq 0 ] && [ -z "$err" ] || { echo "FAIL the window run of $1.bas ended with $status: $err"; fail=1; }
  out=$(KRY_WINDOW_CAPTURE_CHECK="$1-window.png $1-screen.png $2" "$units" --gtest_filter='SdlWindowCapture.*' 2>&1)
  if [ $? -ne 0 ] || grep -q SKIPPED <<<"$out"; then
    echo "FAIL the window's last frame of $1.bas against the screenshot:"; echo "$out"; fail=1
  fi
done

# Runs a program in the window, and once the window is there and has the
# focus, the command given; then waits up to 10 s for the program to end,
# and returns its exit code.
in_window() {
  local program=$1
  shift
  env -u WAYLAND_DISPLAY KRY_DISPLAY=window "$kry" "$program" & pid=$!
  if id=$(timeout 10 xdotool search --sync --name "PC KRY BASIC" | head -1) && [ -n "$id" ] &&
     xdotool windowfocus --sync "$id"; then
    "$@"
  else
    echo "FAIL the window of $program did not appear"; fail=1
  fi
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL $program did not end"; kill -KILL "$pid"; fail=1
  fi
  wait "$pid"
}

# Keys typed into the window: Shift+A and F1 (no string: code 145).
printf 'K%%=GET\nF%%=OPENOUT "KEYS"\nBPUT#F%%,K%%\nK%%=GET\nBPUT#F%%,K%%\nCLOSE#F%%\n' > keys.bas
in_window keys.bas xdotool key --delay 50 shift+a F1
[ "$(od -An -tu1 KEYS.KRY 2>/dev/null | tr -s ' ')" = " 65 145" ] ||
  { echo "FAIL the keys typed into the window: $(od -An -tu1 KEYS.KRY 2>&1)"; fail=1; }

# Paged output: after a screenful it waits until Shift is held.
printf 'VDU 14\nFOR I%%=1 TO 30: PRINT I%%: NEXT\nF%%=OPENOUT "DONE": CLOSE#F%%\n' > paged.bas
hold_shift() {
  sleep 1
  [ ! -e DONE.KRY ] || { echo "FAIL paged output did not wait for Shift"; fail=1; }
  xdotool keydown Shift_L
  for _ in $(seq 100); do [ -e DONE.KRY ] && break; sleep 0.1; done
  xdotool keyup Shift_L
}
in_window paged.bas hold_shift
[ -e DONE.KRY ] || { echo "FAIL the paged program did not go on with Shift held"; fail=1; }

# Closing the window: the end of the program, with exit code 0 and its
# file written, whether it runs or waits for a key with Escape off.
printf 'X=OPENOUT "RUNAWAY":BPUT#X,75:REPEAT UNTIL FALSE\n' > runaway.bas
printf '*ESC OFF\nX=OPENOUT "WAITING":BPUT#X,75:K=GET\n' > waiting.bas
# Once the program has opened its file.
close_it() {
  for _ in $(seq 100); do [ -e "$file" ] && break; sleep 0.1; done
  sleep 0.2
  "$close_request" "$id"
}
for program in runaway waiting; do
  file=${program^^}.KRY
  in_window $program.bas close_it
  status=$?
  [ $status -eq 0 ] || { echo "FAIL closing the window of $program.bas gave exit code $status"; fail=1; }
done
[ "$(cat RUNAWAY.KRY 2>/dev/null)$(cat WAITING.KRY 2>/dev/null)" = KK ] ||
  { echo "FAIL the files of the programs whose window was closed"; fail=1; }

# Ctrl+Break: the way out of a runaway program under *ESC OFF, as Ctrl-C is
# at a terminal (exit code 130), its file written.
printf '*ESC OFF\nX=OPENOUT "BROKEN":BPUT#X,75:REPEAT UNTIL FALSE\n' > broken.bas
file=BROKEN.KRY
break_it() {
  for _ in $(seq 100); do [ -e "$file" ] && break; sleep 0.1; done
  xdotool key ctrl+Pause
}
in_window broken.bas break_it
status=$?
[ $status -eq 130 ] && [ "$(cat BROKEN.KRY 2>/dev/null)" = K ] ||
  { echo "FAIL Ctrl+Break gave exit code $status, and the file '$(cat BROKEN.KRY 2>/dev/null)'"; fail=1; }
# Started from a terminal, the window keeps the final screen after the
# program ends, its title saying so, until a key dismisses it; started from
# a script (as every test above), it closes at the end.
printf 'X=OPENOUT "ENDED":BPUT#X,75:CLOSE#X\nPRINT "the end"\n' > ended.bas
env -u WAYLAND_DISPLAY KRY_DISPLAY=window script -qec "\"$kry\" ended.bas" /dev/null >/dev/null & pid=$!
if id=$(timeout 10 xdotool search --sync --name "the program has ended" | head -1) && [ -n "$id" ]; then
  sleep 0.3
  kill -0 "$pid" 2>/dev/null || { echo "FAIL the window of an ended program did not stay"; fail=1; }
  xdotool windowfocus --sync "$id" key --window "$id" space
else
  echo "FAIL the window of an ended program run from a terminal did not say it had ended"; fail=1
fi
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL a key did not dismiss the ended program's window"; kill -KILL "$pid"; fail=1
fi
wait "$pid"; status=$?
[ $status -eq 0 ] && [ "$(cat ENDED.KRY 2>/dev/null)" = K ] ||
  { echo "FAIL the dismissed window gave exit code $status, and the file '$(cat ENDED.KRY 2>/dev/null)'"; fail=1; }
exit $fail
