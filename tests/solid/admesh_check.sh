#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# admesh's verdict on the models veltrane-cli builds whole (solid plates, or signs and the
# calibration card): one part, and nothing it had to fix, add, remove or turn round.
# Usage: admesh_check.sh VELTRANE-CLI [solid|sign]
set -euo pipefail
cli=$1
set=${2:-solid}
if ! command -v admesh >/dev/null; then
  echo "admesh is not installed (tools/install-deps --test installs it)"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

check() {
  local name=$1
  shift
  "$cli" -q -o "$dir/$name.stl" "$@"
  local report
  report=$(admesh "$dir/$name.stl")
  local line
  for line in "Number of parts *: +1" "Degenerate facets *: +0" "Edges fixed *: +0" \
              "Facets removed *: +0" "Facets added *: +0" "Facets reversed *: +0" \
              "Backwards edges *: +0" "Normals fixed *: +0" "Total disconnected facets *: +0 +0"; do
    if ! grep -Eq "^${line}( |$)" <<<"$report"; then
      echo "$name: admesh does not report \"$line\""
      echo "$report"
      exit 1
    fi
  done
  echo "$name: $(grep -E 'Number of facets|Volume' <<<"$report" | tr -s ' ' | tr '\n' ' ')"
}

if [[ $set == solid ]]; then
  check plain --solid "Hello World"
  check key-ring --solid --hole 5 --corner-radius 2 --corner-cut "Key ring"
  check upright --solid --size marburg --dot-shape cone --cols 5 "Upright 123"
  check three-rows --solid --size nls --cols 8 "Three rows of nls braille"
  # At the edges of what is accepted: the least sizes, a low cone, a tiny hole and corners, rows
  # far from the plate's corner where 32-bit coordinates are coarsest, dots large enough that the
  # step limit sets their facets.
  check smallest-dome --solid --dot-diameter 0.1 --dot-height 0.05 --dot-pitch 0.21 --cell-pitch 0.42 \
    --line-pitch 0.63 --base 0.4 --margin 0.05 "qy"
  check smallest-cone --solid --dot-shape cone --dot-diameter 0.05 --dot-height 0.05 --dot-pitch 0.16 \
    --cell-pitch 0.32 --line-pitch 0.48 --margin 0.5 "qy"
  check low-cone --solid --dot-shape cone --dot-height 0.05 "low"
  check smallest-hole --solid --hole 0.05 --corner-radius 0.05 --margin 0.2 "key"
  check far-rows --solid --line-pitch 1000 $'a\n\n\n\nb'
  check far-cones --solid --dot-shape cone --dot-height 0.2 --line-pitch 250 --cols 1 "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
  check large-dots --solid --dot-diameter 300 --dot-height 100 --dot-pitch 310 --cell-pitch 620 \
    --line-pitch 930 --margin 50 "ab"
else
  check door --sign --table en-ueb-g2.ctb --wrap words --cols 12 --print-text $'ROOM 101\nCONFERENCE' \
    $'Room 101\nConference'
  check exit --sign --align center --hole 5 --corner-radius 3 --corner-cut $'Exit\nStairs'
  check key-tag --sign --letter-height 6 --size marburg --dot-shape cone "Key"
  check card --calibration
fi
