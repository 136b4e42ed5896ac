# Shared by the benchmark scripts: timing with peak memory, the report row, and
# the build.

# measure OUT_VAR CMD...: runs the command (output to /dev/null unless
# redirected inside CMD) RUNS times (default 3) and sets OUT_VAR to
# "SECONDS PEAK_KIB" of the fastest run, seconds with three decimals.
measure() {
  local __var=$1
  shift
  local best="" secs kib start end timefile=${TMPDIR:-/tmp}/kelvane-bench-time.$$
  for ((run = 0; run < ${RUNS:-3}; run++)); do
    start=$(date +%s%N)
    if [[ -x /usr/bin/time ]]; then
      /usr/bin/time -o "$timefile" -f '%M' bash -c "$*" >/dev/null 2>&1
      kib=$(tail -n 1 "$timefile")
    else
      bash -c "$*" >/dev/null 2>&1
      kib=0
    fi
    end=$(date +%s%N)
    secs=$(awk -v n="$((end - start))" 'BEGIN{printf "%.3f", n / 1e9}')
    if [[ -z "$best" ]] || awk -v a="$secs" -v b="${best% *}" 'BEGIN{exit !(a<b)}'; then
      best="$secs $kib"
    fi
  done
  rm -f "$timefile"
  printf -v "$__var" '%s' "$best"
}

# ratio A B: A / B with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{ if (b == 0) b = 0.001; printf "%.2f", a / b }'; }

# The report table, one row per piece of work:
#   | program | work | ours | peer | floor | ours/peer | ours/floor | peak memory |
# "work" names the peer and the floor; times are seconds; a row without a
# floor shows "-" there. Below 1 in a ratio column is faster than that command.
row_header() {
  echo "| program | work | ours | peer | floor | ours/peer | ours/floor | peak memory |"
  echo "|---|---|---|---|---|---|---|---|"
}

# row PROGRAM WORK OURS PEER [FLOOR]: one row; OURS is "SECONDS PEAK_KIB" (as
# measure sets it), PEER and FLOOR start with their seconds.
row() {
  local ours=${3% *} peer=${4% *} floor=${5:-} kib=${3#* } floor_text=- floor_ratio=-
  floor=${floor% *}
  if [[ -n $floor ]]; then
    floor_text=${floor}s floor_ratio=$(ratio "$ours" "$floor")
  fi
  printf '| %s | %s | %ss | %ss | %s | %s | %s | %s MiB |\n' "$1" "$2" "$ours" "$peer" \
    "$floor_text" "$(ratio "$ours" "$peer")" "$floor_ratio" \
    "$(awk -v k="$kib" 'BEGIN{printf "%.1f", k/1024}')"
}

# build_release: makes sure build/ holds a release build of the suite and the bench tools.
build_release() {
  cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$ROOT/build" -j4 >/dev/null
}
