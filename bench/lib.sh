# Shared by the benchmark scripts: timing with peak memory, and the build.
# measure OUT_VAR CMD...: runs the command three times (output to /dev/null
# unless redirected inside CMD) and sets OUT_VAR to "SECONDS PEAK_KIB" of the
# fastest run.
measure() {
  local __var=$1
  shift
  local best="" line secs kib
  for _ in 1 2 3; do
    if [[ -x /usr/bin/time ]]; then
      /usr/bin/time -o "${TMPDIR:-/tmp}/kelvane-bench-time.$$" -f '%e %M' bash -c "$*" >/dev/null 2>&1
      line=$(tail -n 1 "${TMPDIR:-/tmp}/kelvane-bench-time.$$")
    else
      local start end
      start=$(date +%s.%N)
      bash -c "$*" >/dev/null 2>&1
      end=$(date +%s.%N)
      line="$(echo "$end - $start" | bc) 0"
    fi
    secs=${line% *}
    if [[ -z "$best" ]] || awk -v a="$secs" -v b="${best% *}" 'BEGIN{exit !(a<b)}'; then best=$line; fi
  done
  printf -v "$__var" '%s' "$best"
}

# ratio A B: A / B with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{ if (b == 0) b = 0.001; printf "%.2f", a / b }'; }

# row PROGRAM WORK OURS PEER: one line of the report table.
row() {
  local ours=$3 peer=$4
  printf '| %s | %s | %ss | %ss | %s | %s MiB |\n' "$1" "$2" "${ours% *}" "${peer% *}" \
    "$(ratio "${ours% *}" "${peer% *}")" "$(awk -v k="${ours#* }" 'BEGIN{printf "%.1f", k/1024}')"
}

# build_release: makes sure build/ holds a release build of the suite and the bench tools.
build_release() {
  cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$ROOT/build" -j"$(nproc)" >/dev/null
}
