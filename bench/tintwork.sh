#!/usr/bin/env bash
# Benchmark of the restructurer: `tintwork 04` (both passes, Applause II) on the
# lister's text of a large metafile, against GNU sed running two passes of one
# substitution over the same text. Prints the times, their ratio and the peak
# memory of tintwork. Usage: bench/tintwork.sh [MiB] (size of the metafile, 8).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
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

best() { # best of three runs of "$@", in nanoseconds
  local best=0 start t
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$@"
    t=$(($(date +%s%N) - start))
    ((best == 0 || t < best)) && best=$t
  done
  echo "$best"
}

run_tintwork() {
  cp "$work/text.txt" "$work/tempcgm.txt"
  (cd "$work" && "$build/bin/tintwork" 04 </dev/null >/dev/null)
}
run_sed() {
  sed 's/^\.code 523/.code 523/' "$work/text.txt" >"$work/sed1.txt"
  sed 's/^\.code 523/.code 523/' "$work/sed1.txt" >"$work/sed2.txt"
}
copy_only() { cp "$work/text.txt" "$work/tempcgm.txt"; }

t_copy=$(best copy_only)
t_tint=$(($(best run_tintwork) - t_copy))  # without copying the input in place
t_sed=$(best run_sed)
awk -v t="$t_tint" -v s="$t_sed" 'BEGIN {
  printf "tintwork 04:        %.3f s\n", t / 1e9
  printf "sed, two passes:    %.3f s\n", s / 1e9
  printf "ratio tintwork/sed: %.2f (target: at most 1.00)\n", t / s
}'

# Peak memory of one run.
cp "$work/text.txt" "$work/tempcgm.txt"
if [[ -x /usr/bin/time ]]; then
  (cd "$work" && /usr/bin/time -v -o "$work/time.txt" "$build/bin/tintwork" 04 </dev/null >/dev/null)
  peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
else
  # Without GNU time: sample the high-water mark of the running process.
  (cd "$work" && exec "$build/bin/tintwork" 04 </dev/null >/dev/null) &
  pid=$!
  peak=0
  while kill -0 "$pid" 2>/dev/null; do
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    ((hwm > peak)) && peak=$hwm
    sleep 0.01
  done
  wait "$pid" || true
fi
echo "tintwork peak memory: ${peak} KiB"
[[ -s $work/newcgm.txt ]] || { echo "tintwork left no newcgm.txt" >&2; exit 1; }
# One line for the report of bench/run.
awk -v t="$t_tint" -v s="$t_sed" -v k="$peak" -v n="$lines" 'BEGIN {
  printf "| tintwork | 04 on %d lines of text (peer: two sed passes) | %.3fs | %.3fs | %.2f | %.1f MiB |\n",
    n, t / 1e9, s / 1e9, t / s, k / 1024 }'
