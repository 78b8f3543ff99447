#!/usr/bin/env bash
# Decides which build of the Windows programs runs under Wine on this machine,
# by trying Wine's loaders rather than guessing from the kernel: the 32-bit
# build (the one we ship) wherever the 32-bit loader starts, else the 64-bit
# build. Some kernels run no 32-bit code at all, and there the 32-bit loader
# fails at once ("Exec format error").
#
#   tools/wine-arch.sh           prints "32" or "64" on the first line, then
#                                one line naming the build and why; exits 1
#                                with the loaders' own errors when neither runs
#
# PELORIN_FORCE_64BIT=1 in the environment chooses the 64-bit build wherever
# its loader starts, so a machine that runs both can test that path too.
set -uo pipefail

wine32=/usr/lib/wine/wine
wine64=/usr/lib/wine/wine64

# Runs one loader; prints its first line of output, or of its error.
try_loader() {
  local out
  if out=$("$1" --version 2>&1); then
    return 0
  fi
  # bash reports a loader it cannot execute as "SCRIPT: line N: LOADER: ...".
  out=$(printf '%s\n' "$out" | head -n 1 | sed 's/^.*: line [0-9]*: //')
  case "$out" in
    "$1"*) printf '%s' "$out" ;;
    *) printf '%s: %s' "$1" "$out" ;;
  esac
  return 1
}

if [ "${PELORIN_FORCE_64BIT:-}" = 1 ]; then
  if cause64=$(try_loader "$wine64"); then
    echo 64
    echo "Windows tests run on the 64-bit build: PELORIN_FORCE_64BIT=1 asks for it"
    exit 0
  fi
  echo "wine-arch: the 64-bit build was asked for (PELORIN_FORCE_64BIT=1), but Wine's 64-bit loader does not start: $cause64" >&2
  exit 1
fi

if cause32=$(try_loader "$wine32"); then
  echo 32
  echo "Windows tests run on the 32-bit build: this machine starts 32-bit Windows programs"
  exit 0
fi
if cause64=$(try_loader "$wine64"); then
  echo 64
  echo "Windows tests run on the 64-bit build: this machine cannot start 32-bit Windows programs ($cause32)"
  exit 0
fi
echo "wine-arch: neither build of the Windows programs can run here: $cause32; $cause64" >&2
exit 1
