#!/bin/sh
# krytool's commands: an unknown command is named with the usage; list takes
# a tokenised program or a text source; tokenise writes to standard output
# with "-"; text that is not valid UTF-8 is refused with its line and byte.
tool=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
fail=0
check() {  # name, expected exit code, actual exit code
  if [ "$2" != "$3" ]; then echo "FAIL $1: exit $3 (want $2)"; fail=1; else echo "ok   $1"; fi
}
printf '10 PRINT "hi"\n20 END\n' > p.bas
"$tool" bogus p.bas 2>err.txt; check unknown-command 2 $?
grep -q "^krytool: unknown command 'bogus'$" err.txt && grep -q "^usage:" err.txt ||
  { echo "FAIL unknown-command message: $(cat err.txt)"; fail=1; }
"$tool" tokenise p.bas - > stdout.kry; check tokenise-stdout 0 $?
"$tool" tokenise p.bas file.kry; check tokenise-file 0 $?
cmp -s stdout.kry file.kry || { echo "FAIL tokenise - wrote other bytes than to a file"; fail=1; }
[ -e ./- ] && { echo "FAIL tokenise - made a file called -"; fail=1; }
"$tool" list p.bas > from_text.txt; check list-text 0 $?
"$tool" list file.kry > from_program.txt; check list-program 0 $?
cmp -s from_text.txt from_program.txt || { echo "FAIL list of the text differs from list of its program"; fail=1; }
[ "$(cat from_text.txt)" = '10 PRINT "hi"
20 END' ] || { echo "FAIL listing: $(cat from_text.txt)"; fail=1; }
printf '\357\273\277PRINT 1\n' > bom.bas
[ "$("$tool" list bom.bas)" = "1 PRINT 1" ] || { echo "FAIL byte-order mark not skipped"; fail=1; }
printf 'PRINT 1\nPRINT "\377"\n' > bad.bas
"$tool" list bad.bas 2>err.txt; check invalid-utf8 1 $?
grep -q "^krytool: bad.bas line 2: byte &FF (byte 8 of the line) is not valid UTF-8$" err.txt ||
  { echo "FAIL invalid-utf8 message: $(cat err.txt)"; fail=1; }
printf 'PRINT\000x' > bin.dat
"$tool" list bin.dat 2>/dev/null; check list-binary 1 $?
"$tool" tokenise p.bas - > /dev/full 2>/dev/null; check tokenise-full 1 $?
[ $fail -eq 0 ] && echo "all krytool checks passed"
exit $fail
