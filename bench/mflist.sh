#!/usr/bin/env bash
# mflist against od printing every word as decimal text, on a generated
# metafile of at least 32 MiB. Two floors: copying the binary input, and
# copying a file of mflist's own output size (what it must write at least).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/bench/lib.sh"
build_release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mib=${BENCH_MIB:-40}
"$ROOT/build/bench/gen_metafile" "$work/big.cgm" "$mib"
measure ours "'$ROOT/build/bin/mflist' '$work/big.cgm' '$work/big.txt'"
measure od "od -An -v -t d2 --endian=big '$work/big.cgm' >'$work/od.txt'"
measure copy_in "cat '$work/big.cgm' >'$work/copy.cgm'"
measure copy_out "cat '$work/big.txt' >'$work/copy.txt'"
text_mib=$(awk -v b="$(stat -c %s "$work/big.txt")" 'BEGIN{printf "%.0f", b/1048576}')
row_header
row mflist "list ${mib} MiB metafile (peer: od -t d2; floor: copy its ${text_mib} MiB of text)" \
  "$ours" "$od" "$copy_out"
row mflist "list ${mib} MiB metafile (peer: od -t d2; floor: copy the ${mib} MiB input)" \
  "$ours" "$od" "$copy_in"
