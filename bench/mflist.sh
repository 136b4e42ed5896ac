#!/usr/bin/env bash
# mflist against od printing every word as decimal text, and cat as the floor,
# on a generated metafile of at least 32 MiB.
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
measure floor "cat '$work/big.cgm' >'$work/cat.bin'"
echo "| program | work | ours | peer | ratio | peak memory |"
echo "|---|---|---|---|---|---|"
row mflist "list ${mib} MiB metafile (peer: od -t d2)" "$ours" "$od"
row mflist "list ${mib} MiB metafile (peer: cat, the floor)" "$ours" "$floor"
