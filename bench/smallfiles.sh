#!/usr/bin/env bash
# Many small files: each program, and the road (scripts/convert), over 1,000
# clip-art-shaped files of about 1 KB (metafiles for mflist, rastel and the
# road, texts for mfbuild and tintwork), one process a file in a loop from sh,
# against /bin/true run the same way with the same arguments (the peer: what
# starting a process costs). Goal: at most 2.5 x true's cost a file. The
# road's floor is its three programs run by the same loop without the road, and
# its goal that floor alone (at most 1.3 x); the road makes its working folder in
# the same RAM-backed folder as theirs.
# kelvane-convert (the road as a program) gets its row too where it is built.
# Usage: bench/smallfiles.sh [files] (1000).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/bench/lib.sh"
build_release
files=${1:-1000}
bin=$ROOT/build/bin
work=$(bench_workdir)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir cgm txt list built pcx tint road roadfloor

clipart_metafile "$bin" one.cgm 1024
"$bin/mflist" one.cgm one-listing.txt
"$bin/mflist" "$ROOT/samples/harbour.cgm" sample.txt
clipart_text sample.txt one.txt 1024
for ((i = 0; i < files; i++)); do
  name=$(printf 'f%04d' "$i")
  cp one.cgm "cgm/$name.cgm"
  cp one.txt "txt/$name.txt"
  mkdir "tint/$name" "roadfloor/$name"
done
echo "small files: $files metafiles of $(stat -c %s one.cgm) bytes, $files texts of $(stat -c %s one.txt) bytes"

# loop NAME BODY: a script for sh running BODY for each file ($f: the path,
# $n: the name without folder and extension).
loop() {
  printf 'for f in %s; do n=${f##*/}; n=${n%%.*}; %s; done\n' "$2" "$3" >"$work/$1.sh"
}
# small_row PROGRAM WHAT FILES OURS_BODY TRUE_BODY [SETUP [FLOOR_BODY FLOOR_GOAL]]: the
# runs of ours, of true and of the floor alternate. A row with a floor (the road's)
# is judged by its floor alone: the road's goal is at most FLOOR_GOAL x its three
# programs; true's column only shows what starting a process costs.
small_row() {
  local program=$1 what=$2 glob=$3 setup=${6:-:} ours peer floor=- per_file peer_goal=2.5
  loop "$program" "$glob" "$4"
  loop "$program-true" "$glob" "$5"
  if [[ -n ${7:-} ]]; then
    loop "$program-floor" "$glob" "$7"
    measure_interleaved "$setup" ours "sh '$work/$program.sh'" peer "sh '$work/$program-true.sh'" \
      floor "sh '$work/$program-floor.sh'"
    peer_goal=-
  else
    measure_interleaved "$setup" ours "sh '$work/$program.sh'" peer "sh '$work/$program-true.sh'"
  fi
  per_file=$(awk -v o="$ours" -v p="$peer" -v n="$files" 'BEGIN {
    printf "%.2f ms a file against %.2f ms", o * 1000 / n, p * 1000 / n }')
  row "$program" "$files files of about 1 KB, $what: $per_file (peer: /bin/true a file from the same sh loop${7:+; floor: its three programs without the road})" \
    "$ours" "$peer" "$floor" "$peer_goal" "${8:--}"
}

# Every output made, none empty, all alike (the inputs are); the first checked.
same_outputs() {
  local count
  count=$(find "$1" -type f -name "$2" -size +0 | wc -l)
  ((count == files)) || { echo "$3: $count of $files outputs made" >&2; exit 1; }
  (($(find "$1" -type f -name "$2" -exec md5sum {} + | awk '{print $1}' | sort -u | wc -l) == 1)) ||
    { echo "$3: the outputs differ" >&2; exit 1; }
}

row_header
small_row mflist "lister" "$work/cgm/*.cgm" \
  "'$bin/mflist' \"\$f\" '$work/list/'\$n.txt" "/bin/true \"\$f\" '$work/list/'\$n.txt"
same_outputs list '*.txt' mflist
cmp -s list/f0000.txt one-listing.txt || { echo "mflist: the listing differs" >&2; exit 1; }

small_row mfbuild "builder" "$work/txt/*.txt" \
  "'$bin/mfbuild' '$work/built/'\$n.cgm \"\$f\"" "/bin/true '$work/built/'\$n.cgm \"\$f\""
same_outputs built '*.cgm' mfbuild
"$bin/mflist" built/f0000.cgm back.txt
check_text back.txt mfbuild

# tintwork takes tempcgm.txt in the current folder and deletes it: put it back before each run.
small_row tintwork "04" "$work/tint/*" \
  "cd \"\$f\"; '$bin/tintwork' 04 </dev/null >/dev/null" "cd \"\$f\"; /bin/true 04 </dev/null >/dev/null" \
  "for d in '$work'/tint/*; do cp '$work/one.txt' \"\$d/tempcgm.txt\"; done"
same_outputs tint newcgm.txt tintwork
if cmp -s tint/f0000/newcgm.txt one.txt; then echo "tintwork: the text was refused" >&2; exit 1; fi

small_row rastel "default drawing" "$work/cgm/*.cgm" \
  "'$bin/rastel' \"\$f\" '$work/pcx' >/dev/null" "/bin/true \"\$f\" '$work/pcx' >/dev/null"
same_outputs pcx '*.pcx' rastel
check_picture pcx/f0000.pcx rastel

# The road's floor: mflist, tintwork and mfbuild by hand in a folder of each file.
RUNS=$((${RUNS:-3} < 3 ? ${RUNS:-3} : 3)) small_row convert "the road for 04" "$work/cgm/*.cgm" \
  "TMPDIR='$work' KELVANE_BIN='$bin' '$ROOT/scripts/convert' \"\$f\" 04 '$work/road/'\$n.cgm" \
  "/bin/true \"\$f\" 04 '$work/road/'\$n.cgm" : \
  "d='$work/roadfloor/'\$n; '$bin/mflist' \"\$f\" \$d/tempcgm.txt; cd \$d; '$bin/tintwork' 04 </dev/null >/dev/null; '$bin/mfbuild' \$d/out.cgm \$d/newcgm.txt" \
  1.3
same_outputs road '*.cgm' convert
if [[ -x $bin/kelvane-convert ]]; then
  mkdir "$work/program"
  RUNS=$((${RUNS:-3} < 3 ? ${RUNS:-3} : 3)) small_row convert "kelvane-convert for 04" "$work/cgm/*.cgm" \
    "TMPDIR='$work' '$bin/kelvane-convert' \"\$f\" 04 '$work/program/'\$n.cgm </dev/null" \
    "/bin/true \"\$f\" 04 '$work/program/'\$n.cgm </dev/null" : \
    "d='$work/roadfloor/'\$n; '$bin/mflist' \"\$f\" \$d/tempcgm.txt; cd \$d; '$bin/tintwork' 04 </dev/null >/dev/null; '$bin/mfbuild' \$d/out.cgm \$d/newcgm.txt" \
    1.3
  same_outputs program '*.cgm' kelvane-convert
  cmp -s program/f0000.cgm road/f0000.cgm || { echo "kelvane-convert: differs from scripts/convert" >&2; exit 1; }
fi
if cmp -s road/f0000.cgm one.cgm; then echo "convert: the metafile was copied unchanged" >&2; exit 1; fi
cmp -s road/f0000.cgm roadfloor/f0000/out.cgm || { echo "convert: differs from its three programs" >&2; exit 1; }
