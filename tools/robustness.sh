#!/usr/bin/env bash
# The long robustness runs, apart from tools/test.sh:
#  1. the host tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#     (preset asan, build-asan/), the reader's random walks at full length;
#  2. the page layout engine's libFuzzer target (preset fuzz, build-fuzz/) for a
#     bounded time, from the seed corpus in tests/fuzz/corpus.
# Installs what is missing first. Exits non-zero on the first failure; a crash
# of the fuzzer leaves its input in build-fuzz/artifacts/.
#   tools/robustness.sh [--fuzz-seconds N] [--walk-steps N] [--walk-seeds N]
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/.."

fuzz_seconds=300
walk_steps=100000
walk_seeds=5
usage() {
  echo "usage: tools/robustness.sh [--fuzz-seconds N] [--walk-steps N] [--walk-seeds N]" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || usage
  case $1 in
    --fuzz-seconds) fuzz_seconds=$2 ;;
    --walk-steps) walk_steps=$2 ;;
    --walk-seeds) walk_seeds=$2 ;;
    *) usage ;;
  esac
  [[ $2 =~ ^[1-9][0-9]*$ ]] || usage
  shift 2
done

bash tools/install-deps.sh

echo "== Host tests under AddressSanitizer and UBSan" \
  "(random walks: $walk_steps steps x $walk_seeds seeds)"
cmake --preset asan >/dev/null
cmake --build --preset asan
PELORIN_WALK_STEPS=$walk_steps PELORIN_WALK_SEEDS=$walk_seeds ctest --preset asan -j2

echo "== Page layout fuzzer for $fuzz_seconds s"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
corpus=build-fuzz/corpus/page_layout
artifacts=build-fuzz/artifacts
log=build-fuzz/page_layout_fuzzer.log
mkdir -p "$corpus" "$artifacts"
status=0
build-fuzz/tests/fuzz/page_layout_fuzzer -max_total_time="$fuzz_seconds" -max_len=16384 \
  -dict=tests/fuzz/page_layout.dict -artifact_prefix="$artifacts/" -print_final_stats=1 \
  "$corpus" tests/fuzz/corpus/page_layout >"$log" 2>&1 || status=$?
if [ $status -ne 0 ]; then
  tail -n 40 "$log" >&2
  echo "robustness: the page layout fuzzer failed (exit $status); input in $artifacts/," \
    "full log in $log" >&2
  exit 1
fi
grep -E '^#[0-9]+[[:space:]]+DONE|^stat::number_of_executed_units|^stat::peak_rss_mb' "$log" || true
echo "robustness: all passed; the fuzzer's corpus is in $corpus ($(ls "$corpus" | wc -l) inputs)"
