#!/usr/bin/env bash
# Builds everything and runs every benchmark: the page layout on the host,
# then under Wine (a private Xvfb when there is no display) page drawing, the
# reader window's operations, start-up and memory on two displays (a
# 1024x768 virtual desktop at 96 dpi and a 3840x2160 one at 192 dpi), the
# installer's step 4, and the sizes of the two programs. Prints each
# benchmark's own figures, then one table of the programs against their
# baselines.
#
#   tools/bench.sh [RUNS]     RUNS: repetitions of each measurement
#
# The figures are medians of repeated runs; they vary with the load of the
# machine, so compare figures taken in one run of this script.
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/.."
runs=${1:-}

bash tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null

root=$(pwd)
# The benchmarks under Wine run on the build this machine can start: the
# 32-bit one we ship, or the 64-bit one where the kernel runs no 32-bit code.
{ read -r bits; read -r why; } < <(bash tools/wine-arch.sh) || exit 1
echo "${why/Windows tests run/Benchmarks under Wine run}"
echo
win="$root/build/windows"
[ "$bits" = 64 ] && win="$root/build/windows64"
wine_build="$root/build/bench-wine"
mkdir -p "$wine_build"
results=$(mktemp "$wine_build/results.XXXXXX")
output=$(mktemp "$wine_build/output.XXXXXX")
trap 'rm -f "$results" "$output"' EXIT

windows_path() {
  printf 'Z:%s' "${1//\//\\}"
}

# Runs one benchmark, shows its figures and keeps its result lines, marked
# with the display they were measured on ("-" where it makes no difference).
display="-"
bench() {
  local title=$1
  shift
  echo "== $title"
  if ! "$@" >"$output" 2>&1; then
    cat "$output"
    echo "bench: $title failed" >&2
    exit 1
  fi
  grep -v '^RESULT|' "$output" || true
  grep '^RESULT|' "$output" | sed "s/^RESULT|/RESULT|$display|/" >>"$results" || true
  echo
}

# The reader's benchmarks on one display: WIDTHxHEIGHT and dpi.
reader_benches() {
  local size=$1 dpi=$2
  display="$size, $dpi dpi"
  local run=(tools/wine-run.sh "$wine_build" --desktop "$size" --dpi "$dpi")
  bench "Page drawing ($display)" "${run[@]}" "$win/bench/win/bench_page_drawing.exe" ${runs:+"$runs"}
  bench "Reader window ($display)" "${run[@]}" "$win/bench/win/bench_reader_window.exe" ${runs:+"$runs"}
  bench "Start-up and memory ($display)" "${run[@]}" "$win/bench/win/bench_startup.exe" \
    "$(windows_path "$win/reader/win/Pelorin.exe")" \
    "$(windows_path "$win/bench/win/minimal_window.exe")" ${runs:+"$runs"}
}

bench "Page layout, whole book (host)" build/bench/bench_layout
bench "Find, whole book (host)" build/bench/bench_search
bench "Enlarging a full-screen picture (host)" build/bench/bench_picture_scaling
reader_benches 1024x768 96
reader_benches 3840x2160 192
display="1024x768, 96 dpi"
bench "Install, step 4" tools/wine-run.sh "$wine_build" --desktop 1024x768 \
  "$win/bench/win/bench_install.exe" ${runs:+"$runs"}
display="-"
# The sizes are those of the 32-bit build, the one we ship.
# Over the limit, pe_size.py says so in its result line and fails; the table
# is still wanted then.
bench "Size of Pelorin.exe" bash -c 'python3 tools/pe_size.py "$@" || true' pe_size \
  "$root/build/windows/reader/win/Pelorin.exe" --reference 619008 --limit 1000000 --result
bench "Size of PelorinSetup.exe" bash -c 'python3 tools/pe_size.py "$@" || true' pe_size \
  "$root/build/windows/setup/win/PelorinSetup.exe" --payload-limit 210000 --result

echo "== Summary (ratio: reader / baseline, the median of paired runs where timed, their"
echo "   lowest and highest in brackets)"
echo
cpu=$(grep -m1 '^model name' /proc/cpuinfo | sed 's/^model name[[:space:]]*: //' || true)
echo "Timed on the $bits-bit build ($win); machine: $(nproc) cores${cpu:+, $cpu}; $(/usr/lib/wine/wine64 --version 2>/dev/null || echo Wine)"
echo
echo "| measurement | display | reader | baseline | ratio | target | |"
echo "|---|---|---:|---:|---:|---|---|"
while IFS='|' read -r _ where what reader baseline ratio target verdict; do
  echo "| $what | $where | $reader | $baseline | $ratio | $target | $verdict |"
done <"$results"
