#!/bin/sh
# For every program test: tokenise it, list it, tokenise the listing again;
# the two tokenised forms must be the same bytes.
tool=$1
dir=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
count=0
for src in "$dir"/*.bas; do
  name=$(basename "$src" .bas)
  # Programs that test the loader's refusals are not valid text programs.
  if ! "$tool" tokenise "$src" "$tmp/a.kry" 2>/dev/null; then continue; fi
  "$tool" list "$tmp/a.kry" > "$tmp/a.txt" || { echo "list failed: $name"; status=1; continue; }
  "$tool" tokenise "$tmp/a.txt" "$tmp/b.kry" || { echo "re-tokenise failed: $name"; status=1; continue; }
  if ! cmp -s "$tmp/a.kry" "$tmp/b.kry"; then
    echo "round trip changed the bytes of $name"
    cmp "$tmp/a.kry" "$tmp/b.kry" | head -1
    status=1
  fi
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "no programs were round-tripped"; exit 1; }
echo "$count programs round-tripped"
exit $status
