# Shared by the benchmark scripts: timing with peak memory, the report row,
# the clip-art-shaped inputs, the output checks and the build.

# The folder for outputs: RAM-backed where one exists, so that no disk's
# scatter lands in the figures. bench_workdir prints a new folder in it.
bench_workdir() {
  local base=${TMPDIR:-/tmp}
  [[ -d /dev/shm && -w /dev/shm ]] && base=/dev/shm
  mktemp -d "$base/kelvane-bench.XXXXXX"
}

# harness_seconds: sets KELVANE_BENCH_HARNESS, once, to the seconds the timing
# itself costs a run (date, time and the bash that runs the command): the median
# of 15 runs of an empty command timed as measure times one. measure
# takes it off every run, as hyperfine takes off its shell's start, so that a
# ratio compares the two programs and not the harness's milliseconds on both.
harness_seconds() {
  if [[ -z ${KELVANE_BENCH_HARNESS:-} ]]; then
    local __h
    KELVANE_BENCH_HARNESS=0 RUNS=15 measure __h true
    export KELVANE_BENCH_HARNESS=${__h%% *}
  fi
}

# measure OUT_VAR CMD...: runs the command (output to /dev/null unless
# redirected inside CMD) RUNS times (default 3) and sets OUT_VAR to
# "MEDIAN PEAK_KIB MIN MAX": the median seconds of the runs (three decimals,
# the harness's own cost taken off), the peak memory of the median run, the
# fastest and the slowest run.
measure() {
  # Locals with a prefix: OUT_VAR may be any other name.
  local __var=$1
  shift
  local __secs __kib __start __end __file=${TMPDIR:-/tmp}/kelvane-bench-time.$$ __runs=() __run
  harness_seconds
  local __harness=$KELVANE_BENCH_HARNESS
  for ((__run = 0; __run < ${RUNS:-3}; __run++)); do
    __start=$(date +%s%N)
    if [[ -x /usr/bin/time ]]; then
      /usr/bin/time -o "$__file" -f '%M' bash -c "$*" >/dev/null 2>&1
      __kib=$(tail -n 1 "$__file")
    else
      bash -c "$*" >/dev/null 2>&1
      __kib=0
    fi
    __end=$(date +%s%N)
    __secs=$(awk -v n="$((__end - __start))" -v h="$__harness" 'BEGIN{
      s = n / 1e9 - h; printf "%.4f", (s > 0 ? s : 0) }')
    __runs+=("$__secs $__kib")
  done
  rm -f "$__file"
  printf -v "$__var" '%s' "$(printf '%s\n' "${__runs[@]}" | median_of_runs)"
}

# measure_interleaved SETUP OUT_VAR CMD [OUT_VAR CMD]...: measure for commands compared
# with each other: their runs alternate (one run of each in turn, RUNS times), so
# that a change in the machine's load lands on all of them alike. SETUP (a command
# line, ":" for none) runs untimed before every run.
measure_interleaved() {
  local __setup=$1 __run __i __one
  shift
  local -a __vars=() __cmds=() __all=()
  while (($# >= 2)); do
    __vars+=("$1") __cmds+=("$2")
    __all+=("")
    shift 2
  done
  for ((__run = 0; __run < ${RUNS:-3}; __run++)); do
    for __i in "${!__cmds[@]}"; do
      bash -c "$__setup" >/dev/null 2>&1 || { echo "measure_interleaved: $__setup failed" >&2; exit 1; }
      RUNS=1 measure __one "${__cmds[$__i]}"
      __all[__i]+="$(awk '{print $1, $2}' <<<"$__one")"$'\n'
    done
  done
  for __i in "${!__vars[@]}"; do
    printf -v "${__vars[$__i]}" '%s' "$(printf '%s' "${__all[$__i]}" | median_of_runs)"
  done
}

# median_of_runs: reads "SECONDS PEAK_KIB" lines, prints "MEDIAN PEAK_KIB MIN
# MAX" (the lower middle run of an even count), seconds with three decimals.
median_of_runs() {
  sort -g | awk '{ s[NR] = $1; k[NR] = $2 } END {
    m = int((NR + 1) / 2)
    printf "%.3f %s %.3f %.3f", s[m], k[m], s[1], s[NR] }'
}

# seconds VALUE: the seconds of a measured value (its first field).
seconds() { echo "${1%% *}"; }

# ratio A B: A / B with two decimals (of their first fields: seconds).
ratio() { awk -v a="${1%% *}" -v b="${2%% *}" 'BEGIN{ if (b == 0) b = 0.001; printf "%.2f", a / b }'; }

# The report table, one row per piece of work:
#   | program | work | ours | peer | floor | ours/peer | ours/floor | peak memory | goal |
# "work" names the peer and the floor; times are seconds, each the median of
# the runs with the fastest and slowest run in brackets (min-max); a row without
# a floor shows "-" there. Below 1 in a ratio column is faster than that
# command. "goal" gives the ratios aimed at and whether the row holds them.
row_header() {
  echo "| program | work | ours (min-max) | peer (min-max) | floor (min-max) | ours/peer | ours/floor | peak memory | goal |"
  echo "|---|---|---|---|---|---|---|---|---|"
}

# time_cell VALUE: "0.123s (0.120-0.130)" of a measured value, "0.123s" of
# seconds alone.
time_cell() {
  local secs kib min max
  read -r secs kib min max <<<"$1"
  if [[ -n $max ]]; then
    printf '%ss (%s-%s)' "$secs" "$min" "$max"
  else
    printf '%ss' "$secs"
  fi
}

# row PROGRAM WORK OURS PEER [FLOOR [PEER_GOAL [FLOOR_GOAL]]]: one row; OURS is
# a measured value ("MEDIAN PEAK_KIB MIN MAX", or "SECONDS PEAK_KIB"), PEER and
# FLOOR start with their seconds (FLOOR empty or "-": none). The goals are the
# highest ratios that hold ("-" or empty: none).
row() {
  local ours=$3 peer=$4 floor=${5:-} peer_goal=${6:--} floor_goal=${7:--} kib
  local floor_text=- floor_ratio=- goal=- peer_ratio
  [[ $floor == - ]] && floor=
  kib=$(awk '{print $2}' <<<"$ours")
  peer_ratio=$(ratio "$ours" "$peer")
  if [[ -n $floor ]]; then
    floor_text=$(time_cell "$floor") floor_ratio=$(ratio "$ours" "$floor")
  fi
  if [[ $peer_goal != - || $floor_goal != - ]]; then
    goal=$(awk -v pr="$peer_ratio" -v pg="$peer_goal" -v fr="$floor_ratio" -v fg="$floor_goal" 'BEGIN {
      ok = 1; text = ""
      if (pg != "-") { text = "peer <= " pg; if (pr + 0 > pg + 0) ok = 0 }
      if (fg != "-") { text = text (text == "" ? "" : ", ") "floor <= " fg
                       if (fr == "-" || fr + 0 > fg + 0) ok = 0 }
      printf "%s: %s", text, ok ? "holds" : "misses" }')
  fi
  printf '| %s | %s | %s | %s | %s | %s | %s | %s MiB | %s |\n' "$1" "$2" "$(time_cell "$ours")" \
    "$(time_cell "$peer")" "$floor_text" "$peer_ratio" "$floor_ratio" \
    "$(awk -v k="${kib:-0}" 'BEGIN{printf "%.1f", k/1024}')" "$goal"
}

# clipart_text LISTING OUT BYTES: a text form shaped like the suite's clip art:
# the lister's text LISTING of a sample with the lines of its picture body
# (after Begin Picture Body, before End Picture) repeated until OUT holds about
# BYTES, header and trailer kept. Bodies repeat whole; below one body's size
# the body is cut before an element.
clipart_text() {
  awk -v want="$3" '
    { bytes = length($0) + 1 }
    part == 0 { head[++nh] = $0; fixed += bytes; if ($0 ~ /^\.code +4[ \t]/) part = 1; next }
    part == 1 && /^\.code +5[ \t]/ { part = 2 }
    part == 1 { body[++nb] = $0; size += bytes; next }
    { tail[++nt] = $0; fixed += bytes }
    END {
      if (nb == 0) { print "clipart_text: no picture body in the listing" > "/dev/stderr"; exit 1 }
      for (i = 1; i <= nh; i++) print head[i]
      out = fixed
      if (want >= fixed + size) {
        for (; out < want; out += size) for (i = 1; i <= nb; i++) print body[i]
      } else {
        for (i = 1; i <= nb; i++) {
          if (out >= want && body[i] ~ /^\.code /) break
          print body[i]; out += length(body[i]) + 1
        }
      }
      for (i = 1; i <= nt; i++) print tail[i]
    }' "$1" >"$2"
}

# clipart_metafile BIN OUT BYTES: a binary metafile of about BYTES shaped like
# the suite's clip art (clipart_text of samples/harbour.cgm's listing, built by
# mfbuild). BIN holds mflist and mfbuild.
clipart_metafile() {
  local bin=$1 out=$2 want=$3 listing=$2.listing text=$2.text text_bytes bin_bytes
  "$bin/mflist" "$ROOT/samples/harbour.cgm" "$listing"
  # The sample's text grows with its metafile: scale its size.
  text_bytes=$(stat -c %s "$listing") bin_bytes=$(stat -c %s "$ROOT/samples/harbour.cgm")
  clipart_text "$listing" "$text" $((want * text_bytes / bin_bytes))
  "$bin/mfbuild" "$out" "$text" >/dev/null
  rm -f "$listing" "$text"
}

# check_text FILE WHAT: fails the row (a message, exit 1) when the text is missing or empty.
check_text() {
  [[ -s $1 ]] || { echo "$2: the text $1 is empty or missing" >&2; exit 1; }
}

# check_picture FILE WHAT: fails the row when the PCX picture is missing or draws
# nothing (one colour all over). Needs netpbm's pcxtoppm and ppmhist.
check_picture() {
  [[ -s $1 ]] || { echo "$2: no picture $1" >&2; exit 1; }
  local colours
  colours=$(pcxtoppm "$1" 2>/dev/null | ppmhist -noheader 2>/dev/null | wc -l)
  ((colours > 1)) || { echo "$2: the picture $1 draws nothing (one colour)" >&2; exit 1; }
}

# build_release: makes sure build/ holds a release build of the suite and the bench tools.
build_release() {
  cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$ROOT/build" -j4 >/dev/null
}
