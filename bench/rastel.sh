#!/usr/bin/env bash
# Benchmark of rastel: one VGA picture (rastel -Z9) of a metafile of thousands
# of filled polygons, against two references:
# - the peer, GNU plotutils drawing the same polygons into a raster of the same
#   size and netpbm saving it as PCX (plot -T pnm | ppmtopcx);
# - the floor, a process that starts and writes as many pixels in as many spans
#   as rastel's drawing does (build/bench/pixel_floor, with the counts that
#   build/bench/rastel_counts reports for the same run).
# Usage: bench/rastel.sh [runs] [polygons...]. Prints the figures and one table
# row per size: ours, peer, floor, ours/peer, ours/floor, peak memory; then the
# same for a clip-art-shaped metafile (the sample's picture body repeated,
# 10 MB) in the default drawing. Each figure is the median of the runs.
# Targets: ours at most 0.2 x the peer and at most 3 x the floor.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
source bench/lib.sh
runs=${1:-10}
shift || true
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(5000 50000)

if [[ ! -x build/bin/rastel || ! -x build/bench/rastel_counts || ! -x build/bench/pixel_floor ]]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j4 --target rastel rastel_counts pixel_floor >/dev/null
fi
if ! command -v plot >/dev/null || ! command -v graph >/dev/null || ! command -v ppmtopcx >/dev/null; then
  if [[ $EUID -eq 0 ]]; then
    apt-get install -y plotutils netpbm >/dev/null
  else
    echo "bench/rastel.sh needs the Debian packages plotutils and netpbm" >&2
    exit 1
  fi
fi
rastel=$PWD/build/bin/rastel
counts=$PWD/build/bench/rastel_counts
floor=$PWD/build/bench/pixel_floor
work=$(bench_workdir)
trap 'rm -rf "$work"' EXIT

# The same polygons twice: as a binary metafile for rastel, and as x y pairs
# (closed, a blank line after each) for graph to turn into a GNU metafile.
make_polygons() {
  perl - "$1" "$2" "$3" <<'PERL'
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
}

# Microseconds of the median run of a command line, over $runs runs in $work,
# the timing's own cost (harness_us: an empty command's median) taken off; the
# fastest and the slowest run go to $work/spread.
harness_us=0
per_run() {
  local start end i times=() us
  cd "$work"
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    bash -c "$1" >/dev/null 2>&1
    end=$(date +%s%N)
    us=$(((end - start) / 1000 - harness_us))
    times+=($((us > 0 ? us : 0)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk 'NR == 1 { min = $1 } { t[NR] = $1 } END {
    print min, t[NR] > "spread"; print t[int((NR + 1) / 2)] }'
}

# us_value MEDIAN_US [PEAK_KIB]: a value for lib.sh's row from per_run's median
# and the spread it left.
us_value() {
  local min max
  read -r min max <"$work/spread"
  awk -v m="$1" -v k="${2:-0}" -v a="$min" -v b="$max" 'BEGIN {
    printf "%.4f %s %.4f %.4f", m / 1e6, k, a / 1e6, b / 1e6 }'
}

rows=()
harness_us=$(runs=15 && per_run true)
for polygons in "${sizes[@]}"; do
  make_polygons "$polygons" "$work/polys.cgm" "$work/polys.txt"
  graph -T meta -C -q 0.5 -g 0 -x 0 10000 -y 0 10000 "$work/polys.txt" >"$work/polys.meta"
  read -r _ spans _ pixels < <(cd "$work" && "$counts" -Z9 polys.cgm 2>&1 >/dev/null | tail -n 1)
  peak=0
  if [[ -x /usr/bin/time ]]; then
    (cd "$work" && /usr/bin/time -o time.txt -f '%M' "$rastel" -Z9 polys.cgm >/dev/null 2>&1) || true
    peak=$(tail -n 1 "$work/time.txt")
  fi
  ours_us=$(per_run "'$rastel' -Z9 polys.cgm")
  ours=$(us_value "$ours_us" "$peak")
  peer_us=$(per_run "plot -T pnm --bitmap-size 640x480 polys.meta | ppmtopcx >peer.pcx")
  peer=$(us_value "$peer_us")
  floor_us=$(per_run "'$floor' $spans $pixels")
  floor_value=$(us_value "$floor_us")
  check_picture "$work/polys.pcx" "rastel -Z9, $polygons polygons"
  check_picture "$work/peer.pcx" "plot | ppmtopcx, $polygons polygons"
  echo "polygons $polygons: $spans spans, $pixels pixels drawn"
  awk -v o="$ours_us" -v p="$peer_us" -v f="$floor_us" 'BEGIN {
    printf "  rastel -Z9 %.3f ms, plot | ppmtopcx %.3f ms, floor %.3f ms\n", o / 1e3, p / 1e3, f / 1e3
    printf "  ours/peer %.2f (target at most 0.20: %s), ours/floor %.2f (target at most 3.00: %s)\n",
      o / p, (o / p <= 0.2 ? "met" : "missed"), o / f, (o / f <= 3 ? "met" : "missed") }'
  rows+=("$(row rastel "-Z9, $polygons polygons: $spans spans, $pixels pixels (peer: plot -T pnm, ppmtopcx; floor: start-up and as many pixels)" \
    "$ours" "$peer" "$floor_value" 0.2 3)")
done
# The lines for the report of bench/run.
printf '%s\n' "${rows[@]}"

# The true-colour rows. Each is self-contained: its own metafile, timing and line.
source bench/lib.sh
export RUNS=${RUNS:-$runs}

# One picture (Begin Picture, VDC Extent, Begin Picture Body ... End Picture) of the same
# polygons: rastel -T -P against plot -T png at the same size. The row fails when the PNG
# holds one colour. Target: at most 0.5 x plot.
true_png_row() {
  local count=$1 ours peer
  make_polygons "$count" "$work/polys.cgm" "$work/polys.txt"
  perl -e 'local $/; my $m = <STDIN>; my $begin = substr($m, 0, 8); my $body = substr($m, 8, -2);
    print $begin, pack("n", 0x0062), "\x01p", pack("n", 0x20C8), pack("n4", 0, 0, 10000, 10000),
      pack("n", 0x0080), $body, pack("n", 0x00A0), pack("n", 0x0040)' \
    <"$work/polys.cgm" >"$work/picture.cgm"
  graph -T meta -C -q 0.5 -g 0 -x 0 10000 -y 0 10000 "$work/polys.txt" >"$work/polys.meta"
  measure ours "cd '$work' && '$rastel' -T -P -W 639 -H 479 picture.cgm"
  measure peer "cd '$work' && plot -T png --bitmap-size 640x480 polys.meta >polys-plot.png"
  [[ -s $work/picture.png && -s $work/polys-plot.png ]] || { echo "a PNG was not made" >&2; exit 1; }
  if [[ $(pngtopnm "$work/picture.png" | ppmhist -noheader | wc -l) -lt 2 ]]; then
    echo "rastel -T -P drew one colour: the benchmark draws nothing" >&2
    exit 1
  fi
  echo "polygons $count in one picture, true colour: rastel -T -P $(seconds "$ours") s, plot -T png $(seconds "$peer") s"
  echo "  ours/peer $(ratio "$ours" "$peer") (target at most 0.50)"
  row rastel "-T -P, $count polygons in one picture, one 24-bit PNG (peer: plot -T png)" "$ours" "$peer" - 0.5
}

# The bundled sample's picture body repeated to 1 MB, drawn by -T -P against the default
# drawing (-Z9) of the same file.
clip_art_row() {
  perl -e 'local $/; my $m = <STDIN>; my ($at, $body, $start, $end) = (0, "", -1, -1);
    while ($at + 2 <= length $m) {
      my $h = unpack("n", substr($m, $at, 2)); my $len = $h & 31; my $from = $at; $at += 2;
      if ($len == 31) { $len = unpack("n", substr($m, $at, 2)) & 0x7FFF; $at += 2; }
      $at += $len + ($len % 2); my $code = ($h >> 12) * 100 + (($h >> 5) & 127);
      $start = $at if $code == 4; $end = $from if $code == 5 && $end < 0; }
    $body = substr($m, $start, $end - $start); my $times = int(1048576 / length $body) + 1;
    print substr($m, 0, $start), $body x $times, substr($m, $end)' \
    <samples/harbour.cgm >"$work/clipart.cgm"
  local size ours peer
  size=$(stat -c %s "$work/clipart.cgm")
  measure ours "cd '$work' && '$rastel' -T -P clipart.cgm"
  measure peer "cd '$work' && '$rastel' -Z9 clipart.cgm"
  [[ -s $work/clipart.png ]] || { echo "the clip-art PNG was not made" >&2; exit 1; }
  echo "clip art of $size bytes: rastel -T -P $(seconds "$ours") s, rastel -Z9 $(seconds "$peer") s"
  row rastel "-T -P, the sample's picture body repeated to $((size / 1024)) KB (peer: rastel -Z9)" \
    "$ours" "$peer"
}

# Work bounded by what is drawn: 32 KB of wide polylines, and run-length cell arrays of
# 4 M cells in 8 KB an element, each against a bound of one second (the peer column).
bounded_rows() {
  perl -e 'srand(27); sub h { my ($c, $n) = @_; my $x = (int($c / 100) << 12) | (($c % 100) << 5);
      return $n < 31 ? pack("n", $x | $n) : pack("nn", $x | 31, $n); }
    my $m = h(1, 2) . "\x01t" . h(3, 2) . "\x01p" . h(206, 8) . pack("n4", 0, 0, 10000, 10000) . h(4, 0)
      . h(503, 4) . pack("n2", 40, 0);
    while (length $m < 32768) { my @p = map { int(rand(10000)) } 1 .. 200;
      $m .= h(401, 400) . pack("n*", @p); }
    print $m . h(5, 0) . h(2, 0)' >"$work/wide.cgm"
  perl -e 'sub h { my ($c, $n) = @_; my $x = (int($c / 100) << 12) | (($c % 100) << 5);
      return $n < 31 ? pack("n", $x | $n) : pack("nn", $x | 31, $n); }
    my $m = h(1, 2) . "\x01t" . h(3, 2) . "\x01p" . h(206, 8) . pack("n4", 0, 0, 2048, 2048) . h(4, 0);
    for my $k (1 .. 4) { my $rows = "";
      for my $r (0 .. 2047) { $rows .= pack("nCC", 2048, 1 + ($r + $k) % 15, 0); }
      my $params = pack("n6", 0, 0, 2048, 2048, 2048, 0) . pack("n4", 2048, 2048, 8, 0) . $rows;
      $m .= h(409, length $params) . $params; }
    print $m . h(5, 0) . h(2, 0)' >"$work/cells.cgm"
  local ours bound="1.000 0"
  measure ours "cd '$work' && '$rastel' -T -P wide.cgm"
  [[ -s $work/wide.png ]] || { echo "the wide polylines PNG was not made" >&2; exit 1; }
  echo "32 KB of wide polylines: rastel -T -P $(seconds "$ours") s (target at most 1 s)"
  row rastel "-T -P, 32 KB of polylines 40 pixels wide (peer: the bound of 1 s)" "$ours" "$bound"
  measure ours "cd '$work' && '$rastel' -T -P cells.cgm"
  [[ -s $work/cells.png ]] || { echo "the cell array PNG was not made" >&2; exit 1; }
  echo "4 run-length cell arrays of 4 M cells: rastel -T -P $(seconds "$ours") s (target at most 1 s)"
  row rastel "-T -P, 4 run-length cell arrays of 2048 x 2048 cells in 8 KB each (peer: the bound of 1 s)" \
    "$ours" "$bound"
}

true_png_row "${sizes[0]}"

# The clip-art row: the default drawing of a clip-art-shaped metafile of 10 MB
# (the sample's picture body repeated), against plot drawing its polygons
# (filled, edged; the polylines left out) into a raster of the same size and
# ppmtopcx; the floor as for the generated polygons.
clipart_row() {
  # Its runs take seconds: the median of RUNS (default 5), not of the sizes' runs.
  local spans pixels peak=0 ours peer floor_value runs=${RUNS:-5}
  clipart_metafile "$ROOT/build/bin" "$work/clip.cgm" 10000000
  "$ROOT/build/bin/mflist" "$work/clip.cgm" "$work/clip.txt"
  # The polygons' points as x y pairs, a blank line after each.
  tr -d '\r' <"$work/clip.txt" | awk '
    /^\.code 407/ { inside = 1; next }
    /^\./ { if (inside && n > 0) { for (i = 1; i <= n; i += 2) print p[i], p[i + 1]; print p[1], p[2]; print "" }
             inside = 0; n = 0; next }
    inside { for (i = 1; i <= NF; i++) p[++n] = $i }' >"$work/clip.xy"
  graph -T meta -C -q 0.5 -g 0 -x 0 1000 -y 0 800 "$work/clip.xy" >"$work/clip.meta"
  read -r _ spans _ pixels < <(cd "$work" && "$counts" clip.cgm 2>&1 >/dev/null | tail -n 1)
  if [[ -x /usr/bin/time ]]; then
    (cd "$work" && /usr/bin/time -o time.txt -f '%M' "$rastel" clip.cgm >/dev/null 2>&1) || true
    peak=$(tail -n 1 "$work/time.txt")
  fi
  ours=$(us_value "$(per_run "'$rastel' clip.cgm")" "$peak")
  peer=$(us_value "$(per_run "plot -T pnm --bitmap-size 640x480 clip.meta | ppmtopcx >clip-peer.pcx")")
  floor_value=$(us_value "$(per_run "'$floor' $spans $pixels")")
  check_picture "$work/clip.pcx" "rastel, clip-art-shaped"
  check_picture "$work/clip-peer.pcx" "plot | ppmtopcx, clip-art-shaped"
  row rastel "default drawing of a $(awk -v b="$(stat -c %s "$work/clip.cgm")" 'BEGIN{printf "%.1f", b/1e6}') MB clip-art-shaped metafile: $spans spans, $pixels pixels (peer: plot -T pnm of its polygons, ppmtopcx; floor: start-up and as many pixels)" \
    "$ours" "$peer" "$floor_value" 0.2 3
}

clip_art_row
bounded_rows
clipart_row
