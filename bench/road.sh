#!/usr/bin/env bash
# The road on one small file: kelvane-convert (and scripts/convert, which runs it
# from a build tree) converting the bundled sample for 04, against the three
# programs it runs, run one after the other from sh in a folder of their own.
# Each is a loop of runs from sh; the figure is the whole loop, the loops' runs
# alternating. The road makes its working folder in the same RAM-backed folder as
# the three programs' (TMPDIR), so that both do their file work on one file
# system; one more row shows the road with its working folder below the
# caller's TMPDIR (/tmp when unset), which may be a disk.
# Usage: bench/road.sh [runs] (200).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/bench/lib.sh"
build_release
runs=${1:-200}
bin=$ROOT/build/bin
sample=$ROOT/samples/harbour.cgm
work=$(bench_workdir)
trap 'rm -rf "$work"' EXIT
mkdir "$work/three"
# loop NAME BODY: a sh script running BODY the given number of times.
loop() {
  printf 'i=0\nwhile [ $i -lt %s ]; do\n  %s\n  i=$((i + 1))\ndone\n' "$runs" "$2" >"$work/$1.sh"
}
loop three "cd '$work/three' && '$bin/mflist' '$sample' tempcgm.txt && '$bin/tintwork' 04 </dev/null >/dev/null && '$bin/mfbuild' ../three.cgm newcgm.txt; cd '$work'"
loop program "TMPDIR='$work' '$bin/kelvane-convert' '$sample' 04 '$work/program.cgm' </dev/null"
loop script "TMPDIR='$work' KELVANE_BIN='$bin' '$ROOT/scripts/convert' '$sample' 04 '$work/script.cgm' </dev/null"
loop usual "'$bin/kelvane-convert' '$sample' 04 '$work/usual.cgm' </dev/null"
usual_folder=${TMPDIR:-/tmp}
usual_kind=$(stat -f -c %T "$usual_folder" 2>/dev/null || echo "unknown")
measure_interleaved : three "sh '$work/three.sh'" program "sh '$work/program.sh'" \
  script "sh '$work/script.sh'" usual "sh '$work/usual.sh'"
# Every loop made the same metafile, and one that lists.
for result in program script usual; do
  cmp -s "$work/three.cgm" "$work/$result.cgm" ||
    { echo "the road's result ($result) differs from the three programs'" >&2; exit 1; }
done
if compgen -G "$work/kelvane-convert.*" >/dev/null; then echo "the road left its working folder behind" >&2; exit 1; fi
"$bin/mflist" "$work/three.cgm" >/dev/null || { echo "the road's result does not list" >&2; exit 1; }
row_header
row convert "the road on 1 small file, $runs times: kelvane-convert, its working folder beside theirs (peer: the three programs; target 1.3)" \
  "$program" "$three" - 1.3
row convert "the road on 1 small file, $runs times: scripts/convert, its working folder beside theirs (peer: the three programs; target 1.3)" \
  "$script" "$three" - 1.3
row convert "the road on 1 small file, $runs times: kelvane-convert, its working folder in $usual_folder ($usual_kind) (peer: the three programs in RAM)" \
  "$usual" "$three"
