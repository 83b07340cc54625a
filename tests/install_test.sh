#!/bin/sh
# cmake --install puts kry, krytool and their manual pages in place under a
# prefix; an installed kry runs a #!/usr/bin/env kry script found by PATH;
# the manual pages are well-formed troff.
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
cmake --install "$build" --prefix "$tmp/prefix" > /dev/null || { echo "FAIL cmake --install"; exit 1; }
for f in bin/kry bin/krytool share/man/man1/kry.1 share/man/man1/krytool.1; do
  [ -e "$tmp/prefix/$f" ] || { echo "FAIL not installed: $f"; fail=1; }
done
[ -x "$tmp/prefix/bin/kry" ] || { echo "FAIL kry is not executable"; fail=1; }
printf '#!/usr/bin/env kry\nPRINT "script ";A%%\n' > "$tmp/hello"
chmod +x "$tmp/hello"
out=$(cd "$tmp" && PATH="$tmp/prefix/bin:/usr/bin:/bin" ./hello A=7)
[ "$out" = "script 7" ] || { echo "FAIL installed script printed [$out]"; fail=1; }
if command -v groff > /dev/null; then
  for page in kry.1 krytool.1; do
    warnings=$(groff -man -z -ww "$tmp/prefix/share/man/man1/$page" 2>&1)
    [ -z "$warnings" ] || { echo "FAIL $page: $warnings"; fail=1; }
  done
fi
[ $fail -eq 0 ] && echo "installed and ran"
exit $fail
