#!/usr/bin/env bash
# Renders every picture under art/ into DIR as PNG, at its natural size.
# Icons (files named *icon.svg) are rendered at 16, 32, 48 and 256 pixels as
# NAME-16.png ... NAME-256.png. PNG names are the SVG base names, so DIR is flat.
#
#   tools/art/render-all.sh DIR
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
art="$(cd "$here/../../art" && pwd)"
out="$1"
mkdir -p "$out"

command -v rsvg-convert >/dev/null || { echo "render-all: rsvg-convert is missing (librsvg2-bin)" >&2; exit 1; }

count=0
declare -A seen=()
while IFS= read -r -d '' svg; do
  name="$(basename "$svg" .svg)"
  if [ -n "${seen[$name]:-}" ]; then
    echo "render-all: two pictures named $name: ${seen[$name]} and $svg" >&2
    exit 1
  fi
  seen[$name]="$svg"
  case "$name" in
    *icon)
      for size in 16 32 48 256; do
        rsvg-convert -w "$size" -h "$size" -o "$out/$name-$size.png" "$svg"
        count=$((count + 1))
      done
      ;;
    *)
      rsvg-convert -o "$out/$name.png" "$svg"
      count=$((count + 1))
      ;;
  esac
done < <(find "$art" -name '*.svg' -type f -print0 | sort -z)

echo "render-all: $count pictures in $out"
