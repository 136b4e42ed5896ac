#!/usr/bin/env bash
# mflist piped into mfbuild on a generated metafile (256 MiB; BENCH_PIPE_MIB sets
# it), against the slower of the two alone: with the pipe widened, the two run
# side by side, so the pipe costs little more than the slower program. The
# metafile built from the pipe must equal the input. Goal: 1.2 of the slower.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/bench/lib.sh"
build_release
work=$(bench_workdir)
trap 'rm -rf "$work"' EXIT
bin=$ROOT/build/bin
mib=${BENCH_PIPE_MIB:-256}

"$ROOT/build/bench/gen_metafile" "$work/gen.cgm" "$mib"
"$bin/mflist" "$work/gen.cgm" "$work/gen.txt"
measure_interleaved : \
  piped "'$bin/mflist' '$work/gen.cgm' | '$bin/mfbuild' '$work/piped.cgm'" \
  lister "'$bin/mflist' '$work/gen.cgm' >/dev/null" \
  builder "'$bin/mfbuild' '$work/built.cgm' '$work/gen.txt'"
cmp -s "$work/gen.cgm" "$work/piped.cgm" ||
  { echo "mflist | mfbuild: the metafile built from the pipe differs from the input" >&2; exit 1; }
slower=$lister
awk -v b="${builder%% *}" -v l="${lister%% *}" 'BEGIN { exit !(b > l) }' && slower=$builder
row_header
row mflist "mflist piped into mfbuild, a $mib MiB generated metafile (peer: the slower of the two alone)" \
  "$piped" "$slower" - 1.2
