#!/usr/bin/env bash
# A folder of converted samples: scripts/convert over 1,000 metafiles for target
# 04, once on every core (xargs -P "$(nproc)") and once serially (the peer).
# The floor is the serial time divided by the cores: perfect scaling.
# Usage: bench/folder.sh [files] (1000). Every run converts the whole folder once.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/bench/lib.sh"
build_release
files=${1:-1000}
cores=$(nproc)
work=$(bench_workdir)
trap 'rm -rf "$work"' EXIT
mkdir "$work/in" "$work/serial" "$work/cores"
for ((i = 0; i < files; i++)); do
  sample=harbour.cgm
  ((i % 2)) && sample=harbour-applause.cgm
  cp "$ROOT/samples/$sample" "$work/in/$(printf 'pic%04d.cgm' "$i")"
done
export KELVANE_BIN=$ROOT/build/bin
convert=$ROOT/scripts/convert
RUNS=1 measure all "cd '$work/in' && ls | xargs -P '$cores' -I{} '$convert' {} 04 ../cores/{}"
RUNS=1 measure serial "cd '$work/in' && ls | xargs -I{} '$convert' {} 04 ../serial/{}"
for f in "$work"/in/*; do
  cmp -s "$work/serial/${f##*/}" "$work/cores/${f##*/}" ||
    { echo "the parallel result ${f##*/} differs" >&2; exit 1; }
done
floor=$(awk -v s="$(seconds "$serial")" -v c="$cores" 'BEGIN{printf "%.3f", s / c}')
row_header
row convert "a folder of $files samples for 04 on $cores cores (peer: serially; floor: serial / $cores)" \
  "$all" "$serial" "$floor"
