#!/usr/bin/env bash
# The installer over a program disk of many small files: a first run into an
# empty target and a second run that replaces every copy; the peer is cp -p
# of the same files into a new folder, and again over the copies.
# Usage: bench/install.sh [files] (10000).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/bench/lib.sh"
build_release
files=${1:-10000}
work=$(bench_workdir)
trap 'rm -rf "$work"' EXIT
mkdir "$work/disk" "$work/home" "$work/cp"
printf 'menu\n' >"$work/disk/KVMAIN.EXE"
for ((i = 0; i < files; i++)); do printf 'file %d\n' "$i" >"$work/disk/$(printf 'F%05d.DAT' "$i")"; done
install="cd '$work/disk' && printf 'x\rn' | HOME='$work/home' '$ROOT/build/bin/kelvane-install'"
RUNS=1 measure first "$install"
measure again "$install"
RUNS=1 measure cpfirst "cp -p '$work/disk/'* '$work/cp/'"
measure cpagain "cp -p '$work/disk/'* '$work/cp/'"
cmp <(cd "$work/disk" && cat -- *) <(cd "$work/home/.kelvane/drive_c/KELVANEX" && cat -- *) ||
  { echo "the copies differ from the program disk" >&2; exit 1; }
row_header
row kelvane-install "a program disk of $files files, first run (peer: cp -p)" "$first" "$cpfirst"
row kelvane-install "the same again, every copy replaced (peer: cp -p over the copies)" "$again" "$cpagain"
