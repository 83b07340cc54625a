#!/bin/sh
# The terminal display in a real terminal (tmux): chosen by default when
# standard input and output are terminals, the screen drawn in the
# alternate screen (text, the PC character set, a coloured window, a
# graphics screen in half blocks), the final screen printed after it (a
# graphics screen's text too), a *RUN command given the normal screen, a
# notice in a terminal too small for the screen and a redraw when it
# grows, and the terminal given back (normal screen, cursor, settings;
# standard output and error held while the screen was up written after
# it) on SIGTERM, SIGHUP and a crash. The bell, and KRY_DISPLAY=tty
# refused without a terminal.
kry=$1
tmp=$(mktemp -d)
sock="$tmp/tmux.sock"
trap 'tmux -S "$sock" kill-server 2>/dev/null; rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
fail=0

ok() { echo "ok   $1"; }
bad() {  # name, why
  echo "FAIL $1: $2"
  fail=1
}

# Not a terminal: a clear message and exit code 2.
printf 'PRINT "x"\n' > t.bas
KRY_DISPLAY=tty "$kry" t.bas > out.txt 2> err.txt
code=$?
if [ $code = 2 ] && grep -q 'KRY_DISPLAY=tty needs standard output to be a terminal' err.txt && [ ! -s out.txt ]; then
  ok tty-needs-a-terminal
else
  bad tty-needs-a-terminal "exit code $code, stderr: $(cat err.txt)"
fi

# The bell: each one rings the terminal once (script gives kry a terminal
# and keeps what it wrote).
printf 'PRINT "a";CHR$(7);"b"\nVDU 7\n' > t.bas
KRY_DISPLAY=tty script -q -c "\"$kry\" t.bas" raw.txt </dev/null >/dev/null 2>&1
bells=$(tr -cd '\007' < raw.txt | wc -c)
if grep -q '1049h' raw.txt && [ "$bells" = 2 ]; then ok bells; else bad bells "$bells bells rung"; fi

command -v tmux >/dev/null 2>&1 || { echo "FAIL tmux not found (setup.sh installs it)"; exit 1; }

# Runs a program in a fresh pane of the given size; the shell keeps the
# terminal's settings from before and after, kry's process id, and prints
# DONE with the exit code.
start() {  # program text, columns, rows, [command instead of kry t.bas]
  printf '%s\n' "$1" > t.bas
  rm -f before.txt after.txt pid
  tmux -S "$sock" kill-server 2>/dev/null
  while [ -S "$sock" ] && tmux -S "$sock" has-session 2>/dev/null; do sleep 0.1; done
  run=${4:-"exec \"$kry\" t.bas"}
  cat > run.sh <<EOF
trap : INT
stty -a > before.txt
sh -c 'echo \$\$ > pid; $run'
echo DONE \$?
stty -a > after.txt
sleep 60
EOF
  tmux -S "$sock" -f /dev/null new-session -d -x "$2" -y "$3" "sh run.sh" ||
    { echo "FAIL tmux cannot start a session here"; exit 1; }
}
capture() { tmux -S "$sock" capture-pane -p "$@" > pane.txt 2>/dev/null || :; }
alternate() { tmux -S "$sock" display -p '#{alternate_on}'; }
wait_for() {  # text to appear in the pane
  i=0
  while [ $i -lt 50 ]; do
    capture
    grep -q "$1" pane.txt && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
expect() {  # name, text
  if wait_for "$2"; then ok "$1"; else bad "$1" "no [$2] in"; cat pane.txt; fi
}
# Waits until kry runs with its screen up.
running() {
  i=0
  while [ $i -lt 50 ] && { [ ! -s pid ] || [ "$(alternate)" != 1 ]; }; do
    sleep 0.1
    i=$((i + 1))
  done
  [ "$(alternate)" = 1 ] || bad "$1" "the alternate screen is not up"
}
# The pane's first lines are these.
starts_with() {  # name, lines...
  name=$1
  shift
  printf '%s\n' "$@" > want.txt
  if head -n $# pane.txt | cmp -s - want.txt; then
    ok "$name"
  else
    bad "$name" "the pane shows"
    cat pane.txt
  fi
}
given_back() {  # name, exit code
  if ! wait_for "DONE $2"; then
    bad "$1" "no DONE $2 in"
    cat pane.txt
    return
  fi
  sleep 0.2
  if [ "$(alternate)" != 0 ]; then bad "$1" "still on the alternate screen"; return; fi
  if [ "$(tmux -S "$sock" display -p '#{cursor_flag}')" != 1 ]; then bad "$1" "the cursor stays hidden"; return; fi
  if ! cmp -s before.txt after.txt; then bad "$1" "terminal settings differ after the run"; diff before.txt after.txt; return; fi
  ok "$1 terminal given back"
}

# The way out on each signal: the normal screen, the cursor and settings
# back, and what went to standard error (*OPT 4) while the screen was up
# shown after it.
for case in TERM:143 HUP:129 SEGV:139; do
  sig=${case%:*}
  start '*OPT 4
PRINT "held-message"
*OPT 0
REPEAT UNTIL FALSE' 80 25
  running "sig$sig"
  kill -"$sig" "$(cat pid)"
  given_back "sig$sig" "${case#*:}"
  grep -q held-message pane.txt || bad "sig$sig" "the message on standard error is lost"
done

# What a program prints is on the emulated screen while it runs, and the
# final screen is on the normal screen after it.
start 'PRINT "first line"
PRINT CHR$(201);CHR$(205);CHR$(187);" framed"
A=GET' 80 25
running shown-while-running
expect shown-while-running '╔═╗ framed'
tmux -S "$sock" send-keys x
given_back final-screen 0
starts_with final-screen 'first line' '╔═╗ framed' 'DONE 0'

# A text window in colour: its background fills the window on the screen
# (red: 41), its text in bright yellow (93); outside it, light grey on
# black. The final screen keeps the window's colours.
start 'PRINT "outside"
VDU 28,10,12,30,5
COLOUR 129:CLS
COLOUR 11:PRINT "inside"
A=GET' 80 25
running coloured-window
expect coloured-window-drawn inside
capture -e
if grep -q '^.\[37m.\[40moutside' pane.txt &&
   sed -n 6p pane.txt | grep -q '^          .\[93m.\[41minside.\[37m               .\[40m$' &&
   sed -n 13p pane.txt | grep -q '^          .\[41m                     .\[40m$' &&
   [ "$(sed -n 14p pane.txt)" = "" ]; then
  ok coloured-window
else
  bad coloured-window "the screen shows"
  cat -v pane.txt | head -14
fi
tmux -S "$sock" send-keys x
given_back coloured-window-final 0
capture -e -N
if sed -n 6p pane.txt | grep -q 'inside' && sed -n 13p pane.txt | grep -q '.\[41m                     $'; then
  ok coloured-window-final
else
  bad coloured-window-final "the normal screen shows"
  cat -v pane.txt | head -14
fi

# A graphics mode: the picture in half blocks, 320 x 200 at four pixels a
# half block on 80 x 25; a text window cleared in magenta is a block of
# magenta cells (the nearest of the 256 colours, or true colour when
# COLORTERM says so) on black. After the run, the text recognised in it.
for colorterm in '' truecolor; do
  if [ -n "$colorterm" ]; then magenta='48;2;170;0;170' black='48;2;0;0;0'; else magenta='48;5;127' black='48;5;16'; fi
  name="graphics-picture${colorterm:+-$colorterm}"
  start 'MODE 1
PRINT "drawn in graphics"
VDU 28,10,12,29,5
COLOUR 129:CLS
A=GET' 80 25 "COLORTERM=$colorterm exec \"$kry\" t.bas"
  running "$name"
  window=$(printf '^%20s\033\\[%sm%40s\033\\[%sm$' '' "$magenta" '' "$black")
  i=0
  while [ $i -lt 50 ] && { capture -e; [ "$(grep -c "$window" pane.txt)" != 8 ]; }; do
    sleep 0.1
    i=$((i + 1))
  done
  if [ "$(grep -c "$window" pane.txt)" = 8 ] && sed -n 6p pane.txt | grep -q "$window" &&
     sed -n 1p pane.txt | grep -q '▀' && [ "$(sed -n 5p pane.txt)" = "" ]; then
    ok "$name"
  else
    bad "$name" "the screen shows"
    cat -v pane.txt | head -14
  fi
  tmux -S "$sock" send-keys x
  given_back "$name-final" 0
  starts_with "$name-final" 'drawn in graphics' 'DONE 0'
done

# Lines one pixel thin drawn on a cleared graphics background stay
# visible at a quarter of the size: a horizontal line in the upper halves
# of row 10, a vertical one a column of cyan cells down the middle.
start 'MODE 1
GCOL 0,129
CLG
GCOL 0,2
MOVE 0,500:DRAW 1279,500
MOVE 640,0:DRAW 640,1023
A=GET' 80 25
running graphics-lines
# Waits until this many rows show the vertical line (a cyan cell on
# magenta) after this many cells; says whether they do.
vertical_line() {  # cells before it, rows
  column=$(printf " %$(($1 - 1))s\033\\[48;5;37m \033\\[48;5;127m\$" '')
  i=0
  while [ $i -lt 50 ] && { capture -e; [ "$(grep -c "$column" pane.txt)" != "$2" ]; }; do
    sleep 0.1
    i=$((i + 1))
  done
  [ "$(grep -c "$column" pane.txt)" = "$2" ]
}
if vertical_line 40 24 && [ "$(sed -n 10p pane.txt | grep -o '▀' | wc -l)" = 79 ] &&
   sed -n 10p pane.txt | grep -q '38;5;37m▀'; then
  ok graphics-lines
else
  bad graphics-lines "the screen shows"
  cat -v pane.txt | cut -c1-120
fi
# The terminal grown to 160 x 50: drawn again at two pixels a half block;
# back to 80 x 25, as at first.
tmux -S "$sock" resize-window -x 160 -y 50
if vertical_line 80 49 && [ "$(grep -o '▀' pane.txt | wc -l)" = 159 ]; then
  ok graphics-lines-grown
else
  bad graphics-lines-grown "the screen shows"
  cat -v pane.txt | cut -c1-200
fi
tmux -S "$sock" resize-window -x 80 -y 25
vertical_line 40 24 && ok graphics-lines-shrunk || bad graphics-lines-shrunk "not drawn again"
tmux -S "$sock" send-keys x
given_back graphics-lines 0

# Standard output written while the screen is up (*OPT 3) stays off the
# screen and follows the final screen.
start 'PRINT "on the screen"
*OPT 3
PRINT "to standard output"
*OPT 0
A=GET' 80 25
running held-output
expect held-output-screen 'on the screen'
if grep -q 'to standard output' pane.txt; then bad held-output "it is on the emulated screen"; fi
tmux -S "$sock" send-keys x
given_back held-output 0
starts_with held-output 'on the screen' 'to standard output' 'DONE 0'

# A command run by *RUN gets the normal screen: what it writes is still
# there after the run, above the final screen; the screen is drawn again
# after it.
start 'PRINT "before the child"
*RUN echo from-the-child
PRINT "after the child"
A=GET' 80 25
running child-gets-the-normal-screen
expect child-screen-drawn-again 'after the child'
capture
if grep -q from-the-child pane.txt; then bad child-gets-the-normal-screen "its text is on the emulated screen"; fi
tmux -S "$sock" send-keys x
given_back child-gets-the-normal-screen 0
if [ "$(sed -n 1p pane.txt)" = from-the-child ] && [ "$(sed -n 2p pane.txt)" = 'before the child' ] &&
   grep -q '^after the child$' pane.txt; then
  ok child-gets-the-normal-screen
else
  bad child-gets-the-normal-screen "the normal screen shows"
  cat pane.txt
fi

# Standard output a pipe inside the terminal, or a terminal that takes no
# escape sequences: the stream display.
start 'PRINT "through the pipe"' 80 25 "exec \"$kry\" t.bas | cat"
expect stream-when-output-is-a-pipe 'through the pipe'
start 'PRINT "on a dumb terminal":A=GET' 80 25 "TERM=dumb exec \"$kry\" t.bas"
expect stream-on-a-dumb-terminal 'on a dumb terminal'
[ "$(alternate)" = 0 ] || bad stream-on-a-dumb-terminal "the alternate screen is up"

# A terminal too small for the screen: a notice; grown, the screen.
start 'REPEAT UNTIL FALSE' 60 20
expect small-terminal-notice 'the screen needs 80 x 25; this terminal is 60 x 20'
tmux -S "$sock" resize-window -x 90 -y 30
i=0
while [ $i -lt 50 ] && { capture; grep -q 'the screen needs' pane.txt; }; do
  sleep 0.1
  i=$((i + 1))
done
if grep -q 'the screen needs' pane.txt || [ "$(alternate)" != 1 ]; then
  bad small-terminal-grown "the notice stays"
else
  ok small-terminal-grown
fi

exit $fail
