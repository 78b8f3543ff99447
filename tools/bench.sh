#!/usr/bin/env bash
# Builds everything and runs every benchmark: the page layout on the host,
# then under Wine (a 1024x768 virtual desktop, a private Xvfb when there is no
# display) page drawing, the reader window's operations, start-up and memory,
# the installer's step 4, and the size of Pelorin.exe. Prints each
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
win="$root/build/windows"
wine_build="$root/build/bench-wine"
mkdir -p "$wine_build"
results=$(mktemp "$wine_build/results.XXXXXX")
output=$(mktemp "$wine_build/output.XXXXXX")
trap 'rm -f "$results" "$output"' EXIT

windows_path() {
  printf 'Z:%s' "${1//\//\\}"
}

# Runs one benchmark, shows its figures and keeps its result lines.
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
  grep '^RESULT|' "$output" >>"$results" || true
  echo
}

wine_bench() {
  local title=$1
  shift
  bench "$title" tools/wine-run.sh "$wine_build" --desktop 1024x768 "$@"
}

bench "Page layout, whole book (host)" build/bench/bench_layout
wine_bench "Page drawing" "$win/bench/win/bench_page_drawing.exe" ${runs:+"$runs"}
wine_bench "Reader window" "$win/bench/win/bench_reader_window.exe" ${runs:+"$runs"}
wine_bench "Start-up and memory" "$win/bench/win/bench_startup.exe" \
  "$(windows_path "$win/reader/win/Pelorin.exe")" \
  "$(windows_path "$win/bench/win/minimal_window.exe")" ${runs:+"$runs"}
wine_bench "Install, step 4" "$win/bench/win/bench_install.exe" ${runs:+"$runs"}
# Over the limit, pe_size.py says so in its result line and fails; the table
# is still wanted then.
bench "Size of Pelorin.exe" bash -c 'python3 tools/pe_size.py "$@" || true' pe_size \
  "$win/reader/win/Pelorin.exe" --reference 619008 --limit 1000000 --result
bench "Size of PelorinSetup.exe" bash -c 'python3 tools/pe_size.py "$@" || true' pe_size \
  "$win/setup/win/PelorinSetup.exe" --payload-limit 150000 --result

echo "== Summary (ratio: reader / baseline, the median of paired runs where timed)"
echo
echo "| measurement | reader | baseline | ratio | target | |"
echo "|---|---:|---:|---:|---|---|"
while IFS='|' read -r _ what reader baseline ratio target verdict; do
  echo "| $what | $reader | $baseline | $ratio | $target | $verdict |"
done <"$results"
