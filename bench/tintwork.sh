#!/usr/bin/env bash
# Benchmark of the restructurer: `tintwork 04` (both passes, Applause II) on the
# lister's text of a large metafile, against GNU sed running two passes of one
# substitution over the same text, and two cat passes as the floor. Prints the
# report row. Usage: bench/tintwork.sh [MiB] (size of the metafile, 8).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/bench/lib.sh"
build=${BUILD_DIR:-$ROOT/build}
mib=${1:-8}
for tool in "$build/bench/gen_metafile" "$build/bin/mflist" "$build/bin/tintwork"; do
  [[ -x $tool ]] || { echo "missing $tool (build the suite first)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A text form of at least a million lines.
while :; do
  "$build/bench/gen_metafile" "$work/big.cgm" "$mib"
  "$build/bin/mflist" "$work/big.cgm" "$work/text.txt" || true
  lines=$(wc -l <"$work/text.txt")
  ((lines >= 1000000)) && break
  mib=$((mib * 2))
done
# The restructurer accepts the maker's clip art: give the text that description.
has=0
grep -q '^\.code 102' "$work/text.txt" && has=1
awk -v has="$has" '
  after { print "Clipharbor Metafile No. 3\r"; after = 0; next }
  /^\.code 102/ { print; after = 1; next }
  { print }
  NR == 2 && !has { print ".code 102\r"; print "Clipharbor Metafile No. 3\r" }
' "$work/text.txt" >"$work/accepted.txt"
mv "$work/accepted.txt" "$work/text.txt"
echo "text form: $lines lines, $(($(stat -c %s "$work/text.txt") / 1024 / 1024)) MiB (metafile $mib MiB)"

copy="cp '$work/text.txt' '$work/tempcgm.txt'"
measure copied "$copy"
measure run "$copy; cd '$work' && '$build/bin/tintwork' 04 </dev/null >/dev/null"
[[ -s $work/newcgm.txt ]] || { echo "tintwork left no newcgm.txt" >&2; exit 1; }
# Without copying the input in place; the peak memory is tintwork's.
ours="$(awk -v a="${run% *}" -v b="${copied% *}" 'BEGIN{printf "%.3f", a - b}') ${run#* }"
measure sed "sed 's/^\.code 523/.code 523/' '$work/text.txt' >'$work/sed1.txt';
             sed 's/^\.code 523/.code 523/' '$work/sed1.txt' >'$work/sed2.txt'"
measure cat "cat '$work/text.txt' >'$work/cat1.txt'; cat '$work/cat1.txt' >'$work/cat2.txt'"
row_header
row tintwork "04 on $lines lines of text (peer: two sed passes; floor: two cat passes)" \
  "$ours" "$sed" "$cat"
