#!/usr/bin/env bash
# Sourced by the scripts that run the Windows programs under Wine.
# Sets up a private Wine prefix and home inside a build folder, the Chinese
# locale (ANSI code page 936), font replacements for the faces the programs
# ask for, and a private Xvfb display when none is given.
#
#   source tools/wine-env.sh BUILD_DIR     # exports WINEPREFIX, HOME, DISPLAY ...
#   pelorin_wine_prefix                    # creates the prefix once (locked)
#   pelorin_xvfb                           # starts Xvfb unless DISPLAY works

pelorin_build_dir=$(realpath -m "${1:?build folder}")
export WINEPREFIX="$pelorin_build_dir/wine"
export HOME="$pelorin_build_dir/home"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
export LC_ALL=zh_CN.UTF-8
export WINEARCH=win32
mkdir -p "$HOME"

pelorin_wine_prefix() {
  local stamp="$WINEPREFIX/.pelorin-ready"
  [ -f "$stamp" ] && return 0
  (
    flock 9
    [ -f "$stamp" ] && exit 0
    rm -rf "$WINEPREFIX"
    wineboot -i >"$pelorin_build_dir/wineboot.log" 2>&1
    local reg="$pelorin_build_dir/pelorin-fonts.reg"
    {
      printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
      for face in 宋体 新宋体 仿宋_GB2312 仿宋 华文中宋 SimSun NSimSun; do
        printf '"%s"="WenQuanYi Zen Hei"\r\n' "$face"
      done
      printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n'
    } >"$reg"
    wine regedit /S "$reg" >>"$pelorin_build_dir/wineboot.log" 2>&1
    wineserver -w
    touch "$stamp"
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
