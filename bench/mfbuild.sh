#!/usr/bin/env bash
# mfbuild rebuilding a metafile from the lister's text, against xxd -r -p
# rebuilding the same metafile from its hex dump: a generated metafile of at
# least 32 MiB, and a clip-art-shaped one of 10 MB (the sample's picture body
# repeated). Two floors: counting the lines of the text (wc -l), and reading
# the text plus writing the metafile (cat in >/dev/null; cat out > copy).
# Goals: 0.3 of xxd -r -p, 4 of read + write.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/bench/lib.sh"
build_release
work=$(bench_workdir)
trap 'rm -rf "$work"' EXIT
bin=$ROOT/build/bin
mib=${BENCH_MIB:-40}

# build_rows TEXT METAFILE WHAT: the rows of one text; METAFILE is what it must build.
build_rows() {
  local text=$1 want=$2 what=$3 ours peer lines readwrite small text_mib bin_mib
  xxd -p "$want" >"$work/big.hex"
  measure ours "'$bin/mfbuild' '$work/out.cgm' '$text'"
  measure peer "xxd -r -p '$work/big.hex' >'$work/xxd.cgm'"
  measure lines "wc -l '$text'"
  measure readwrite "cat '$text' >/dev/null; cat '$work/out.cgm' >'$work/copy.cgm'"
  cmp -s "$want" "$work/out.cgm" || { echo "mfbuild, $what: the metafile was not rebuilt" >&2; exit 1; }
  cmp -s "$want" "$work/xxd.cgm" || { echo "xxd, $what: the metafile was not rebuilt" >&2; exit 1; }
  text_mib=$(awk -v b="$(stat -c %s "$text")" 'BEGIN{printf "%.0f", b/1048576}')
  bin_mib=$(awk -v b="$(stat -c %s "$want")" 'BEGIN{printf "%.1f", b/1048576}')
  row mfbuild "build $bin_mib MiB metafile from ${text_mib} MiB of $what text (peer: xxd -r -p; floor: read + write)" \
    "$ours" "$peer" "$readwrite" 0.3 4
  row mfbuild "build $bin_mib MiB metafile from ${text_mib} MiB of $what text (peer: xxd -r -p; floor: wc -l)" \
    "$ours" "$peer" "$lines"
  # Peak memory must not grow with the input: build a quarter of the text too.
  head -c $(($(stat -c %s "$text") / 4)) "$text" >"$work/quarter.txt"
  RUNS=1 measure small "'$bin/mfbuild' '$work/small.cgm' '$work/quarter.txt'"
  notes+=("peak memory, $what: $(awk -v k="$(awk '{print $2}' <<<"$small")" 'BEGIN{printf "%.1f", k/1024}') MiB on a quarter of the text, $(awk -v k="$(awk '{print $2}' <<<"$ours")" 'BEGIN{printf "%.1f", k/1024}') MiB on all of it")
}

notes=()
row_header
"$ROOT/build/bench/gen_metafile" "$work/gen.cgm" "$mib"
"$bin/mflist" "$work/gen.cgm" "$work/gen.txt"
build_rows "$work/gen.txt" "$work/gen.cgm" generated
rm -f "$work/gen.cgm" "$work/gen.txt"
clipart_metafile "$bin" "$work/clip.cgm" 10000000
"$bin/mflist" "$work/clip.cgm" "$work/clip.txt"
build_rows "$work/clip.txt" "$work/clip.cgm" clip-art-shaped
echo
printf '%s\n' "${notes[@]}"
