#!/usr/bin/env bash
# mflist against od printing every word as decimal text, on a generated
# metafile of at least 32 MiB and on a clip-art-shaped one of 10 MB (the
# sample's picture body repeated, built by mfbuild). Two floors: copying the
# binary input, and copying a file of mflist's own output size (what it must
# write at least). Goals: 0.08 of od, 2 of copying the output.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/bench/lib.sh"
build_release
work=$(bench_workdir)
trap 'rm -rf "$work"' EXIT
bin=$ROOT/build/bin
mib=${BENCH_MIB:-40}

# list_rows INPUT WORK...: the rows of one input (WORK describes it).
list_rows() {
  local input=$1 what=$2 ours od copy_in copy_out text_mib
  measure ours "'$bin/mflist' '$input' '$work/big.txt'"
  check_text "$work/big.txt" "mflist, $what"
  "$bin/mfbuild" "$work/back.cgm" "$work/big.txt" >/dev/null
  cmp -s "$input" "$work/back.cgm" || { echo "mflist, $what: its text does not build the metafile again" >&2; exit 1; }
  measure od "od -An -v -t d2 --endian=big '$input' >'$work/od.txt'"
  check_text "$work/od.txt" "od, $what"
  measure copy_in "cat '$input' >'$work/copy.cgm'"
  measure copy_out "cat '$work/big.txt' >'$work/copy.txt'"
  text_mib=$(awk -v b="$(stat -c %s "$work/big.txt")" 'BEGIN{printf "%.0f", b/1048576}')
  row mflist "list $what (peer: od -t d2; floor: copy its ${text_mib} MiB of text)" \
    "$ours" "$od" "$copy_out" 0.08 2
  row mflist "list $what (peer: od -t d2; floor: copy the input)" "$ours" "$od" "$copy_in"
}

row_header
"$ROOT/build/bench/gen_metafile" "$work/gen.cgm" "$mib"
list_rows "$work/gen.cgm" "${mib} MiB generated metafile"
rm -f "$work/gen.cgm"
clipart_metafile "$bin" "$work/clip.cgm" 10000000
list_rows "$work/clip.cgm" \
  "$(awk -v b="$(stat -c %s "$work/clip.cgm")" 'BEGIN{printf "%.1f", b/1e6}') MB clip-art-shaped metafile"
