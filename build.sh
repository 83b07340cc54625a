#!/bin/sh
# Configures and builds into build/ (or the directory given), Release mode.
# Extra arguments go to cmake.
set -e
dir=${1:-build}
[ $# -gt 0 ] && shift
cmake -S "$(dirname "$0")" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
ninja -C "$dir"
