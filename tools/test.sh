#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/.."
bash tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
# Which build of the Windows programs the tests under Wine run on, and why.
cat build/windows-tests-build.txt
ctest --preset default "$@"
