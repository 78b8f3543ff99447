#!/usr/bin/env bash
# Runs a Windows test program under Wine with drive S: mapped to a 64 KiB
# filesystem, so the program can meet a full disk for real. Where mounting is
# not allowed the program runs without the drive (PELORIN_SMALL_DRIVE unset)
# and skips what needs it.
#   tests/wine/with_small_drive.sh BUILD_DIR PROGRAM.exe [ARGS...]
set -uo pipefail
top=$(dirname "$(realpath "$0")")/../..
build=$(realpath -m "${1:?build folder}")
shift
source "$top/tools/wine-env.sh" "$build"
pelorin_wine_prefix || exit 1

mnt="$build/small-drive"
link="$WINEPREFIX/dosdevices/s:"
mkdir -p "$mnt"
mounted=""
if mount -t tmpfs -o size=64k pelorin-small-drive "$mnt" 2>/dev/null; then
  mounted=1
  ln -sfn "$mnt" "$link"
  export PELORIN_SMALL_DRIVE='S:'
else
  echo "with_small_drive: cannot mount a small filesystem here" >&2
fi
"$top/tools/wine-run.sh" "$build" "$@"
rc=$?
if [ -n "$mounted" ]; then
  rm -f "$link"
  umount "$mnt"
fi
exit $rc
