#!/bin/sh
# The layers' include roots let each layer see only what it may: an include
# against the direction must fail to compile, one along it must compile, and
# no source may climb out of its root with "..".
cxx=$1
layers=$2
src=$3
fail=0
try() {  # expect (ok|fails), layer, header
  printf '#include "%s"\nint main() { return 0; }\n' "$3" > "$tmp/t.cpp"
  if "$cxx" -std=c++20 -fsyntax-only -I "$layers/$2" "$tmp/t.cpp" 2>/dev/null; then got=ok; else got=fails; fi
  if [ "$got" != "$1" ]; then
    echo "FAIL: the $2 layer including $3 $got, expected: $1"
    fail=1
  fi
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
try ok basic pc/memory.h
try ok basic common/pc_charset.h
try fails basic host/interfaces.h
try fails basic host/stream_display.h
try ok pc host/interfaces.h
try ok pc common/utf8.h
try fails pc basic/runtime/errors.h
try fails pc host/stream_display.h
try ok host common/pc_charset.h
try fails host pc/memory.h
try fails host basic/runtime/errors.h
try fails common pc/memory.h
if grep -rn '#include *"\.\.' "$src"; then
  echo "FAIL: an include climbs out of its layer's root"
  fail=1
fi
[ $fail -eq 0 ] && echo "the layers see only what they may"
exit $fail
