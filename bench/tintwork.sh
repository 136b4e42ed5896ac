#!/usr/bin/env bash
# Benchmark of the restructurer: `tintwork 04` (both passes, Applause II) and
# `tintwork ZTK` (line art) on the lister's text of a large generated metafile
# and of a clip-art-shaped one (the sample's picture body repeated, 10 MB),
# against GNU sed running two passes of one substitution over the same text,
# and two cat passes as the floor. Prints the report rows. Goals: 0.3 of the two
# sed passes, 3 of the two cat passes.
# Usage: bench/tintwork.sh [MiB] (size of the generated metafile, 8).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/bench/lib.sh"
build=${BUILD_DIR:-$ROOT/build}
mib=${1:-8}
for tool in "$build/bench/gen_metafile" "$build/bin/mflist" "$build/bin/mfbuild" "$build/bin/tintwork"; do
  [[ -x $tool ]] || { echo "missing $tool (build the suite first)" >&2; exit 1; }
done
work=$(bench_workdir)
trap 'rm -rf "$work"' EXIT

# tint_rows TEXT TARGET WHAT: the row of one target on one text.
tint_rows() {
  local text=$1 target=$2 what=$3 copy copied run ours sed cat lines
  lines=$(wc -l <"$text")
  copy="cp '$text' '$work/tempcgm.txt'"
  measure copied "$copy"
  rm -f "$work/newcgm.txt"
  measure run "$copy; cd '$work' && '$build/bin/tintwork' $target </dev/null >/dev/null"
  check_text "$work/newcgm.txt" "tintwork $target, $what"
  if cmp -s "$text" "$work/newcgm.txt"; then
    echo "tintwork $target, $what: newcgm.txt is the input unchanged (refused)" >&2
    exit 1
  fi
  # Without copying the input in place; the peak memory is tintwork's.
  ours=$(awk -v r="$run" -v c="$copied" 'BEGIN {
    split(r, a, " "); split(c, b, " ")
    printf "%.3f %s %.3f %.3f", a[1] - b[1], a[2], a[3] - b[1], a[4] - b[1] }')
  measure sed "sed 's/^\.code 523/.code 523/' '$text' >'$work/sed1.txt';
               sed 's/^\.code 523/.code 523/' '$work/sed1.txt' >'$work/sed2.txt'"
  check_text "$work/sed2.txt" "sed, $what"
  measure cat "cat '$text' >'$work/cat1.txt'; cat '$work/cat1.txt' >'$work/cat2.txt'"
  row tintwork "$target on $lines lines of $what text (peer: two sed passes; floor: two cat passes)" \
    "$ours" "$sed" "$cat" 0.3 3
}

# The generated text form: at least a million lines.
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
rm -f "$work/big.cgm"
echo "generated text form: $lines lines, $(($(stat -c %s "$work/text.txt") / 1024 / 1024)) MiB (metafile $mib MiB)"
clipart_metafile "$build/bin" "$work/clip.cgm" 10000000
"$build/bin/mflist" "$work/clip.cgm" "$work/clip.txt"
rm -f "$work/clip.cgm"
echo "clip-art-shaped text form: $(wc -l <"$work/clip.txt") lines, $(($(stat -c %s "$work/clip.txt") / 1024 / 1024)) MiB," \
  "$(grep -c '^\.code' "$work/clip.txt") code lines"

row_header
tint_rows "$work/text.txt" 04 generated
tint_rows "$work/clip.txt" 04 clip-art-shaped
tint_rows "$work/clip.txt" ZTK clip-art-shaped
