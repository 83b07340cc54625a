#!/bin/sh
# Installs what building and testing PC KRY BASIC needs, from Debian packages.
# Run as root on a fresh Debian 12 machine; a non-root user is told the exact
# apt-get line to run.
set -e
PACKAGES="build-essential cmake ninja-build googletest libgtest-dev libgmock-dev libbenchmark-dev clang perl groff-base tmux libpng-dev zlib1g-dev libsdl2-dev libx11-dev xvfb xauth xdotool"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -z "$missing" ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "setup: these packages are missing:$missing" >&2
  echo "setup: run as root:  apt-get update && apt-get install -y$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q $missing
