#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's private test environment
# and exits with the program's exit code.
#
#   tools/wine-run.sh BUILD_DIR [--desktop WIDTHxHEIGHT[,taskbar]] [--dpi DPI]
#                     [--small-drive] PROGRAM.exe [ARGS...]
#
# The program runs in a prefix of its own architecture (a 32-bit or a 64-bit
# build, read from its PE header) under the Wine loader that fits it.
# With --desktop the program runs inside a Wine virtual desktop of that size
# (",taskbar" adds Wine's taskbar at the bottom). Without it, it runs on the
# bare display. --dpi sets the display's dots per inch (96 when not given:
# 120, 144 and 192 are the 125 %, 150 % and 200 % of Windows). A private Xvfb
# is started when DISPLAY does not work; it is stopped again when the program
# ends. --small-drive maps drive S: to a 64 KiB filesystem, so the program can
# meet a full disk for real; where mounting is not allowed the program runs
# without the drive (PELORIN_SMALL_DRIVE unset) and skips what needs it.
set -uo pipefail
here=$(dirname "$(realpath "$0")")
build=${1:?build folder}
shift
desktop=""
dpi=96
small_drive=""
while true; do
  case "${1:-}" in
    --desktop) desktop=$2; shift 2 ;;
    --dpi) dpi=$2; shift 2 ;;
    --small-drive) small_drive=1; shift ;;
    *) break ;;
  esac
done
case "$dpi" in
  ''|*[!0-9]*) echo "wine-run: --dpi takes a whole number of dots per inch" >&2; exit 2 ;;
esac
program=${1:?program}
shift

if [ ! -f "$program" ]; then
  echo "wine-run: no program $program" >&2
  exit 1
fi
# shellcheck source=wine-env.sh
source "$here/wine-env.sh" "$build" "$program"
pelorin_wine_prefix || exit 1
PELORIN_XVFB_PID=""
pelorin_xvfb || exit 1

small_drive_mount=""
if [ -n "$small_drive" ]; then
  mnt="$build/small-drive"
  mkdir -p "$mnt"
  if mount -t tmpfs -o size=64k pelorin-small-drive "$mnt" 2>/dev/null; then
    small_drive_mount=$mnt
    ln -sfn "$mnt" "$WINEPREFIX/dosdevices/s:"
    export PELORIN_SMALL_DRIVE='S:'
  else
    echo "wine-run: cannot mount a small filesystem here" >&2
  fi
fi

cleanup() {
  wineserver -k 2>/dev/null
  [ -n "$PELORIN_XVFB_PID" ] && kill "$PELORIN_XVFB_PID" 2>/dev/null
  if [ -n "$small_drive_mount" ]; then
    rm -f "$WINEPREFIX/dosdevices/s:"
    umount "$small_drive_mount"
  fi
}
trap cleanup EXIT

# The virtual desktop and the dpi are settings of the prefix, read when Wine
# starts: write them (or remove the desktop) before every run, so no run
# inherits another's.
reg=$(mktemp "$build/wine-run.XXXXXX.reg")
{
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n'
  printf '"LogPixels"=dword:%08x\r\n\r\n' "$dpi"
  printf '[HKEY_CURRENT_CONFIG\\Software\\Fonts]\r\n"LogPixels"=dword:%08x\r\n\r\n' "$dpi"
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n'
  if [ -n "$desktop" ]; then
    size=${desktop%%,*}
    name="pelorin"
    [ "$desktop" != "$size" ] && name="shell"   # Wine draws its taskbar on "shell"
    printf '"Desktop"="%s"\r\n\r\n' "$name"
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"%s"="%s"\r\n' "$name" "$size"
  else
    printf '"Desktop"=-\r\n'
  fi
} >"$reg"
wineserver -k 2>/dev/null
pelorin_wine regedit /S "$reg" >/dev/null 2>&1
rm -f "$reg"
# Wine moves the X pointer only while it lies inside its desktop window (at
# the top left of the display), and GetCursorPos reads the X pointer once the
# cursor has rested for 100 ms: outside, a program under test finds the mouse
# where it never went. A new Xvfb has the pointer in the middle of the screen.
[ -n "$desktop" ] && xdotool mousemove 0 0 >/dev/null 2>&1
cmd=(pelorin_wine "$program" "$@")
# Wine's output goes to files, never to a pipe: the wineserver it starts would
# inherit the pipe and keep the caller waiting.
log=$(mktemp "$build/wine-run.XXXXXX.log")
"${cmd[@]}" >"$log.out" 2>"$log"
rc=$?
cat "$log.out"
[ $rc -ne 0 ] && tail -n 20 "$log" >&2
rm -f "$log" "$log.out"
exit $rc
