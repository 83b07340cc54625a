#!/bin/sh
# The command line of kry: program names, the default extension, a missing
# file, an over-long command tail; host paths of every shape; the front
# end's own words; exit codes; settings that name what cannot be used.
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
out=$("$kry" nofile 2>/dev/null); check missing-file 214 "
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

# Host paths run the file they name, whatever DOS would make of them: a
# directory beginning with digits (a memory-size switch to DOS), spaces,
# a path longer than the whole command tail, no extension at all.
long="$tmp/$(printf 'd%.0s' $(seq 60))/$(printf 'e%.0s' $(seq 60))"
mkdir -p 8bit 16k/sub "with space" "$long"
printf 'PRINT "ran ";HIMEM\n' > 8bit/a.bas
cp 8bit/a.bas 16k/sub/prog.bas
cp 8bit/a.bas "with space/my prog.bas"
cp 8bit/a.bas "$long/p.bas"
printf '#!/usr/bin/env kry\nPRINT "ran ";HIMEM\n' > script
chmod +x script
for path in "$tmp/8bit/a.bas" ./16k/sub/prog.bas "with space/my prog.bas" "$long/p.bas" script; do
  out=$("$kry" "$path"); check "path [$path]" 0 "ran 508928" $? "$out"
done
out=$("$kry" /16 8bit/a.bas); check "switch before a path" 0 "ran 16384" $? "$out"
# A link to a program elsewhere; the program's drive when Z: is taken.
ln -s 8bit/a.bas link.bas
out=$("$kry" link.bas); check link 0 "ran 508928" $? "$out"
out=$(KRY_DRIVE_Z="$tmp" "$kry" "with space/my prog.bas"); check z-taken 0 "ran 508928" $? "$out"
out=$(PATH="$(dirname "$kry"):$PATH" ./script); check shebang-script 0 "ran 508928" $? "$out"
# A #! script's further words are the variable switches and the $= text.
printf '#!/usr/bin/env kry\nT$=$&0:@%%=10:PRINT A%%;" ";B%%;" [";T$;"]"\n' > args
chmod +x args
out=$(PATH="$(dirname "$kry"):$PATH" ./args a=2 B#A%*3 '$=hi  '); check shebang-switches 0 "         2 6 [hi]" $? "$out"
# Switches that fail: a letter that names no variable (255), an expression
# with an error (ERR, its message), both silent under /Q.
out=$("$kry" args 1=5); check bad-letter 255 "Bad variable list" $? "$out"
out=$("$kry" /Q args 1=5); check quiet-bad-letter 255 "" $? "$out"
out=$("$kry" args A=NOVAR); check bad-expression 26 "No such variable" $? "$out"
out=$("$kry" /Q nofile 2>err.txt); check quiet-missing 214 "" $? "$out"
[ -s err.txt ] && { echo "FAIL /Q left a message on standard error"; fail=1; }
# The program's own file names still resolve against the current directory.
printf 'X=OPENIN "here.txt":PRINT BGET#X:CLOSE#X\n' > 16k/sub/reads.bas
printf 'A' > here.txt
out=$("$kry" 16k/sub/reads.bas); check own-names-from-cwd 0 "        65" $? "$out"
out=$("$kry" nofile 2>err.txt)
grep -q "^kry: cannot open 'nofile': File not found$" err.txt || { echo "FAIL missing-file message"; fail=1; }
chmod 000 16k/sub/prog.bas
if [ ! -r 16k/sub/prog.bas ]; then  # root reads every file
  out=$("$kry" 16k/sub/prog.bas 2>err.txt); check unreadable 189 "
Access denied" $? "$out"
  grep -q "^kry: cannot open '16k/sub/prog.bas': Access denied$" err.txt || { echo "FAIL unreadable message"; fail=1; }
fi
chmod 644 16k/sub/prog.bas

# The front end's own words, never program names.
"$kry" --version > out.txt; check version 0 "PC KRY BASIC Version 4.82 #200103" $? "$(cat out.txt)"
"$kry" --help > help.txt; check help 0 "usage: kry [/N] [/Q] PROGRAM [X=EXPR ...] [\$=TEXT]" $? "$(head -1 help.txt)"
"$kry" -h | cmp -s - help.txt || { echo "FAIL -h differs from --help"; fail=1; }
grep -q KRY_EXIT_ON_ERROR help.txt || { echo "FAIL help names no settings"; fail=1; }
"$kry" --help > /dev/full 2>/dev/null; check help-full 1 "" $? ""

# Exit codes: an untrapped error is 0 as on DOS, ERR (1 for error 0) with
# KRY_EXIT_ON_ERROR=1; a trapped one is not an exit code; standard output
# that cannot be written is 1, however little was written.
printf 'PRINT 1/0\n' > div.bas
printf 'PROCa\nDEF PROCa:PROCa\n' > room.bas
printf 'ON ERROR PRINT "trapped":END\nPRINT 1/0\n' > trap.bas
out=$("$kry" div.bas); check error-default 0 "
Division by zero at line 1" $? "$out"
out=$(KRY_EXIT_ON_ERROR=1 "$kry" div.bas); check error-exit 18 "
Division by zero at line 1" $? "$out"
out=$(KRY_EXIT_ON_ERROR=1 "$kry" room.bas); check error-0-exit 1 "
No room at line 2" $? "$out"
out=$(KRY_EXIT_ON_ERROR=1 "$kry" trap.bas); check trapped-exit 0 "trapped" $? "$out"
out=$(KRY_EXIT_ON_ERROR=0 "$kry" div.bas); check error-exit-off 0 "
Division by zero at line 1" $? "$out"
printf 'PRINT "x";\n' > one.bas
"$kry" one.bas > /dev/full 2>err.txt; check full-one-byte 1 "" $? ""
grep -q "cannot write to standard output" err.txt || { echo "FAIL /dev/full message"; fail=1; }
printf 'FOR I=1 TO 20000:PRINT I:NEXT\n' > many.bas
"$kry" many.bas > /dev/full 2>/dev/null; check full-many 1 "" $? ""

# Text that cannot be a program: the reason, with the file (and the line
# and byte) on standard error, "Bad program" on standard output.
printf 'PRINT 1\nPRINT "\351t\351"\n' > latin1.bas
out=$("$kry" latin1.bas 2>err.txt); check invalid-utf8 0 "Bad program" $? "$out"
grep -q "^kry: $tmp/latin1.bas line 2: byte &E9 (byte 8 of the line) is not valid UTF-8$" err.txt ||
  { echo "FAIL invalid-utf8 message: $(cat err.txt)"; fail=1; }
printf 'PRINT 1\n\000\001' > binary.bas
out=$("$kry" binary.bas 2>err.txt); check binary 0 "Bad program" $? "$out"
grep -q "^kry: $tmp/binary.bas: neither a tokenised program nor text (a NUL at byte 9)$" err.txt ||
  { echo "FAIL binary message: $(cat err.txt)"; fail=1; }

# A setting with a value it does not take is refused before anything runs.
for setting in KRY_DISPLAY=bogus KRY_PLAIN=yes KRY_EXIT_ON_ERROR=2; do
  out=$(env "$setting" "$kry" div.bas 2>err.txt); check "bad $setting" 2 "" $? "$out"
  grep -q "^kry: ${setting%%=*}=.* is not a value it takes" err.txt || { echo "FAIL $setting message"; fail=1; }
done

# The final screen's files: written at exit; one that cannot be written is
# a message naming it and exit code 1, and an error's own code stays.
printf 'PRINT "shot"\n' > shot.bas
out=$(KRY_SCREENSHOT="$tmp/shot.png" KRY_SCREEN_TEXT="$tmp/shot.txt" "$kry" shot.bas); check screen-files 0 "shot" $? "$out"
[ "$(head -n 1 shot.txt)" = "shot" ] && [ "$(wc -l < shot.txt)" -eq 25 ] || { echo "FAIL screen text: $(head -2 shot.txt)"; fail=1; }
[ "$(od -An -c -N4 shot.png | tr -d ' ')" = "211PNG" ] || { echo "FAIL screenshot is not a PNG"; fail=1; }
out=$(KRY_SCREENSHOT="$tmp/none/shot.png" "$kry" shot.bas 2>err.txt); check bad-screenshot 1 "shot" $? "$out"
grep -q "^kry: cannot write the screenshot '$tmp/none/shot.png': No such file or directory$" err.txt ||
  { echo "FAIL bad-screenshot message: $(cat err.txt)"; fail=1; }
out=$(KRY_SCREEN_TEXT=/dev/full "$kry" shot.bas 2>err.txt); check full-screen-text 1 "shot" $? "$out"
grep -q "^kry: cannot write the screen text '/dev/full': No space left on device$" err.txt ||
  { echo "FAIL full-screen-text message: $(cat err.txt)"; fail=1; }
out=$(KRY_EXIT_ON_ERROR=1 KRY_SCREENSHOT="$tmp/none/shot.png" "$kry" div.bas 2>/dev/null); [ $? -eq 18 ] ||
  { echo "FAIL an error's exit code gives way to the screenshot's"; fail=1; }
printf 'MODE 9\n' > planar.bas
out=$(KRY_SCREENSHOT="$tmp/planar.png" KRY_SCREEN_TEXT="$tmp/planar.txt" "$kry" planar.bas 2>err.txt)
check planar-screen 0 "" $? "$out"
[ -s "$tmp/planar.png" ] && [ "$(wc -l < "$tmp/planar.txt")" -eq 25 ] || { echo "FAIL planar-screen: no picture or text"; fail=1; }

[ $fail -eq 0 ] && echo "all command-line checks passed"
exit $fail
