#!/usr/bin/env bash
# Times kry's output path and prints a table of median wall times:
#   text   PRINT of 1 MB of text (16384 lines of 64 bytes) through the stream
#          display, to a file and to a pipe, against Python printing the
#          same lines the same ways; the outputs must be equal.
#   screen 100,000 lines printed in a terminal (tmux, 80 x 25) through the
#          terminal display, against the same program with its output to a
#          file; the final screen printed after the last run must be the
#          last 24 lines.
# Exits 1 when an output is wrong, when kry takes longer than Python, or
# when the terminal run takes more than twice as long as the file run.
#
#   bench/output.sh [-n RUNS] [-k KRY]
#
#   -n RUNS   repetitions (default 5)
#   -k KRY    the kry binary (default build/kry, built with build.sh if absent)
set -u

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
runs=5
kry=""

usage() {
    sed -n '2,/^set -u/{/^#/s/^# \{0,1\}//p}' "$0"
    exit "$1"
}

while getopts n:k:h opt; do
    case $opt in
    n) runs=$OPTARG ;;
    k) kry=$OPTARG ;;
    h) usage 0 ;;
    *) usage 2 ;;
    esac
done
case $runs in
'' | *[!0-9]* | 0) echo "output.sh: -n needs a positive number" >&2; exit 2 ;;
esac
for tool in python3 tmux; do
    command -v $tool >/dev/null 2>&1 || { echo "output.sh: $tool is missing (setup.sh installs it)" >&2; exit 1; }
done
python=$(python3 -c 'import sys; print(sys.executable)') || exit 1

if [ -z "$kry" ]; then
    kry=$root/build/kry
    if [ ! -x "$kry" ]; then
        echo "output.sh: building kry into build/" >&2
        "$root/build.sh" "$root/build" >&2 || exit 1
    fi
fi
[ -x "$kry" ] || { echo "output.sh: no kry binary at $kry" >&2; exit 1; }
kry=$(cd "$(dirname "$kry")" && pwd)/$(basename "$kry")

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kry-output.XXXXXX") || exit 1
sock=$tmp/tmux.sock
trap 'tmux -S "$sock" kill-server 2>/dev/null; rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
status=0

now_us() { local t=${EPOCHREALTIME/[.,]/}; echo "$t"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms() { awk -v us="$1" 'BEGIN { printf "%9.1f ms", us / 1000 }'; }

# --- text: 1 MB through the stream display, and Python -----------------------
cat > text.bas <<'EOF'
A$="the quick brown fox jumps over the lazy dog, again and again: 0"
FOR I%=1 TO 16384: PRINT A$: NEXT
EOF
cat > text.py <<'EOF'
a = "the quick brown fox jumps over the lazy dog, again and again: 0"
for i in range(16384):
    print(a)
EOF
run_text() {  # implementation, file|pipe
    local cmd
    case $1 in
    kry) cmd=(env KRY_DISPLAY=stream "$kry" text.bas) ;;
    python3) cmd=("$python" text.py) ;;
    esac
    if [ "$2" = file ]; then
        "${cmd[@]}" </dev/null >"out.$1"
    else
        "${cmd[@]}" </dev/null | cat >"out.$1"
    fi
}
declare -A times
for ((rep = 0; rep < runs; rep++)); do
    for way in file pipe; do
        for impl in kry python3; do
            t0=$(now_us)
            run_text $impl $way || { echo "output.sh: $impl failed" >&2; status=1; }
            t1=$(now_us)
            times[$impl.$way]+="$((t1 - t0)) "
        done
        if ! cmp -s out.kry out.python3 || [ "$(wc -c <out.kry)" != 1048576 ]; then
            echo "output.sh: kry's text differs from Python's ($way)" >&2
            status=1
        fi
    done
done

echo "output benchmarks, median of $runs runs ($(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown))"
for way in file pipe; do
    k=$(echo ${times[kry.$way]} | tr ' ' '\n' | median)
    p=$(echo ${times[python3.$way]} | tr ' ' '\n' | median)
    printf 'text 1 MB to a %-4s   kry %s   python3 %s\n' $way "$(ms "$k")" "$(ms "$p")"
    if awk -v k="$k" -v p="$p" 'BEGIN { exit !(k > p) }'; then
        echo "output.sh: kry is slower than Python writing to a $way" >&2
        status=1
    fi
done

# --- screen: 100,000 lines in a terminal, and to a file -----------------------
echo 'FOR I%=1 TO 100000: PRINT "line ";I%: NEXT' > lines.bas
: > file.times
for ((rep = 0; rep < runs; rep++)); do
    t0=$(now_us)
    KRY_DISPLAY=stream "$kry" lines.bas </dev/null >lines.out || status=1
    t1=$(now_us)
    echo $((t1 - t0)) >> file.times
done
# Inside the terminal: each run starts on a cleared screen, so the pane
# holds the last run's final screen at the end.
cat > in_terminal.sh <<EOF
for rep in \$(seq $runs); do
    printf '\\033[H\\033[2J'
    t0=\${EPOCHREALTIME/[.,]/}
    "$kry" lines.bas
    t1=\${EPOCHREALTIME/[.,]/}
    echo \$((t1 - t0)) >> tty.times
done
printf FINISHED  # no line feed: the final screen fills the pane above it
sleep 600
EOF
tmux -S "$sock" -f /dev/null new-session -d -x 80 -y 25 "bash in_terminal.sh" ||
    { echo "output.sh: tmux cannot start a session" >&2; exit 1; }
for ((i = 0; i < 600; i++)); do
    tmux -S "$sock" capture-pane -p > pane.txt 2>/dev/null
    grep -q FINISHED pane.txt && break
    sleep 0.1
done
f=$(median < file.times)
t=$(median < tty.times)
printf 'screen 100,000 lines   file %s   terminal %s\n' "$(ms "$f")" "$(ms "$t")"
seq 99977 100000 | sed 's/^/line /' > expected.txt
sed -n '1,24p' pane.txt > shown.txt
if ! cmp -s expected.txt shown.txt || [ "$(sed -n 25p pane.txt)" != FINISHED ]; then
    echo "output.sh: the final screen in the terminal is not the last 24 lines:" >&2
    diff expected.txt shown.txt | head -5 >&2
    status=1
fi
if awk -v t="$t" -v f="$f" 'BEGIN { exit !(t > 2 * f) }'; then
    echo "output.sh: the terminal run takes more than twice as long as the file run" >&2
    status=1
fi
exit $status
