#!/bin/sh
# Configures and builds into build/ (or the directory given), Release mode.
# Extra arguments go to cmake.
#
# Without extra arguments the interpreter is built profile-guided (with gcc):
# first instrumented, then run over the example, benchmark and test programs,
# then built again from the profile those runs left. KRY_PGO=0 builds once.
set -e
root=$(cd "$(dirname "$0")" && pwd)
dir=${1:-build}
[ $# -gt 0 ] && shift
configure() { cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null; }
if [ $# -gt 0 ] || [ "${KRY_PGO:-1}" = 0 ]; then
  configure -DKRY_PGO= "$@"
  exec ninja -C "$dir"
fi
configure -DKRY_PGO=generate
find "$dir" -name '*.gcda' -delete
ninja -C "$dir" kry
echo "build.sh: training the profile" >&2
kry=$(cd "$dir" && pwd)/kry
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for prog in "$root"/examples/*.bas "$root"/bench/basic/*.bas "$root"/tests/programs/*.bas; do
  # Each program in a scratch folder, with no input; failures are fine here.
  (cd "$scratch" && timeout 20 "$kry" "$prog" </dev/null >/dev/null 2>&1) || true
done
configure -DKRY_PGO=use
ninja -C "$dir"
