#!/usr/bin/env bash
# mfbuild rebuilding a generated metafile of at least 32 MiB from the lister's
# text, against xxd -r -p rebuilding the same metafile from its hex dump. Two
# floors: counting the lines of the text (wc -l), and reading the text plus
# writing the metafile (cat in >/dev/null; cat out > copy).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/bench/lib.sh"
build_release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mib=${BENCH_MIB:-40}
"$ROOT/build/bench/gen_metafile" "$work/big.cgm" "$mib"
"$ROOT/build/bin/mflist" "$work/big.cgm" "$work/big.txt"
xxd -p "$work/big.cgm" >"$work/big.hex"

measure ours "'$ROOT/build/bin/mfbuild' '$work/out.cgm' '$work/big.txt'"
measure peer "xxd -r -p '$work/big.hex' >'$work/xxd.cgm'"
measure lines "wc -l '$work/big.txt'"
measure readwrite "cat '$work/big.txt' >/dev/null; cat '$work/out.cgm' >'$work/copy.cgm'"
cmp -s "$work/big.cgm" "$work/out.cgm" || { echo "mfbuild did not rebuild the metafile" >&2; exit 1; }
cmp -s "$work/big.cgm" "$work/xxd.cgm" || { echo "xxd did not rebuild the metafile" >&2; exit 1; }

# Peak memory must not grow with the input: build a quarter of the text too.
head -c $(($(stat -c %s "$work/big.txt") / 4)) "$work/big.txt" >"$work/quarter.txt"
measure small "'$ROOT/build/bin/mfbuild' '$work/small.cgm' '$work/quarter.txt'"

text_mib=$(awk -v b="$(stat -c %s "$work/big.txt")" 'BEGIN{printf "%.0f", b/1048576}')
row_header
row mfbuild "build ${mib} MiB metafile from ${text_mib} MiB of text (peer: xxd -r -p; floor: read + write)" \
  "$ours" "$peer" "$readwrite"
row mfbuild "build ${mib} MiB metafile from ${text_mib} MiB of text (peer: xxd -r -p; floor: wc -l)" \
  "$ours" "$peer" "$lines"
echo
echo "peak memory: $(awk -v k="${small#* }" 'BEGIN{printf "%.1f", k/1024}') MiB on a quarter of the text," \
  "$(awk -v k="${ours#* }" 'BEGIN{printf "%.1f", k/1024}') MiB on all of it"
