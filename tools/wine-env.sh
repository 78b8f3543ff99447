#!/usr/bin/env bash
# Sourced by the scripts that run the Windows programs under Wine.
# Sets up a private Wine prefix and home inside a build folder, the Chinese
# locale (ANSI code page 936), font replacements for the faces the programs
# ask for, and a private Xvfb display when none is given.
#
#   source tools/wine-env.sh BUILD_DIR [32|64|PROGRAM.exe]
#                          # exports WINEPREFIX, HOME, DISPLAY ...
#   pelorin_wine ARGS...   # Wine's loader for the prefix's architecture
#   pelorin_wine_prefix    # creates the prefix once per settings (locked)
#   pelorin_xvfb           # starts Xvfb unless DISPLAY works
#
# The prefix's architecture follows the build of the programs it runs: given
# as 32 or 64, or read from a program's PE header (32 when not given). 32-bit
# programs run in a 32-bit prefix under Wine's 32-bit loader, 64-bit ones in a
# 64-bit prefix under its 64-bit loader. Debian's
# "wine" command would take the 32-bit loader whenever it is installed, even
# where the kernel cannot run it, so the loader is called by its own path.

# The machine field of a PE image: 0x8664 for x86-64, else 32-bit.
pelorin_program_bits() {
  local program=$1 offset machine
  offset=$(od -An -tu4 -j60 -N4 "$program" 2>/dev/null | tr -d ' ')
  machine=$(od -An -tx2 -j$((${offset:-0} + 4)) -N2 "$program" 2>/dev/null | tr -d ' ')
  if [ "$machine" = 8664 ]; then echo 64; else echo 32; fi
}

pelorin_build_dir=$(realpath -m "${1:?build folder}")
pelorin_bits=${2:-32}
[ -f "$pelorin_bits" ] && pelorin_bits=$(pelorin_program_bits "$pelorin_bits")
case "$pelorin_bits" in
  32) export WINEARCH=win32 WINELOADER=/usr/lib/wine/wine ;;
  64) export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64 ;;
  *) echo "wine-env: the architecture is 32 or 64, not $pelorin_bits" >&2; return 2 ;;
esac
export WINEPREFIX="$pelorin_build_dir/wine$pelorin_bits"
export HOME="$pelorin_build_dir/home$pelorin_bits"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
export LC_ALL=zh_CN.UTF-8
mkdir -p "$HOME"

pelorin_wine() {
  "$WINELOADER" "$@"
}

# The faces the programs ask for, each with the installed font that stands in
# for it (FACE=FAMILY): the Song faces by a Song serif, FangSong (a Song frame
# drawn with Kai-like strokes) by a Kai face. Both draw 9-point text from
# outlines; the fallback font's embedded bitmaps break its strokes.
pelorin_font_replacements=(
  "宋体=Noto Serif CJK SC"
  "新宋体=Noto Serif CJK SC"
  "华文中宋=Noto Serif CJK SC"
  "仿宋=AR PL UKai CN"
  "仿宋_GB2312=AR PL UKai CN"
  "SimSun=Noto Serif CJK SC"
  "NSimSun=Noto Serif CJK SC"
)

# Prints the prefix's settings as a "Windows Registry Editor Version 5.00"
# file: UTF-16LE with a byte-order mark and CRLF line ends. regedit reads the
# older REGEDIT4 format in the ANSI code page (936 here), which garbles UTF-8
# face names so that their replacements never apply.
pelorin_prefix_settings() {
  local pair
  printf '\xff\xfe'
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    for pair in "${pelorin_font_replacements[@]}"; do
      printf '"%s"="%s"\r\n' "${pair%%=*}" "${pair#*=}"
    done
    printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n'
  } | iconv -f UTF-8 -t UTF-16LE
}

# Creates the prefix once (locked against parallel callers) and stamps it
# with the version of its settings: a prefix made with other settings, by an
# older version of this script, is made again.
pelorin_wine_prefix() {
  local stamp="$WINEPREFIX/.pelorin-ready"
  local version
  version="pelorin-prefix 3 $WINEARCH $(pelorin_prefix_settings | sha256sum | cut -d' ' -f1)"
  [ "$(cat "$stamp" 2>/dev/null)" = "$version" ] && return 0
  (
    flock 9
    [ "$(cat "$stamp" 2>/dev/null)" = "$version" ] && exit 0
    local log="$pelorin_build_dir/wineboot.log"
    [ -d "$WINEPREFIX" ] && wineserver -k >/dev/null 2>&1
    rm -rf "$WINEPREFIX"
    # Wine writes the registry files when its server ends: a prefix whose
    # server has ended without them was not made.
    if ! pelorin_wine wineboot -i >"$log" 2>&1 || ! wineserver -w || [ ! -f "$WINEPREFIX/system.reg" ]; then
      echo "wine-env: could not create the $pelorin_bits-bit Wine prefix $WINEPREFIX with $WINELOADER:" >&2
      grep -v '^\s*$' "$log" | tail -n 5 >&2
      exit 1
    fi
    local reg="$pelorin_build_dir/pelorin-prefix.reg"
    pelorin_prefix_settings >"$reg"
    pelorin_wine regedit /S "$reg" >>"$log" 2>&1
    # Each face must have arrived under its own name ("reg query" fails on a
    # value it cannot find).
    local pair
    for pair in "${pelorin_font_replacements[@]}"; do
      if ! pelorin_wine reg query 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" >>"$log" 2>&1; then
        echo "wine-env: the replacement of ${pair%%=*} is missing from the registry" >&2
        exit 1
      fi
    done
    wineserver -w
    printf '%s\n' "$version" >"$stamp"
  ) 9>"$pelorin_build_dir/.wine-prefix.lock"
}

# Starts a private Xvfb large enough for a 4K virtual desktop, unless DISPLAY
# already names a working display. Prints nothing; exports DISPLAY.
pelorin_xvfb() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] && continue
    # -noreset: without it the server resets (and re-centres the pointer)
    # whenever its last client disconnects.
    Xvfb ":$n" -screen 0 3840x2160x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    PELORIN_XVFB_PID=$!
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    kill "$PELORIN_XVFB_PID" 2>/dev/null
  done
  echo "wine-env: could not start Xvfb" >&2
  return 1
}
