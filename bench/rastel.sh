#!/usr/bin/env bash
# Benchmark of rastel: one VGA picture (rastel -Z9) of a metafile of thousands
# of filled polygons, against GNU plotutils drawing the same polygons into a
# raster of the same size (plot -T pnm on the equivalent GNU metafile).
# Usage: bench/rastel.sh [polygons] [runs]. Prints the time per picture and the ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
polygons=${1:-5000}
runs=${2:-10}

if [[ ! -x build/bin/rastel ]]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j6 --target rastel >/dev/null
fi
if ! command -v plot >/dev/null || ! command -v graph >/dev/null; then
  if [[ $EUID -eq 0 ]]; then
    apt-get install -y plotutils >/dev/null
  else
    echo "bench/rastel.sh needs the Debian package plotutils: apt-get install plotutils" >&2
    exit 1
  fi
fi
rastel=$PWD/build/bin/rastel
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same polygons twice: as a binary metafile for rastel, and as x y pairs
# (closed, a blank line after each) for graph to turn into a GNU metafile.
perl - "$polygons" "$work/polys.cgm" "$work/polys.txt" <<'PERL'
use strict;
my ($count, $cgm, $txt) = @ARGV;
srand(1989);
open(my $c, '>:raw', $cgm) or die;
open(my $t, '>', $txt) or die;
sub header { my ($code, $len) = @_; my $h = (int($code / 100) << 12) | (($code % 100) << 5);
  return $len < 31 ? pack('n', $h | $len) : pack('nn', $h | 31, $len); }
sub element { my ($code, @w) = @_; return header($code, 2 * @w) . pack('n*', map { $_ & 0xFFFF } @w); }
print $c header(1, 5), "\x04test\x00";
for (1 .. $count) {
  my ($cx, $cy, $r) = (int(rand(9000)) + 500, int(rand(9000)) + 500, int(rand(400)) + 50);
  my $n = 3 + int(rand(6));
  my @xy;
  for my $i (0 .. $n - 1) {
    my $a = 6.2831853 * $i / $n;
    push @xy, int($cx + $r * cos($a)), int($cy + $r * sin($a));
  }
  print $c element(522, (1, 3, 0)[int(rand(3))]), element(523, 2 + int(rand(14))),
    element(524, int(rand(16))), element(407, @xy);
  for (my $i = 0; $i < @xy; $i += 2) { print $t "$xy[$i] $xy[$i + 1]\n"; }
  print $t "$xy[0] $xy[1]\n\n";
}
print $c element(401, 0, 0, 10000, 10000), header(2, 0);
PERL
graph -T meta -C -q 0.5 -g 0 -x 0 10000 -y 0 10000 "$work/polys.txt" >"$work/polys.meta"

# Microseconds per run of a command, over $runs runs in $work, its standard
# output going to the file named first.
per_picture() {
  local out=$1 start end
  shift
  cd "$work"
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$@" >"$out" 2>/dev/null; done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))
}
raster_us=$(per_picture /dev/null "$rastel" -Z9 polys.cgm)
plot_us=$(per_picture polys.pnm plot -T pnm --bitmap-size 640x480 polys.meta)
[[ -s $work/polys.pcx && -s $work/polys.pnm ]] || { echo "a picture was not made" >&2; exit 1; }

echo "polygons:          $polygons"
echo "rastel -Z9:        $((raster_us / 1000)).$(printf %03d $((raster_us % 1000))) ms per picture"
echo "plot -T pnm:       $((plot_us / 1000)).$(printf %03d $((plot_us % 1000))) ms per picture"
awk -v a="$plot_us" -v b="$raster_us" \
  'BEGIN { r = a / b; printf "ratio plot/rastel: %.2f (target at least 2.00: %s)\n", r, (r >= 2 ? "met" : "missed") }'
# One line for the report of bench/run: time per picture and peak memory.
peak=0
if [[ -x /usr/bin/time ]]; then
  (cd "$work" && /usr/bin/time -o time.txt -f '%M' "$rastel" -Z9 polys.cgm >/dev/null 2>&1) || true
  peak=$(tail -n 1 "$work/time.txt")
fi
awk -v a="$raster_us" -v b="$plot_us" -v k="$peak" -v n="$polygons" 'BEGIN {
  printf "| rastel | -Z9, %d polygons, one picture (peer: plot -T pnm) | %.4fs | %.4fs | %.2f | %.1f MiB |\n",
    n, a / 1e6, b / 1e6, a / b, k / 1024 }'

# The true-colour row: rastel -T -P (24-bit drawing saved as PNG) against plot -T png on
# the same polygons (polys.cgm and polys.meta in $work) at the same size. Target: no
# slower than plot (ratio at most 1.00). Self-contained: its own timing, its own line.
true_png_row() {
  local count=$1 ours_us peer_us peak=0 start end
  cd "$work"
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$rastel" -T -P -W 639 -H 479 polys.cgm >/dev/null 2>&1; done
  end=$(date +%s%N)
  ours_us=$(((end - start) / runs / 1000))
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do plot -T png --bitmap-size 640x480 polys.meta >polys-plot.png; done
  end=$(date +%s%N)
  peer_us=$(((end - start) / runs / 1000))
  [[ -s polys.png && -s polys-plot.png ]] || { echo "a PNG was not made" >&2; exit 1; }
  if [[ -x /usr/bin/time ]]; then
    /usr/bin/time -o time.txt -f '%M' "$rastel" -T -P -W 639 -H 479 polys.cgm >/dev/null 2>&1 || true
    peak=$(tail -n 1 time.txt)
  fi
  awk -v a="$ours_us" -v b="$peer_us" 'BEGIN {
    printf "rastel -T -P %.3f ms, plot -T png %.3f ms per picture\n", a / 1e3, b / 1e3
    printf "  ours/peer %.2f (target at most 1.00: %s)\n", a / b, (a <= b ? "met" : "missed") }'
  awk -v a="$ours_us" -v b="$peer_us" -v k="$peak" -v n="$count" 'BEGIN {
    printf "| rastel | -T -P, %d polygons, one 24-bit PNG (peer: plot -T png) | %.4fs | %.4fs | %.2f | %.1f MiB |\n",
      n, a / 1e6, b / 1e6, a / b, k / 1024 }'
}
true_png_row "$polygons"
