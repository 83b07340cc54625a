#!/bin/sh
# The command line of kry: program names, the default extension, a missing
# file, an over-long command tail; settings that name what cannot be used.
kry=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
fail=0
check() {  # name, expected exit code, expected stdout, actual exit code, actual stdout
  if [ "$2" != "$4" ] || [ "$3" != "$5" ]; then
    echo "FAIL $1: exit $4 (want $2), output [$5] (want [$3])"
    fail=1
  else
    echo "ok   $1"
  fi
}
# A tokenised program named with a different case and no extension.
printf '\005\012\000\372\015\000\377\377' > Hello.KRY
out=$("$kry" hello); check default-extension 0 "
STOP at line 10" $? "$out"
out=$("$kry" nofile); check missing-file 214 "
File not found" $? "$out"
printf 'STOP\n' > t.bas
out=$("$kry" t.bas); check text-program 0 "
STOP at line 1" $? "$out"
long=$(printf '%0127d' 0)
out=$("$kry" "$long" 2>err.txt); check long-tail 255 "" $? "$out"
grep -q "at most 126" err.txt || { echo "FAIL long-tail message"; fail=1; }
out=$("$kry" t.bas /64); check memory-switch 0 "
STOP at line 1" $? "$out"
out=$(KRY_DRIVE_D="$tmp/none" "$kry" t.bas 2>err.txt); check bad-drive-root 255 "" $? "$out"
grep -q "KRY_DRIVE_D=.* is not a directory" err.txt || { echo "FAIL bad-drive-root message"; fail=1; }
out=$(KRY_PRINTER="$tmp/none/prn" "$kry" t.bas 2>err.txt); check bad-printer 255 "" $? "$out"
grep -q "cannot open KRY_PRINTER" err.txt || { echo "FAIL bad-printer message"; fail=1; }
printf 'old:' > prn.txt
out=$(KRY_PRINTER="$tmp/prn.txt" KRY_DRIVE_D="$tmp" "$kry" t.bas); check printer-kept 0 "
STOP at line 1" $? "$out"
[ "$(cat prn.txt)" = "old:" ] || { echo "FAIL printer file emptied"; fail=1; }
[ $fail -eq 0 ] && echo "all command-line checks passed"
exit $fail
