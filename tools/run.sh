#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts the reader under
# Wine (or the installer, with --setup).
#
# On a working DISPLAY the program opens there and this script waits for it.
# Without one, a private Xvfb is started, the program runs on a 1024x768 Wine
# virtual desktop, and once its window has drawn a screenshot is saved and its
# path printed.
#   tools/run.sh [--setup] [--desktop WIDTHxHEIGHT[,taskbar]] [--dpi DPI]
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/.."
program=reader/win/Pelorin.exe
desktop=""
dpi=96
while [ $# -gt 0 ]; do
  case $1 in
    --setup) program=setup/win/PelorinSetup.exe ;;
    --desktop) desktop=$2; shift ;;
    --dpi) dpi=$2; shift ;;
    *) echo "usage: tools/run.sh [--setup] [--desktop WIDTHxHEIGHT[,taskbar]] [--dpi DPI]" >&2
       exit 2 ;;
  esac
  shift
done

bash tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null

build=$(pwd)/build/run
mkdir -p "$build"
# The build this machine can start: the 32-bit one we ship, or the 64-bit one
# where the kernel runs no 32-bit code (tools/wine-arch.sh says which, and why).
{ read -r bits; read -r why; } < <(bash tools/wine-arch.sh) || exit 1
echo "${why/Windows tests run/Pelorin runs}" >&2
windows=$(pwd)/build/windows
[ "$bits" = 64 ] && windows=$(pwd)/build/windows64
exe=$windows/$program

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  if [ -n "$desktop" ]; then
    exec tools/wine-run.sh "$build" --desktop "$desktop" --dpi "$dpi" "$exe"
  fi
  exec tools/wine-run.sh "$build" --dpi "$dpi" "$exe"
fi

# No display: run headless, wait for the window, take a screenshot.
source tools/wine-env.sh "$build" "$bits"
pelorin_wine_prefix
PELORIN_XVFB_PID=""
pelorin_xvfb
tools/wine-run.sh "$build" --desktop "${desktop:-1024x768}" --dpi "$dpi" "$exe" &
runner=$!
title=Pelorin
[ "$program" = "${program%Setup.exe}" ] || title="《Pelorin》安装"
for _ in $(seq 1 100); do
  xdotool search --name "$title" >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 2
shot=$(pwd)/build/run/screenshot.png
size=${desktop:-1024x768}
/usr/bin/convert x:root -crop "${size%%,*}+0+0" +repage "$shot" 2>/dev/null ||
  import -window root "$shot"
echo "$shot"
kill "$runner" 2>/dev/null || true
wineserver -k 2>/dev/null || true
[ -n "$PELORIN_XVFB_PID" ] && kill "$PELORIN_XVFB_PID" 2>/dev/null || true
