#!/usr/bin/env bash
# Times every benchmark in every implementation: kry (our interpreter),
# Python 3 and C (gcc -O2). Runs are interleaved: each repetition runs
# every benchmark once in every implementation, the order of the
# implementations rotating from one repetition to the next. Every output is
# compared with the C version's; a mismatch or a failed run makes that
# implementation's result for the benchmark invalid. Prints a table of
# median wall times and writes the same data as CSV.
#
#   bench/run.sh [-n RUNS] [-o FILE.csv] [-k KRY] [-b "NAME ..."] [-t SECONDS]
#
#   -n RUNS   repetitions (default 5)
#   -o FILE   CSV output (default bench/results/latest.csv)
#   -k KRY    the kry binary (default build/kry, built with build.sh if absent)
#   -b NAMES  only these benchmarks (default: every bench/basic/*.bas)
#   -t SECS   a run taking longer is stopped and counts as failed (default 300)
set -u

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
runs=5
csv=$here/results/latest.csv
kry=""
only=""
limit=300

usage() {
    sed -n '2,/^set -u/{/^#/s/^# \{0,1\}//p}' "$0"
    exit "$1"
}

while getopts n:o:k:b:t:h opt; do
    case $opt in
    n) runs=$OPTARG ;;
    o) csv=$OPTARG ;;
    k) kry=$OPTARG ;;
    b) only=$OPTARG ;;
    t) limit=$OPTARG ;;
    h) usage 0 ;;
    *) usage 2 ;;
    esac
done
for v in "$runs" "$limit"; do
    case $v in
    '' | *[!0-9]* | 0) echo "run.sh: -n and -t need positive numbers" >&2; exit 2 ;;
    esac
done

# --- the peers -------------------------------------------------------------
missing=""
command -v python3 >/dev/null 2>&1 || missing="$missing python3"
command -v gcc >/dev/null 2>&1 || missing="$missing gcc"
if [ -n "$missing" ]; then
    if [ "$(id -u)" = 0 ]; then
        apt-get update && apt-get install -y $missing || exit 1
    else
        echo "run.sh: missing:$missing; install with:" >&2
        echo "  sudo apt-get install -y$missing" >&2
        exit 1
    fi
fi
# The interpreter itself, not a wrapper script that a version manager may
# have put first on PATH (its start-up would be timed too).
python=$(python3 -c 'import sys; print(sys.executable)') || exit 1

# --- our interpreter ---------------------------------------------------------
if [ -z "$kry" ]; then
    kry=$root/build/kry
    if [ ! -x "$kry" ]; then
        echo "run.sh: building kry into build/" >&2
        "$root/build.sh" "$root/build" >&2 || exit 1
    fi
fi
if [ ! -x "$kry" ]; then
    echo "run.sh: no kry binary at $kry" >&2
    exit 1
fi
kry=$(cd "$(dirname "$kry")" && pwd)/$(basename "$kry")

# --- the benchmarks ----------------------------------------------------------
if [ -n "$only" ]; then
    benches=$only
else
    benches=$(cd "$here/basic" && ls *.bas | sed 's/\.bas$//')
fi
for b in $benches; do
    for f in "basic/$b.bas" "python/$b.py" "c/$b.c"; do
        [ -f "$here/$f" ] || { echo "run.sh: missing bench/$f" >&2; exit 1; }
    done
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kry-bench.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin" "$tmp/ref"
for b in $benches; do
    gcc -O2 -o "$tmp/bin/$b" "$here/c/$b.c" -lm || exit 1
done

impls="kry python3 c"

# Runs implementation $1 of benchmark $2, output to $tmp/out; a run that
# outlasts the limit is stopped (exit code 124).
if command -v timeout >/dev/null 2>&1; then
    limited() { timeout -k 5 "$limit" "$@"; }
else
    limited() { "$@"; }
fi
run_one() {
    case $1 in
    kry) KRY_DISPLAY=stream limited "$kry" "$2.bas" ;;
    python3) limited "$python" "$here/python/$2.py" ;;
    c) limited "$tmp/bin/$2" ;;
    esac </dev/null >"$tmp/out" 2>"$tmp/err"
}

# Microseconds since the epoch, without a process when bash has EPOCHREALTIME.
if [ -n "${EPOCHREALTIME:-}" ]; then
    now_us() { local t=${EPOCHREALTIME/[.,]/}; echo "$t"; }
else
    now_us() { local t; t=$(date +%s%N); echo "${t%???}"; }
fi

cd "$here/basic" || exit 1

# The reference outputs: one untimed run of each C version (also a warm-up).
for b in $benches; do
    run_one c "$b" || { echo "run.sh: the C version of $b failed" >&2; exit 1; }
    cp "$tmp/out" "$tmp/ref/$b.out"
done

echo "timing $(echo $benches | wc -w) benchmarks x 3 implementations x $runs runs" >&2
: >"$tmp/times"
for ((rep = 0; rep < runs; rep++)); do
    set -- $impls
    for ((k = 0; k < rep % $#; k++)); do set -- "${@:2}" "$1"; done
    order="$*"
    for b in $benches; do
        for impl in $order; do
            t0=$(now_us)
            run_one "$impl" "$b"
            rc=$?
            t1=$(now_us)
            ok=1
            if [ $rc -ne 0 ]; then
                ok=0
                if [ $rc -eq 124 ]; then
                    echo "run.sh: $impl $b: stopped after $limit s" >&2
                else
                    echo "run.sh: $impl $b: exit code $rc" >&2
                fi
                head -3 "$tmp/err" >&2
            elif ! cmp -s "$tmp/out" "$tmp/ref/$b.out"; then
                ok=0
                echo "run.sh: $impl $b: output differs from the C version's:" >&2
                diff "$tmp/ref/$b.out" "$tmp/out" | head -5 >&2
            fi
            echo "$b $impl $rep $((t1 - t0)) $ok" >>"$tmp/times"
        done
    done
    printf '.' >&2
done
echo >&2

commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
mkdir -p "$(dirname "$csv")"
"$python" - "$tmp/times" "$csv" "$commit" "$runs" "$impls" "$("$python" -V 2>&1)" \
    "$(gcc -dumpfullversion 2>/dev/null || gcc -dumpversion)" <<'EOF'
import math, platform, statistics, sys, time
times_file, csv_file, commit, runs, impls, pyver, gccver = sys.argv[1:]
impls = impls.split()
peers = [i for i in impls if i != "kry"]
interpreters = [i for i in peers if i != "c"]

data = {}
order = []
for line in open(times_file):
    b, impl, rep, us, ok = line.split()
    if b not in order:
        order.append(b)
    d = data.setdefault((b, impl), {"t": [], "ok": True})
    d["t"].append(int(us) / 1e6)
    d["ok"] = d["ok"] and ok == "1"

def median(b, i):
    d = data[(b, i)]
    return statistics.median(d["t"]) if d["ok"] else None

def ratio(b, i):
    m, k = median(b, i), median(b, "kry")
    return m / k if m is not None and k else None

def fmt(x, pattern):
    return "invalid" if x is None else format(x, pattern)

cpu = platform.processor() or platform.machine()
try:
    for line in open("/proc/cpuinfo"):
        if line.startswith("model name"):
            cpu = line.split(":", 1)[1].strip()
            break
except OSError:
    pass
print("machine: %s; %s; gcc %s; kry at %s; median of %s runs (seconds)"
      % (cpu, pyver, gccver, commit, runs))
head = ["benchmark"] + impls + ["%s/kry" % p for p in peers]
rows = []
for b in order:
    rows.append([b] + [fmt(median(b, i), ".3f") for i in impls]
                + [fmt(ratio(b, p), ".2f") for p in peers])
w = [max(len(r[c]) for r in rows + [head]) for c in range(len(head))]
line = lambda r: "  ".join(r[0].ljust(w[0]) if c == 0 else r[c].rjust(w[c])
                           for c in range(len(r)))
print(line(head))
print("  ".join("-" * x for x in w))
for r in rows:
    print(line(r))

def geomean(group):
    logs = []
    for b in order:
        rs = [ratio(b, p) for p in group]
        if not group or any(r is None for r in rs):
            return None
        logs.append(math.log(min(rs)))
    return math.exp(sum(logs) / len(logs)) if logs else None

summary = [("fastest peer interpreter", "+".join(interpreters), geomean(interpreters)),
           ("fastest peer", "+".join(peers), geomean(peers))]
for name, group, g in summary:
    print("geometric mean of (%s time / kry time) [%s]: %s"
          % (name, group, fmt(g, ".2f")))

stamp = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime())
with open(csv_file, "w") as f:
    f.write("date,commit,benchmark,implementation,runs,valid,median_s,min_s,max_s,time_over_kry\n")
    for b in order:
        for i in impls:
            d = data[(b, i)]
            r = ratio(b, i)
            f.write("%s,%s,%s,%s,%d,%d,%.4f,%.4f,%.4f,%s\n" % (
                stamp, commit, b, i, len(d["t"]), d["ok"], statistics.median(d["t"]),
                min(d["t"]), max(d["t"]), "" if r is None else "%.3f" % r))
    for name, group, g in summary:
        f.write("%s,%s,geomean,%s,%s,%d,,,,%s\n" % (
            stamp, commit, name.replace(" ", "-"), runs, g is not None,
            "" if g is None else "%.3f" % g))
print("CSV written to %s" % csv_file)
EOF
